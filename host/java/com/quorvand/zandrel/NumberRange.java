package com.quorvand.zandrel;

import java.util.Properties;
import java.util.TreeSet;
import java.util.regex.Pattern;

/**
 * The range a number kept in the data folder's files belongs to, and how such a number is read
 * back when a damaged or hand-edited file spoiled it. It is read as SQLite reads a text where an
 * integer belongs (the digits it starts with, none read as 0, at most the 64-bit ends), as the
 * SQLite services read their damaged counts, and then clamped to the range.
 */
final class NumberRange {
    static final NumberRange COUNT = new NumberRange(0, Integer.MAX_VALUE, "a count");
    static final NumberRange INTEGER = new NumberRange(Integer.MIN_VALUE, Integer.MAX_VALUE, "a number");

    private static final Pattern WHOLE_NUMBER = Pattern.compile("[+-]?[0-9]+");

    private final long min, max;
    private final String kind;

    private NumberRange(long min, long max, String kind) {
        this.min = min;
        this.max = max;
        this.kind = kind;
    }

    /**
     * Leaves the number under `key` in its plain decimal form, the nearest valid one when
     * `properties` holds none there. True, with one line naming `item` ("GOODS: HEADSTART"), when
     * the stored value was damaged. A key not there is left out.
     */
    boolean repair(Properties properties, String key, String item) {
        String stored = properties.getProperty(key);
        if (stored == null) return false;
        String text = stored.trim();
        Long whole = wholeNumber(text);
        long nearest = Math.max(min, Math.min(max, whole != null ? whole : leadingNumber(text)));
        properties.setProperty(key, Long.toString(nearest));
        if (whole != null && whole == nearest) return false;
        if (whole != null) {
            Log.line(item + " holds " + whole + ", outside " + min + " to " + max + "; read as " + nearest);
        } else {
            Log.line(item + " holds \"" + Log.escaped(stored) + "\" where " + kind + " belongs; read as " + nearest);
        }
        return true;
    }

    /**
     * repair() for each key starting with `prefix`, in the keys' order; a line names the item as
     * `topic` and the key past the prefix ("GOODS: HEADSTART"). True when one was damaged.
     */
    boolean repairAll(Properties properties, String prefix, String topic) {
        boolean damaged = false;
        for (String key : new TreeSet<>(properties.stringPropertyNames())) {
            if (key.startsWith(prefix)) {
                damaged |= repair(properties, key, topic + ": " + Log.escaped(key.substring(prefix.length())));
            }
        }
        return damaged;
    }

    // The text's number when it is nothing but one that fits in 64 bits.
    private static Long wholeNumber(String text) {
        if (!WHOLE_NUMBER.matcher(text).matches()) return null;
        try {
            return Long.parseLong(text);
        } catch (NumberFormatException past64Bits) {
            return null;
        }
    }

    // The sign and digits the text starts with; past the 64-bit ends, the end on that side.
    private static long leadingNumber(String text) {
        boolean negative = text.startsWith("-");
        int at = negative || text.startsWith("+") ? 1 : 0;
        long value = 0;  // negative while it is read, so the lowest 64-bit number fits
        for (; at < text.length() && text.charAt(at) >= '0' && text.charAt(at) <= '9'; ++at) {
            try {
                value = Math.subtractExact(Math.multiplyExact(value, 10), text.charAt(at) - '0');
            } catch (ArithmeticException past64Bits) {
                return negative ? Long.MIN_VALUE : Long.MAX_VALUE;
            }
        }
        if (negative) return value;
        return value == Long.MIN_VALUE ? Long.MAX_VALUE : -value;
    }
}
