package com.quorvand.zandrel.test;

import com.quorvand.zandrel.Zandrel;

/** An older app's settings class: it has no getInt, the rest works. */
public final class PartialZandrel {
    private PartialZandrel() {}

    public static void setInt(String key, int value) { Zandrel.setInt(key, value); }
    public static String getString(String key, String defaultValue) { return Zandrel.getString(key, defaultValue); }
    public static void setString(String key, String value) { Zandrel.setString(key, value); }
    public static void logUsage(String event, String value) { Zandrel.logUsage(event, value); }
    public static void registerDevice() { Zandrel.registerDevice(); }
    public static void openURL(String url) { Zandrel.openURL(url); }
}
