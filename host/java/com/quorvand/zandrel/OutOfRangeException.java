package com.quorvand.zandrel;

/** The change would take a balance below 0, past an upgrade's top level or past the int range, or the amount is negative; nothing changed. */
public final class OutOfRangeException extends Exception {
    private static final long serialVersionUID = 1L;

    public OutOfRangeException(String id) {
        super(id);
    }
}
