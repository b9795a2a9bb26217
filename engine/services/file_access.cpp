/*
 * Turns resource names into files below an ordered list of roots, and separately reads files named
 * by a path of their own. Name-based calls go through lookup(), which screens the name, then
 * answers from a cache that resolve() fills by probing the roots. The cached entry holds the path
 * and the identity of the file that passed the checks, and openChecked() compares that identity
 * with the file it actually opened before readFile() takes any bytes. Changing the roots empties
 * the cache, since entries depend on the list and its order. readRegularFile() uses neither roots
 * nor cache; it reports the outcome as a Problem and closes what it opened.
 */
#include "engine/services/file_access.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void logRefusal(std::string_view name) {
    std::string line = "FileAccess: refusing path outside the resources: ";
    line += name;
    logLine(line);
}

// True when `path` lies strictly below `root`; both must already be canonical.
bool isBelow(const fs::path& path, const fs::path& root) {
    // Compared by path component, not by text: for root /data/res, /data/res/ui/a.png gives
    // ui/a.png and is below, while /data/res2/a.png gives ../res2/a.png and is not. The root
    // itself gives ".", and paths with no relative form give an empty one; both count as not
    // below.
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

}  // namespace

InstanceSlot<FileAccess>& FileAccess::instanceSlot() {
    static InstanceSlot<FileAccess> slot("FileAccess");
    return slot;
}

FileAccess& FileAccess::shared() { return instanceSlot().get(); }

void FileAccess::setSearchPaths(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    lookups_.clear();
}

void FileAccess::addSearchPath(std::string root, bool front) {
    // Roots are compared as text, so "res" and "res/" count as two. A root already listed keeps
    // its place even when `front` is true, so the cache remains valid and is left alone.
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) return;
    lookups_.clear();
    if (front) {
        roots_.insert(roots_.begin(), std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
}

bool FileAccess::isAcceptableName(std::string_view name) {
    // The file functions take C strings, which end at the first NUL; a name containing one would
    // be checked as one path and opened as another.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path path{std::string(name)};
    // Joining a rooted path to a root with operator/ can discard the root. has_root_path() also
    // catches Windows forms such as "C:x", which is_absolute() does not report.
    if (path.has_root_path()) return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// The returned pointer refers into lookups_: adding other names leaves it valid, but forget() on
// this name or a change of the roots ends its life.
const FileAccess::Lookup* FileAccess::lookup(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto found = lookups_.find(name);
    if (found == lookups_.end()) {
        // Only acceptable names are remembered, so a hit needs no second look at the name.
        if (!isAcceptableName(name)) {
            logRefusal(name);
            return nullptr;
        }
        found = lookups_.emplace(std::string(name), resolve(name)).first;
    }
    if (found->second.refused) logRefusal(name);
    return &found->second;
}

void FileAccess::forget(std::string_view name) const {
    if (const auto found = lookups_.find(name); found != lookups_.end()) lookups_.erase(found);
}

// The first root holding a regular file of this name decides. With roots A and B, a file in both
// comes from A; a directory of that name in A is skipped and B is tried.
FileAccess::Lookup FileAccess::resolve(std::string_view name) const {
    const fs::path relative{std::string(name)};
    for (const std::string& root : roots_) {
        const fs::path candidate = pathFromText(root) / relative;
        const std::optional<FileIdentity> identity = regularFileIdentity(candidate);
        if (!identity) continue;

        // A symlink inside a root may still point anywhere; serve it only if its target is
        // inside one of the roots.
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(candidate, error);
        if (error) continue;
        const bool inside = std::any_of(roots_.begin(), roots_.end(), [&](const std::string& r) {
            std::error_code rootError;
            const fs::path canonicalRoot = fs::weakly_canonical(pathFromText(r), rootError);
            return !rootError && isBelow(resolved, canonicalRoot);
        });
        // A link leading outside all roots ends the search: later roots are not tried, even if
        // they hold an ordinary file of this name.
        if (!inside) return {.path = {}, .refused = true, .identity = {}};
        // The path handed out is the one below the root, tidied lexically, not the target of a
        // link.
        return {.path = pathText(candidate.lexically_normal()), .identity = *identity};
    }
    return {};
}

std::string FileAccess::fullPathForFilename(std::string_view name) const {
    const Lookup* found = lookup(name);
    return found == nullptr ? std::string() : found->path;
}

bool FileAccess::isFileExist(std::string_view name) const {
    const Lookup* found = lookup(name);
    return found != nullptr && !found->path.empty();
}

std::FILE* FileAccess::openChecked(std::string_view name) const {
    // The checks ran when the name was resolved, perhaps long ago. A file that has gone since is
    // looked up afresh (and is then a plain miss); one replaced since must pass the checks again
    // rather than be read as it is now.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Lookup* found = lookup(name);
        if (found == nullptr || found->path.empty()) return nullptr;
        // Copied because forget() below erases the entry that `found` points to, and the log line
        // still needs the path.
        const std::string path = found->path;
        const FileIdentity checked = found->identity;
        std::FILE* file = openFile(pathFromText(path), "rb");
        // The identity is taken from the open stream, so it describes the very file whose bytes
        // will be read, whatever happens to the path afterwards.
        if (file != nullptr && identityOf(file) == checked) return file;
        if (file != nullptr) std::fclose(file);
        if (attempt == 1) {
            log(file == nullptr ? "FileAccess: cannot open %s" : "FileAccess: %s changed while being opened", path.c_str());
            return nullptr;
        }
        // Dropping the entry makes the second attempt run resolve() again, with all its checks and
        // a new identity.
        forget(name);
    }
    return nullptr;
}

std::optional<std::string> FileAccess::readFile(std::string_view name) const {
    std::FILE* file = openChecked(name);
    if (file == nullptr) return std::nullopt;

    std::string bytes;
    // The size only saves reallocations; the loop reads until fread returns 0, so a wrong or
    // unknown size does not change the result.
    if (const std::optional<std::uint64_t> size = sizeOf(file); size && *size > 0) bytes.reserve(static_cast<std::size_t>(*size));
    char buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    // Has to be asked before fclose(), after which the stream may not be used. It tells a read
    // error from the end of the file, since fread returns 0 for both.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileAccess: cannot read %s", quotedPathForLog(fullPathForFilename(name)).c_str());
        return std::nullopt;
    }
    return bytes;
}

