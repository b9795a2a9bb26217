#pragma once
// Resource lookup below a list of search roots (directories) and whole-file reads, of resources
// and of files named by a path of their own (bounded, regular files only; see readRegularFile).
// Only resource names relative to a root are served: absolute names, names with a ".." component and
// names that resolve (through symlinks) outside every root are refused with one log line.
// Main thread only.
//
// Lookups are remembered until the search paths next change, misses included: a file added to
// a root after a miss is found once the roots are set again. A file removed after it was found
// is still named by fullPathForFilename(), and opening that path fails; readFile() notices and
// treats it as a miss. A file replaced after it was found is checked again before it is read.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/core/native_files.h"

namespace engine {

class FileAccess {
public:
    static FileAccess& shared();  // the current game root's
    static InstanceSlot<FileAccess>& instanceSlot();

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
        FileIdentity identity;  // of the file that passed the checks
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

// A whole file named by a path of its own rather than found below the roots: an input script, a
// settings file. Only a regular file of at most kMaxRegularFileBytes is read, so a device, a FIFO
// or a runaway file is refused instead of read forever; opening never waits (a FIFO without a
// writer is refused at once). Nothing is logged: each caller says what a refusal means for it.
inline constexpr std::size_t kMaxRegularFileBytes = 16u * 1024u * 1024u;

struct RegularFileRead {
    enum class Problem { None, Missing, SymbolicLink, NotAFile, TooLarge, Unreadable };
    Problem problem = Problem::None;
    int error = 0;      // errno when Unreadable
    std::string bytes;  // the file when there is no problem
    // What went wrong in a few words for a log line ("not a regular file", ...); "" when nothing.
    std::string reason() const;
};

enum class FinalLink { Follow, Refuse };
// `finalLink` says whether a symbolic link as the last part of `path` is followed or refused.
RegularFileRead readRegularFile(const std::string& path, FinalLink finalLink);

}  // namespace engine
