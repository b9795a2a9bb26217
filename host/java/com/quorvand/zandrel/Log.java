package com.quorvand.zandrel;

import java.nio.file.Path;

/**
 * The Java part's log: one line each on standard output, beside the game's own lines. Text from
 * outside (a path, a key or a value read from a file) goes in escaped, as the game escapes it, so
 * no control character reaches the log raw and one bad value cannot flood it.
 */
final class Log {
    // How much of a text, and of a path, a line quotes; the rest is cut with "...".
    private static final int TEXT_CHARS = 80;
    private static final int PATH_CHARS = 1024;

    private Log() {}

    static void line(String line) {
        System.out.println(line);
    }

    /** `text` with backslashes and control characters escaped (\\, \n, \x1b, ...), cut after 80 characters. */
    static String escaped(String text) {
        return escaped(text, TEXT_CHARS);
    }

    /** The path in double quotes, escaped as a text. */
    static String quoted(Path path) {
        return "\"" + escaped(path.toString(), PATH_CHARS) + "\"";
    }

    private static String escaped(String text, int maxChars) {
        int kept = Math.min(text.length(), maxChars);
        if (kept < text.length() && Character.isHighSurrogate(text.charAt(kept - 1))) --kept;
        StringBuilder out = new StringBuilder(kept + 8);
        for (int i = 0; i < kept; ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20 || c == 0x7f) {
                        out.append(String.format("\\x%02x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        if (kept < text.length()) out.append("...");
        return out.toString();
    }
}
