// The columns the airplane records and the sound table read from their comma-separated files:
// the input is both "airplanes.csv" and "sounds.csv". Every value handed out is a cell of the
// table (or empty), whatever the rows hold.

#include <cstdlib>
#include <set>
#include <string>

#include "data/csv.h"
#include "data/zd_sound.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/services/file_access.h"
#include "fuzz/fuzz_target.h"
#include "model/zd_airplane_data.h"

namespace {

// The only folder the tables are read from.
struct Folder : zdfuzz::ScratchFolder {
    Folder() : ScratchFolder("zd-fuzz-catalogue") { engine::FileAccess::shared().setSearchPaths({path().string()}); }
};

std::set<std::string> cellsOf(const std::vector<csvpp::RowType>& rows) {
    std::set<std::string> cells{""};
    for (const csvpp::RowType& row : rows) {
        for (const auto& [column, value] : row) cells.insert(value);
    }
    return cells;
}

// A key the game asks for, one that is surely absent, and the first few the table itself offers
// (every lookup reads the whole table again, nine times for an airplane).
std::set<std::string> keysToAsk(const std::vector<csvpp::RowType>& rows, const char* column, const char* gameKey) {
    constexpr std::size_t kMaxKeys = 5;
    std::set<std::string> keys{gameKey, ""};
    for (const csvpp::RowType& row : rows) {
        if (keys.size() >= kMaxKeys) break;
        if (auto found = row.find(column); found != row.end()) keys.insert(found->second);
    }
    return keys;
}

void readAirplanes(const std::set<std::string>& cells, const std::vector<csvpp::RowType>& rows) {
    engine::RefPtr<ZDAirplaneData> airplane(ZDAirplaneData::create());
    for (const std::string& id : keysToAsk(rows, "airplaneID", "1")) {
        airplane->loadAirplaneID(id);
        ZD_FUZZ_CHECK(cells.contains(airplane->getAirplaneName()));
        ZD_FUZZ_CHECK(cells.contains(airplane->getAirplanePicture()));
    }
}

void readSounds(const std::set<std::string>& cells, const std::vector<csvpp::RowType>& rows) {
    ZDSound* sound = ZDSound::getInstance();
    sound->openSoundFile("sounds.csv");
    for (const std::string& key : keysToAsk(rows, "keyName", "BACKGROUND_GAME")) {
        ZD_FUZZ_CHECK(cells.contains(sound->getSoundNameForKey(key)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view bytes = zdfuzz::asText(data, size);
    folder.write("airplanes.csv", bytes);
    folder.write("sounds.csv", bytes);

    // Read as the game reads its tables, so both see the same text.
    const csvpp::CSV table("sounds.csv");
    const std::vector<csvpp::RowType> rows = table.read();
    const std::set<std::string> cells = cellsOf(rows);
    readAirplanes(cells, rows);
    readSounds(cells, rows);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
