/*
 * The constructor creates the folder, the other members build paths on its stored name, and the
 * destructor deletes it with all its contents.
 */
#pragma once
// A private temporary folder, removed at the end of the test.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zdtest {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the buffer must be writable and
        // afterwards holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the test program.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder twice, the first time while the other still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Writes `bytes` to `relative`, creating parent folders; returns the full path.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace zdtest
