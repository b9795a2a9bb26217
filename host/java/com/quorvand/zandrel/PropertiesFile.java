package com.quorvand.zandrel;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * One file of keys and texts in the data folder. Every store writes a temporary file beside it and
 * moves it over the old one, so a crash mid-write leaves the old contents whole. Properties escape
 * every character they cannot write as plain Latin-1, so any text survives the round trip.
 */
final class PropertiesFile {
    private final Path file;

    PropertiesFile(Path file) {
        this.file = file;
    }

    /**
     * The stored keys; none when the file does not exist yet. A damaged file is read as far as it
     * goes and copied aside first (name + ".damaged"), so the next store cannot lose what it held.
     */
    Properties load() throws IOException {
        Properties properties = new Properties();
        try (InputStream in = Files.newInputStream(file)) {
            properties.load(in);
        } catch (NoSuchFileException missing) {
            // First start: nothing stored yet.
        } catch (IllegalArgumentException damaged) {
            Path aside = file.resolveSibling(file.getFileName() + ".damaged");
            Files.copy(file, aside, StandardCopyOption.REPLACE_EXISTING);
            System.out.println("JAVA: " + file + " is damaged; read up to the damage, the file kept as " + aside);
        }
        return properties;
    }

    void store(Properties properties) throws IOException {
        Files.createDirectories(file.toAbsolutePath().getParent());
        Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
        try (OutputStream out = Files.newOutputStream(temporary)) {
            properties.store(out, null);
        }
        try {
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (AtomicMoveNotSupportedException notAtomic) {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING);
        }
    }
}
