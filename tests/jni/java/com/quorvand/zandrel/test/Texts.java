package com.quorvand.zandrel.test;

import java.util.stream.Collectors;

/** How a text looks on the Java side, as code points ("U+00E7 U+1F6E9"), and texts made from them. */
public final class Texts {
    private Texts() {}

    public static String codePoints(String text) {
        return text.codePoints().mapToObj(c -> String.format("U+%04X", c)).collect(Collectors.joining(" "));
    }

    public static String fromCodePoints(String list) {
        StringBuilder text = new StringBuilder();
        for (String item : list.trim().split(" ")) {
            if (!item.isEmpty()) text.appendCodePoint(Integer.parseInt(item.substring(2), 16));
        }
        return text.toString();
    }
}
