package com.quorvand.zandrel;

/** An id the inventory does not know. */
public final class ItemNotFoundException extends Exception {
    private static final long serialVersionUID = 1L;

    public ItemNotFoundException(String id) {
        super(id);
    }
}
