#pragma once
// Resource lookup below a list of search roots (directories), and whole-file reads.
// Only names relative to a root are served: absolute names, names with a ".." component and
// names that resolve (through symlinks) outside every root are refused with one log line.
// Main thread only.
//
// Lookups are remembered until the search paths next change, misses included: a file added to
// a root after a miss is found once the roots are set again. A file removed after it was found
// is still named by fullPathForFilename(), and opening that path fails; readFile() notices and
// treats it as a miss. A file replaced after it was found is checked again before it is read.

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    struct Lookup {
        std::string path;  // "" for a miss or a refusal
        bool refused = false;
        dev_t device = 0;  // identity of the file that passed the checks
        ino_t inode = 0;
    };
    // Lets the lookup cache be searched with a string_view without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // The remembered lookup of `name`, logging a refusal each time; nullptr for "" or a name
    // refused on sight.
    const Lookup* lookup(std::string_view name) const;
    Lookup resolve(std::string_view name) const;
    void forget(std::string_view name) const;
    // The file `name` resolves to, opened for reading, or nullptr (logged unless a plain miss).
    std::FILE* openChecked(std::string_view name) const;

    std::vector<std::string> roots_;
    mutable std::unordered_map<std::string, Lookup, NameHash, std::equal_to<>> lookups_;
};

// The directory part of a path including its final '/' ("ui/home.ccb" gives "ui/"); "" when the
// path has no '/'.
std::string directoryOf(std::string_view path);

}  // namespace engine
