// The settings file the key-value store reads at start-up: loading it must never lose it, and
// any key and value the game stores must read back unchanged.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/key_value_store.h"
#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

// One private folder for the whole run, removed when the run ends normally.
struct WorkFolder {
    fs::path path;
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "zd-fuzz-kvs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& workFolder() {
    static const WorkFolder folder;
    return folder.path;
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void clearFolder() {
    for (const auto& entry : fs::directory_iterator(workFolder())) fs::remove_all(entry.path());
}

// Opening the input as a store keeps its bytes: either the store accepted the file as it is, or
// the file was moved aside whole.
void loadInput(engine::KeyValueStore& store, std::string_view bytes) {
    const fs::path file = workFolder() / "settings";
    writeBytes(file, bytes);
    store.open(file.string());
    (void)store.getBoolForKey("sound");
    (void)store.getIntegerForKey("level");
    (void)store.getFloatForKey("volume");
    (void)store.getDoubleForKey("best");
    (void)store.getStringForKey("language");
    const fs::path kept = fs::exists(file) ? file : workFolder() / "settings.corrupt";
    ZD_FUZZ_CHECK(fs::exists(kept));
    ZD_FUZZ_CHECK(readBytes(kept) == bytes);
    store.open("");
}

// The two halves of the input as a key and a value must survive a write and a fresh read.
void roundTrip(engine::KeyValueStore& store, std::string_view bytes) {
    const std::string key(bytes.substr(0, bytes.size() / 2));
    const std::string value(bytes.substr(bytes.size() / 2));
    const fs::path file = workFolder() / "round-trip";
    store.open(file.string());
    store.setStringForKey(key, value);
    store.flush();
    store.open("");
    store.open(file.string());
    ZD_FUZZ_CHECK(store.getStringForKey(key, value + "?") == value);
    ZD_FUZZ_CHECK(!fs::exists(workFolder() / "round-trip.corrupt"));
    store.open("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // The shared store starts each input detached from any file and empty.
    store.open("");
    const std::string_view bytes = zdfuzz::asText(data, size);
    loadInput(store, bytes);
    roundTrip(store, bytes);
    clearFolder();
    return 0;
}
