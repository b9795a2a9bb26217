package com.quorvand.zandrel.test;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/**
 * What the Java part prints (its log lines), collected for a test instead of going to standard
 * output. The texts taken and given fit the tests' one-text calls; `unused` is ignored.
 */
public final class JavaOutput {
    private static PrintStream original;
    private static ByteArrayOutputStream collected;

    private JavaOutput() {}

    public static synchronized String start(String unused) {
        if (original == null) original = System.out;
        collected = new ByteArrayOutputStream();
        System.setOut(new PrintStream(collected, true, StandardCharsets.UTF_8));
        return "";
    }

    /** Everything printed since start(); standard output is the real one again. */
    public static synchronized String stop(String unused) {
        if (original == null) return "";
        System.out.flush();
        System.setOut(original);
        original = null;
        return collected.toString(StandardCharsets.UTF_8);
    }
}
