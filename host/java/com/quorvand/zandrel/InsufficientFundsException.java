package com.quorvand.zandrel;

/** The coins do not cover the price; nothing was bought. */
public final class InsufficientFundsException extends Exception {
    private static final long serialVersionUID = 1L;

    public InsufficientFundsException(String id) {
        super(id);
    }
}
