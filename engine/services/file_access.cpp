/*
 * Turns resource names into files below an ordered list of roots and reads them whole. A name
 * first passes a lexical test, is then resolved on disk, and the outcome (hit, miss or refusal) is
 * cached until the roots change. A hit also records the device and inode of the file that passed,
 * and reading compares them with the file it actually opened. The const methods fill this cache
 * without any locking.
 */
#include "engine/services/file_access.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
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
    // With root /res, "/res/a.png" gives "a.png" and /res itself gives ".", while "/resources/x"
    // gives "../resources/x", which a plain string prefix test would let through.
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

}  // namespace

FileAccess& FileAccess::shared() {
    static FileAccess instance;
    return instance;
}

void FileAccess::setSearchPaths(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    lookups_.clear();
}

void FileAccess::addSearchPath(std::string root, bool front) {
    // The comparison is textual, so "res" and "res/" are two roots. A root already listed keeps
    // its place even when `front` is set.
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) return;
    lookups_.clear();
    if (front) {
        roots_.insert(roots_.begin(), std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
}

bool FileAccess::isAcceptableName(std::string_view name) {
    // C file calls stop at a NUL, so the file opened would not be the one named.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path path{std::string(name)};
    if (path.has_root_path()) return false;
    // Whole components are compared: "a..b" passes, "a/../b" does not.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// The pointer leads into lookups_ and holds until that entry is forgotten or the cache is cleared;
// adding other names does not move it.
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

FileAccess::Lookup FileAccess::resolve(std::string_view name) const {
    const fs::path relative{std::string(name)};
    for (const std::string& root : roots_) {
        const fs::path candidate = fs::path(root) / relative;
        struct stat info {};
        // stat() follows symlinks, so a link to a regular file counts. A directory of that name is
        // passed over and the next root is tried.
        if (::stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;

        // A symlink inside a root may still point anywhere; serve it only if its target is
        // inside one of the roots.
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(candidate, error);
        if (error) continue;
        // The target may lie below a different root than the one holding the link.
        const bool inside = std::any_of(roots_.begin(), roots_.end(), [&](const std::string& r) {
            std::error_code rootError;
            const fs::path canonicalRoot = fs::weakly_canonical(r, rootError);
            return !rootError && isBelow(resolved, canonicalRoot);
        });
        // A refusal ends the search: later roots are not tried, even if they hold a file of this
        // name.
        if (!inside) return {.path = {}, .refused = true};
        return {.path = candidate.lexically_normal().string(), .device = info.st_dev, .inode = info.st_ino};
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
        const std::string path = found->path;
        const dev_t device = found->device;
        const ino_t inode = found->inode;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        struct stat info {};
        // fstat() describes the open handle rather than the path, so a file swapped in after the
        // lookup shows up as a different device or inode.
        if (file != nullptr && ::fstat(::fileno(file), &info) == 0 && info.st_dev == device && info.st_ino == inode) {
            return file;
        }
        if (file != nullptr) std::fclose(file);
        if (attempt == 1) {
            log(file == nullptr ? "FileAccess: cannot open %s" : "FileAccess: %s changed while being opened", path.c_str());
            return nullptr;
        }
        // Dropping the entry makes the second attempt resolve the name again from the roots.
        forget(name);
    }
    return nullptr;
}

std::optional<std::string> FileAccess::readFile(std::string_view name) const {
    std::FILE* file = openChecked(name);
    if (file == nullptr) return std::nullopt;

    std::string bytes;
    struct stat info {};
    // The size is just a hint for reserving memory; the loop below reads until fread() returns
    // nothing, whatever size was reported.
    if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileAccess: cannot read %s", quotedPathForLog(fullPathForFilename(name)).c_str());
        return std::nullopt;
    }
    return bytes;
}

std::string directoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    return std::string(path.substr(0, slash + 1));
}

}  // namespace engine
