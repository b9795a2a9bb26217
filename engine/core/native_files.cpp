/*
 * Opens, identifies, measures and replaces files, once over Windows calls and once over POSIX
 * ones. To replace a file whole, a caller makes a sibling, writes to it, syncs it, closes it and
 * moves it over the target. The sibling shares the target's folder, so the move is a rename within
 * one volume. Syncing must come before the move, or a crash could leave the target's name on data
 * that never reached the disk. Failures come back as an error code or an empty result.
 */
#include "engine/core/native_files.h"

#include <cerrno>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
// Call straight after the failing call: a later one may overwrite errno.
std::error_code lastErrno() { return {errno, std::generic_category()}; }
}  // namespace

#ifdef _WIN32

namespace {
std::error_code lastSystemError() { return {static_cast<int>(GetLastError()), std::system_category()}; }
}  // namespace

fs::path pathFromText(std::string_view text) {
    // The char8_t text makes the path decode as UTF-8; plain char would be read in the process's
    // code page.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string pathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::FILE* openFile(const fs::path& path, const char* mode) {
    // Widens one char at a time, which is enough for ASCII modes such as "rb".
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

// The volume's serial number and the file's 64-bit index together tell files apart. The index
// comes in two halves: high 1 and low 2 give 4294967298.
std::optional<FileIdentity> identityOf(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return FileIdentity{.device = info.dwVolumeSerialNumber,
                        .file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::optional<FileIdentity> regularFileIdentity(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    // No access asked for: only the file's information is read, whoever holds it open.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    // Closed before `known` is tested, so a failed query leaks no handle.
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{.device = info.dwVolumeSerialNumber,
                        .file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Bytes still in the stream's buffer are not counted until they are flushed.
std::optional<std::uint64_t> sizeOf(std::FILE* file) {
    const __int64 size = _filelengthi64(_fileno(file));
    if (size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

std::optional<NewSiblingFile> createSiblingFile(const fs::path& target, std::error_code& error) {
    std::random_device entropy;
    // Only a name already taken is worth another try; any other error, such as a missing folder,
    // ends the loop at once. After 100 taken names the caller gets EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate += L"." + std::to_wstring(entropy()) + L".tmp";
        // "x": created here or not at all, so no other file is ever written over.
        if (std::FILE* file = _wfopen(candidate.c_str(), L"wbx")) return NewSiblingFile{file, candidate};
        if (errno != EEXIST) break;
    }
    error = lastErrno();
    return std::nullopt;
}

std::error_code syncToDisk(std::FILE* file) {
    // The flush hands the stream's buffer to the system, and only then can the commit send those
    // bytes to disk.
    if (std::fflush(file) != 0 || _commit(_fileno(file)) != 0) return lastErrno();
    return {};
}

std::error_code replaceFile(const fs::path& from, const fs::path& to) {
    // std::rename refuses to replace a file on Windows; MoveFileEx does it in one step.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastSystemError();
    }
    return {};
}

#else

fs::path pathFromText(std::string_view text) { return fs::path(std::string(text)); }

std::string pathText(const fs::path& path) { return path.native(); }

std::FILE* openFile(const fs::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::optional<FileIdentity> identityOf(std::FILE* file) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(info.st_dev), .file = static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> regularFileIdentity(const fs::path& path) {
    struct stat info {};
    // stat follows symbolic links, so a link and the file it points to give the same identity.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(info.st_dev), .file = static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::uint64_t> sizeOf(std::FILE* file) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<NewSiblingFile> createSiblingFile(const fs::path& target, std::error_code& error) {
    // mkstemp writes the name it chose over the six X's, so the string must be writable and
    // afterwards holds the real path.
    std::string name = target.native() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = lastErrno();
        return std::nullopt;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        // Saved first, since close and unlink may change errno.
        error = lastErrno();
        ::close(fd);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return NewSiblingFile{file, name};
}

std::error_code syncToDisk(std::FILE* file) {
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) return lastErrno();
    return {};
}

std::error_code replaceFile(const fs::path& from, const fs::path& to) {
    // The rename puts the new file in place of an old one in one step, so the name refers to one
    // or the other throughout.
    if (std::rename(from.c_str(), to.c_str()) != 0) return lastErrno();
    // The new name is durable once the folder that holds it is.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    // A folder that cannot be opened is not reported as a failure, because the rename has already
    // taken effect.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return {};
}

#endif

}  // namespace engine
