#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "screens/zd_game_root.h"

// The readers log every rejected input; millions of lines would only slow the run down.
// Every input is read in the one game root, kept until the process ends (a fuzz run ends it
// without returning).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    [[maybe_unused]] static const ZDGameRoot* const root = new ZDGameRoot();
    return 0;
}

namespace zdfuzz {

ScratchFolder::ScratchFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name only after this
    // succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // With an error_code, filesystem failures do not throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const char* name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    // The stream closes on return, so the target can read the file straight afterwards.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zdfuzz
