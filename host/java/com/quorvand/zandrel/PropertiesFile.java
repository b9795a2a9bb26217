package com.quorvand.zandrel;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.util.Properties;

/**
 * One file of keys and texts in the data folder, replaced whole on every store (a crash mid-write
 * leaves the old contents whole). Properties escape every character they cannot write as plain
 * Latin-1, so any text survives the round trip.
 */
final class PropertiesFile {
    private static final String DAMAGED_SUFFIX = ".damaged";

    private final DataFolder folder;
    private final String name;

    PropertiesFile(DataFolder folder, String name) {
        this.folder = folder;
        this.name = name;
    }

    /**
     * The stored keys; none when the file does not exist yet. A damaged file is read as far as it
     * goes and kept aside first, so the next store cannot lose what it held.
     */
    Properties load() throws IOException {
        Properties properties = new Properties();
        try (InputStream in = Files.newInputStream(folder.file(name))) {
            properties.load(in);
        } catch (NoSuchFileException missing) {
            // First start: nothing stored yet.
        } catch (IllegalArgumentException damaged) {
            keepAside("is damaged; read up to the damage");
        }
        return properties;
    }

    /** Copies the file aside before numbers read from it as the nearest valid ones are written over it. */
    void keepAsideForDamagedNumbers() throws IOException {
        keepAside("holds damaged numbers");
    }

    void store(Properties properties) throws IOException {
        folder.replace(name, out -> properties.store(out, null));
    }

    // As it is, to name + ".damaged", with one line saying `what` is wrong with it.
    private void keepAside(String what) throws IOException {
        folder.copy(name, name + DAMAGED_SUFFIX);
        Log.line("JAVA: " + Log.quoted(folder.file(name)) + " " + what + "; the file kept as "
                 + Log.quoted(folder.file(name + DAMAGED_SUFFIX)));
    }
}
