package com.quorvand.zandrel;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.Properties;

/**
 * The app's services the native game calls: settings of integers and texts, the usage log, device
 * registration and links. Everything lives in files of the data folder given to {@link #open}.
 * Called on the game's main thread; a call that cannot be carried out throws, and the game logs it
 * and goes on. Before {@link #open} every call throws IllegalStateException.
 */
public final class Zandrel {
    static final String SETTINGS_FILE = "java_settings.properties";
    static final String USAGE_FILE = "java_usage_log.txt";
    static final String DEVICE_FILE = "java_device.properties";
    static final String LINKS_FILE = "java_links.txt";
    private static final String REGISTRATION_COUNT = "registration_count";

    // Integers and texts share one file; the prefix keeps a key's two kinds apart.
    private static final String INT_PREFIX = "int.";
    private static final String STRING_PREFIX = "string.";

    private static DataFolder folder;
    private static PropertiesFile settingsFile;
    private static Properties settings;

    private Zandrel() {}

    /**
     * Reads the settings kept in `dataFolder`, holding it for this process (see DataFolder). A
     * damaged integer is read as the nearest valid one, with one line, and the file kept aside.
     * Called by the app before the game starts.
     */
    public static synchronized void open(String dataFolder) throws IOException {
        DataFolder opened = DataFolder.open(dataFolder);
        PropertiesFile file = new PropertiesFile(opened, SETTINGS_FILE);
        Properties loaded = file.load();
        if (NumberRange.INTEGER.repairAll(loaded, INT_PREFIX, "SETTINGS")) file.keepAsideForDamagedNumbers();
        settings = loaded;
        settingsFile = file;
        folder = opened;
    }

    // Every integer was read as a valid one when the file was opened.
    public static synchronized int getInt(String key, int defaultValue) {
        String stored = settings().getProperty(INT_PREFIX + key);
        return stored == null ? defaultValue : Integer.parseInt(stored);
    }

    public static synchronized void setInt(String key, int value) {
        store(INT_PREFIX + key, Integer.toString(value));
    }

    public static synchronized String getString(String key, String defaultValue) {
        return settings().getProperty(STRING_PREFIX + key, defaultValue);
    }

    public static synchronized void setString(String key, String value) {
        store(STRING_PREFIX + key, value);
    }

    public static synchronized void logUsage(String event, String value) {
        append(USAGE_FILE, System.currentTimeMillis() / 1000 + "\t" + oneLine(event) + "\t" + oneLine(value));
    }

    public static synchronized void registerDevice() {
        requireOpen();
        PropertiesFile file = new PropertiesFile(folder, DEVICE_FILE);
        try {
            Properties device = file.load();
            if (device.getProperty("first_registered") == null) {
                device.setProperty("first_registered", Long.toString(System.currentTimeMillis() / 1000));
            }
            if (NumberRange.COUNT.repair(device, REGISTRATION_COUNT, "DEVICE: " + REGISTRATION_COUNT)) {
                file.keepAsideForDamagedNumbers();
            }
            long count = Long.parseLong(device.getProperty(REGISTRATION_COUNT, "0"));
            device.setProperty(REGISTRATION_COUNT, Long.toString(count + 1));
            file.store(device);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Only web links are taken; the desktop app lists them for the player to open. */
    public static synchronized void openURL(String url) {
        String lower = url.toLowerCase(Locale.ROOT);
        if (!(lower.startsWith("http://") || lower.startsWith("https://")) || !url.equals(oneLine(url))) {
            throw new IllegalArgumentException("not a web link: " + oneLine(url));
        }
        append(LINKS_FILE, url);
        Log.line("OPEN-URL: " + url);
    }

    private static Properties settings() {
        requireOpen();
        return settings;
    }

    private static void requireOpen() {
        if (folder == null) throw new IllegalStateException("Zandrel.open was not called");
    }

    // The change is kept in memory only once it is on disk, so a failed write is lost whole.
    private static void store(String key, String value) {
        Properties next = (Properties) settings().clone();
        next.setProperty(key, value);
        try {
            settingsFile.store(next);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        settings = next;
    }

    private static void append(String fileName, String line) {
        requireOpen();
        try {
            folder.append(fileName, (line + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    private static String oneLine(String text) {
        return text.replaceAll("[\\p{Cntrl}]", "?");
    }
}
