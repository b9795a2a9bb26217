package com.quorvand.zandrel.test;

/** The app's settings class when every call fails. */
public final class ThrowingZandrel {
    private ThrowingZandrel() {}

    private static RuntimeException failure(String call) {
        return new IllegalStateException(call + " failed");
    }

    public static int getInt(String key, int defaultValue) { throw failure("getInt"); }
    public static void setInt(String key, int value) { throw failure("setInt"); }
    public static String getString(String key, String defaultValue) { throw failure("getString"); }
    public static void setString(String key, String value) { throw failure("setString"); }
    public static void logUsage(String event, String value) { throw failure("logUsage"); }
    public static void registerDevice() { throw failure("registerDevice"); }
    public static void openURL(String url) { throw failure("openURL"); }
}