namespace {

using Problem = RegularFileRead::Problem;

RegularFileRead failedRead(Problem problem, int error = 0) { return {.problem = problem, .error = error, .bytes = {}}; }

#ifndef _WIN32
// Stops one chunk past the bound at most, so a file that grows after it was measured is refused too.
RegularFileRead readOpenFile(int fd, off_t size) {
    // The caller has already held `size` against the bound, so the reservation is limited too.
    RegularFileRead read;
    read.bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; nothing is lost by asking again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failedRead(Problem::Unreadable, errno);
        if (count == 0) return read;
        read.bytes.append(buffer, static_cast<std::size_t>(count));
        if (read.bytes.size() > kMaxRegularFileBytes) return failedRead(Problem::TooLarge);
    }
}
#endif

}  // namespace

std::string RegularFileRead::reason() const {
    switch (problem) {
        case Problem::None: return {};
        case Problem::Missing: return "no such file";
        case Problem::SymbolicLink: return "a symbolic link";
        case Problem::NotAFile: return "not a regular file";
        // Shifting by 20 divides by 1024 * 1024, so the bound of 16 * 1024 * 1024 bytes prints as
        // 16.
        case Problem::TooLarge: return "larger than " + std::to_string(kMaxRegularFileBytes >> 20) + " MB";
        case Problem::Unreadable: return std::strerror(error);
    }
    return {};
}

#ifdef _WIN32

// Windows has no FIFO an open could wait on, and no flag that refuses a link as it opens: a link
// as the last part is told from the path's own status.
RegularFileRead readRegularFile(const std::string& path, FinalLink finalLink) {
    const fs::path file = pathFromText(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) return failedRead(Problem::Missing);
    if (fs::is_symlink(status) && finalLink == FinalLink::Refuse) return failedRead(Problem::SymbolicLink);
    if (!fs::is_regular_file(file, error)) return failedRead(error ? Problem::Unreadable : Problem::NotAFile, EACCES);
    std::FILE* stream = openFile(file, "rb");
    if (stream == nullptr) return failedRead(Problem::Unreadable, errno);
    RegularFileRead read;
    const std::optional<std::uint64_t> size = sizeOf(stream);
    if (size && *size > kMaxRegularFileBytes) {
        read = failedRead(Problem::TooLarge);
    } else {
        // Stops one chunk past the bound at most, so a file that grows meanwhile is refused too.
        char buffer[64 * 1024];
        std::size_t count = 0;
        while (read.bytes.size() <= kMaxRegularFileBytes && (count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
            read.bytes.append(buffer, count);
        }
        // failedRead() carries no bytes, so after a read error the size test below cannot replace
        // Unreadable with TooLarge.
        if (std::ferror(stream) != 0) read = failedRead(Problem::Unreadable, EIO);
        if (read.bytes.size() > kMaxRegularFileBytes) read = failedRead(Problem::TooLarge);
    }
    std::fclose(stream);
    return read;
}

#else

RegularFileRead readRegularFile(const std::string& path, FinalLink finalLink) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the fstat() below can
    // refuse it; O_NOFOLLOW makes open() fail with ELOOP when the last part is a link.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (finalLink == FinalLink::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return failedRead(Problem::Missing);
        // With FinalLink::Follow, ELOOP means too many links in the chain and is reported as
        // Unreadable.
        if (error == ELOOP && finalLink == FinalLink::Refuse) return failedRead(Problem::SymbolicLink);
        return failedRead(Problem::Unreadable, error);
    }
    struct stat info {};
    RegularFileRead read;
    // Asks about the open descriptor rather than the path, so the type and size belong to the file
    // that will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        read = failedRead(Problem::Unreadable, errno);
    } else if (!S_ISREG(info.st_mode)) {
        read = failedRead(Problem::NotAFile);
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxRegularFileBytes) {
        read = failedRead(Problem::TooLarge);
    } else {
        read = readOpenFile(fd, info.st_size);
    }
    ::close(fd);
    return read;
}

#endif

// Only '/' separates here, and the last one counts: "a/b/" comes back whole and "/x" gives "/".
// Results can be prefixed to a file name as they are.
std::string directoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    return std::string(path.substr(0, slash + 1));
}

}  // namespace engine
