package com.quorvand.zandrel;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.SeekableByteChannel;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.NoSuchFileException;
import java.nio.file.OpenOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Objects;
import java.util.Set;

/**
 * The data folder the Java part keeps its files in (all named "java_..."), held by one process at
 * a time: a lock on its lock file, taken when the folder is opened and kept until another folder
 * is opened or the process ends, makes a second game on the same folder wait, with one line,
 * until the first has closed. So no game writes over what another kept, and what the second one
 * reads is what the first left. The folder is the player's alone, as with the SQLite services: a
 * folder made here is 0700 and the Java part's files in it 0600.
 *
 * Threading: any thread; opening waits while another process holds the folder. Failure:
 * IOException; a file asked for once another folder was opened is IllegalStateException.
 */
final class DataFolder {
    static final String LOCK_FILE = "java_folder.lock";

    /** Writes a file's new contents. */
    interface Contents {
        void writeTo(OutputStream out) throws IOException;
    }

    private static final String FILE_PREFIX = "java_";
    private static final String TEMPORARY_SUFFIX = ".tmp";
    private static final Set<PosixFilePermission> PRIVATE_FOLDER = PosixFilePermissions.fromString("rwx------");
    private static final Set<PosixFilePermission> PRIVATE_FILE = PosixFilePermissions.fromString("rw-------");
    private static final FileAttribute<Set<PosixFilePermission>> CREATED_PRIVATE =
        PosixFilePermissions.asFileAttribute(PRIVATE_FILE);

    private static DataFolder held;  // the folder this process holds; guarded by DataFolder.class

    private final Path path;
    private final FileChannel lockChannel;  // closing it lets the folder go
    private final Object lockFileKey;  // tells the lock file from one of a folder made anew at the same path

    private DataFolder(Path path, FileChannel lockChannel, Object lockFileKey) {
        this.path = path;
        this.lockChannel = lockChannel;
        this.lockFileKey = lockFileKey;
    }

    /** Holds `dataFolder` for this process, letting go of the one held before, if another. */
    static synchronized DataFolder open(String dataFolder) throws IOException {
        Path path = Paths.get(dataFolder).toAbsolutePath();
        if (held != null && held.isAt(path)) return held;
        if (held != null) {
            held.lockChannel.close();
            held = null;
        }
        createPrivateFolder(path);
        Path lockFile = path.resolve(LOCK_FILE);
        FileChannel channel = FileChannel.open(lockFile, Set.<OpenOption>of(StandardOpenOption.CREATE,
            StandardOpenOption.WRITE, LinkOption.NOFOLLOW_LINKS), CREATED_PRIVATE);
        try {
            FileLock lock = channel.tryLock();
            if (lock == null) {
                Log.line("JAVA: another game keeps its data in " + Log.quoted(path) + "; waiting until it has closed");
                channel.lock();
            }
            makeFilesPrivate(path);
            removeTemporaryFiles(path);
            held = new DataFolder(path, channel, fileKey(lockFile));
        } catch (IOException | RuntimeException failed) {
            channel.close();
            throw failed;
        }
        return held;
    }

    /** The file `name` of this folder. */
    Path file(String name) {
        synchronized (DataFolder.class) {
            if (held != this) throw new IllegalStateException("the data folder " + Log.quoted(path) + " was let go");
        }
        return path.resolve(name);
    }

    /**
     * Replaces the file `name` whole: written first to a temporary file of its own (0600) beside
     * it, then moved over it, so a crash mid-write leaves the old contents whole.
     */
    void replace(String name, Contents contents) throws IOException {
        Path target = file(name);
        Path temporary = Files.createTempFile(path, name + ".", TEMPORARY_SUFFIX);
        try {
            try (OutputStream out = Files.newOutputStream(temporary)) {
                contents.writeTo(out);
            }
            Files.move(temporary, target, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }

    /** Adds `bytes` at the end of the file `name`, made 0600 when it is new. */
    void append(String name, byte[] bytes) throws IOException {
        try (SeekableByteChannel out = Files.newByteChannel(file(name),
                 Set.of(StandardOpenOption.CREATE, StandardOpenOption.WRITE, StandardOpenOption.APPEND), CREATED_PRIVATE)) {
            ByteBuffer buffer = ByteBuffer.wrap(bytes);
            while (buffer.hasRemaining()) out.write(buffer);
        }
    }

    /** Copies the file `name` to `copyName`, replacing an older copy; the copy is 0600. */
    void copy(String name, String copyName) throws IOException {
        Path copy = file(copyName);
        Files.copy(file(name), copy, StandardCopyOption.REPLACE_EXISTING);
        Files.setPosixFilePermissions(copy, PRIVATE_FILE);
    }

    private boolean isAt(Path other) throws IOException {
        try {
            return path.equals(other) && Objects.equals(lockFileKey, fileKey(other.resolve(LOCK_FILE)));
        } catch (NoSuchFileException removed) {
            return false;
        }
    }

    private static Object fileKey(Path file) throws IOException {
        return Files.readAttributes(file, BasicFileAttributes.class, LinkOption.NOFOLLOW_LINKS).fileKey();
    }

    // A folder that is already there keeps its mode: it may be one the player chose to share.
    private static void createPrivateFolder(Path path) throws IOException {
        Path parent = path.getParent();
        if (parent != null) Files.createDirectories(parent);
        try {
            Files.createDirectory(path);
        } catch (FileAlreadyExistsException existing) {
            return;
        }
        Files.setPosixFilePermissions(path, PRIVATE_FOLDER);
    }

    // Also those an older game, or the player, made readable to others. A link is not followed:
    // what it leads to is not the game's.
    private static void makeFilesPrivate(Path path) throws IOException {
        try (DirectoryStream<Path> files = Files.newDirectoryStream(path, FILE_PREFIX + "*")) {
            for (Path file : files) {
                if (Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS)) Files.setPosixFilePermissions(file, PRIVATE_FILE);
            }
        }
    }

    // Temporary files a crash left behind: while the folder is held no write of another game is
    // under way, and the file each was to replace is whole.
    private static void removeTemporaryFiles(Path path) throws IOException {
        try (DirectoryStream<Path> files = Files.newDirectoryStream(path, FILE_PREFIX + "*" + TEMPORARY_SUFFIX)) {
            for (Path file : files) {
                if (Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS)) Files.delete(file);
            }
        }
    }
}
