#pragma once
// The few file operations whose system calls differ between POSIX systems and Windows, written
// once for both. A path held as text (std::string) is UTF-8 on Windows, where the system's own
// paths are wide characters, and the bytes as they are on POSIX systems, where a path is bytes;
// these functions convert at the system call, so names beyond ASCII work on both.
// Any thread; nothing here keeps state. Failure: nullptr, std::nullopt or an error code, as each
// function says; nothing is logged, each caller knows what the failure means for it.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The path a text names, and back: UTF-8 on Windows, bytes unchanged elsewhere.
std::filesystem::path pathFromText(std::string_view text);
std::string pathText(const std::filesystem::path& path);

// std::fopen for a path of either kind; nullptr (errno set) when it cannot be opened.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

// Which file an open file is (its device and its number there), so a path looked at earlier can
// be told to still name the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(std::FILE* file);
// The identity of the regular file `path` names (through links); std::nullopt when it names none.
std::optional<FileIdentity> regularFileIdentity(const std::filesystem::path& path);

// The size in bytes of an open file.
std::optional<std::uint64_t> sizeOf(std::FILE* file);

// A new file beside `target` (its name plus a suffix no other file has), opened for writing
// bytes and readable by its owner alone where the system has such modes.
struct NewSiblingFile {
    std::FILE* file = nullptr;
    std::filesystem::path path;
};
std::optional<NewSiblingFile> createSiblingFile(const std::filesystem::path& target, std::error_code& error);

// Flushes `file` and has the system write its data to the disk.
std::error_code syncToDisk(std::FILE* file);

// Renames `from` to `to` in one step, replacing a file already named `to` (readers see the old
// file or the new one, never neither), and makes the rename durable.
std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
