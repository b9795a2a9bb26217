/*
 * Resolves resource names against an ordered list of roots and reads whole files through the
 * result. Lookup and reading both pass through fullPathForFilename, which tests the name as text,
 * takes the first root that has a regular file of that name, and then checks where its symlinks
 * lead. An empty string stands for every kind of failure there, and readFile turns it into
 * std::nullopt.
 */
#include "engine/file_access.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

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
    // The relative path climbs with ".." when `path` is elsewhere: for root "/res",
    // "/res/ui/a.png" gives "ui/a.png" and passes, while "/res2/a.png" gives "../res2/a.png" and
    // fails, though a plain prefix comparison would accept it.
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

}  // namespace

FileAccess& FileAccess::shared() {
    static FileAccess instance;
    return instance;
}

void FileAccess::setSearchPaths(std::vector<std::string> roots) { roots_ = std::move(roots); }

void FileAccess::addSearchPath(std::string root, bool front) {
    // Roots are compared as written, so "res" and "res/" count as two. A root already present
    // keeps its position even when `front` is true.
    if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) return;
    if (front) {
        roots_.insert(roots_.begin(), std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
}

bool FileAccess::isAcceptableName(std::string_view name) {
    // A NUL would end the name early once it reaches fopen as a C string, so the file opened could
    // differ from the one checked.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path path{std::string(name)};
    // Joining a root with an absolute path discards the root, so such names must be stopped before
    // the lookup.
    if (path.has_root_path()) return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

std::string FileAccess::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return "";
    if (!isAcceptableName(name)) {
        logRefusal(name);
        return "";
    }
    const fs::path relative{std::string(name)};
    for (const std::string& root : roots_) {
        const fs::path candidate = fs::path(root) / relative;
        std::error_code error;
        // With the error_code overload a missing file yields false instead of an exception, and
        // the next root is tried.
        if (!fs::is_regular_file(candidate, error)) continue;

        // A symlink inside a root may still point anywhere; serve it only if its target is
        // inside one of the roots.
        const fs::path resolved = fs::weakly_canonical(candidate, error);
        if (error) continue;
        // Roots may be symlinks themselves, so they are resolved too before the comparison. The
        // target may lie in a different root from the one that supplied the candidate.
        const bool inside = std::any_of(roots_.begin(), roots_.end(), [&](const std::string& r) {
            std::error_code rootError;
            const fs::path canonicalRoot = fs::weakly_canonical(r, rootError);
            return !rootError && isBelow(resolved, canonicalRoot);
        });
        if (!inside) {
            logRefusal(name);
            // The search ends here; later roots are not tried for this name.
            return "";
        }
        return candidate.lexically_normal().string();
    }
    return "";
}

bool FileAccess::isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileAccess::readFile(std::string_view name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        log("FileAccess: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::string bytes;
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    // The size is just a reservation hint; the loop below reads until fread returns 0, whatever
    // the size was.
    if (!sizeError) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileAccess: cannot read %s", path.c_str());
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
