#pragma once
// A private temporary folder, removed at the end of the test.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace zdtest {

class ScratchDir {
public:
    // A name no other folder has, made here (create_directory says whether it made it) and the
    // owner's alone.
    ScratchDir() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate = base / ("zd-test-" + std::to_string(entropy()));
            std::error_code error;
            if (!std::filesystem::create_directory(candidate, error)) {
                if (error) throw std::filesystem::filesystem_error("scratch folder", candidate, error);
                continue;
            }
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
            path_ = candidate;
            return;
        }
        throw std::filesystem::filesystem_error("scratch folder", base, std::make_error_code(std::errc::file_exists));
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }
    // `relative` (written with '/') below the folder as the system names it, with its own
    // separators: the form the game's lookups give back.
    std::string named(std::string_view relative) const { return (path_ / relative).lexically_normal().string(); }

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
