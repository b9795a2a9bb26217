#pragma once
// Resource lookup below a list of search roots (directories), and whole-file reads.
// Only names relative to a root are served: absolute names, names with a ".." component and
// names that resolve (through symlinks) outside every root are refused with one log line.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileAccess {
public:
    static FileAccess& shared();

    void setSearchPaths(std::vector<std::string> roots);
    // A root already in the list is not added twice.
    void addSearchPath(std::string root, bool front = false);
    const std::vector<std::string>& searchPaths() const { return roots_; }

    // The first regular file named `name` under the roots, in root order; "" when there is none
    // or the name is refused. Missing files are not logged: callers know what a miss means.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    // Whole file, bytes as stored. std::nullopt when not found, refused or unreadable (the last
    // is logged).
    std::optional<std::string> readFile(std::string_view name) const;

    // Lexical test only: non-empty, relative, no ".." component, no NUL byte.
    static bool isAcceptableName(std::string_view name);

private:
    std::vector<std::string> roots_;
};

// The directory part of a path including its final '/' ("ui/home.ccb" gives "ui/"); "" when the
// path has no '/'.
std::string directoryOf(std::string_view path);

}  // namespace engine
