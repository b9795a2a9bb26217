#pragma once
// The entry points every fuzz target shares: libFuzzer drives them when built with clang, the
// replay program drives them over the committed seed files otherwise.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zdfuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder made with mkdtemp under $TMPDIR (or /tmp), removed with everything in it when
// the run ends normally. A folder that cannot be made stops the run.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Replaces the file `name` in the folder with `bytes`.
    void write(const char* name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace zdfuzz

// A promise of the code under test did not hold: stop the way a crash does, so both drivers
// report the input.
#define ZD_FUZZ_CHECK(condition)                                                               \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
