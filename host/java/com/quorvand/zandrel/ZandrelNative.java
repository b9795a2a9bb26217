package com.quorvand.zandrel;

/**
 * The game's native entry points, called by the app on its main thread. The app opens the data
 * folder ({@link Zandrel#open}, {@link Goods#open}) and then loads the native library, which
 * reaches those classes from then on.
 */
public final class ZandrelNative {
    private ZandrelNative() {}

    /** Loads the game's native library from `libraryFile`, once, before the first call below. */
    public static void load(String libraryFile) {
        System.load(libraryFile);
    }

    /** The drawing surface is ready (again, after it was re-created), in pixels. */
    public static native void surfaceReady(int widthPx, int heightPx);

    /** Frame rate, display mode and the first scene; true on success. */
    public static native boolean launch();

    public static native void enterBackground();

    public static native void enterForeground();

    /** One frame of `seconds`. */
    public static native void frame(double seconds);
}
