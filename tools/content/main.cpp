// zdcontent: writes the game's whole resource folder from code. The same build always writes
// the same bytes: no clocks, no unordered containers, fixed seeds.
//
//   zdcontent --out DIR [--assets DIR] [--contact-sheet FILE] [--icons DIR --icon-name NAME]
//
// --icons writes the game's icon into DIR as an icon theme does (DIR/48x48/apps/NAME.png, ...).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/content/app_icons.h"
#include "tools/content/home_pictures.h"
#include "tools/content/level_art.h"
#include "tools/content/mystery_pictures.h"
#include "tools/content/settings_pictures.h"

namespace fs = std::filesystem;

namespace {

// Exit code 2 marks a wrong command line; failures during the run itself return 1 from main.
int usage() {
    std::fprintf(stderr,
                 "usage: zdcontent --out DIR [--assets DIR] [--contact-sheet FILE] [--icons DIR --icon-name NAME]\n");
    return 2;
}

// The hand-written data tables (CSV files) go into the folder as they are.
bool copyAssets(const fs::path& from, const fs::path& to) {
    // Shared by the calls below. A folder that can't be created is not reported on its own: the
    // copy into it then fails, overwrites this value and ends the run with its message.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        // Keeps the subfolders: with from "assets", the file "assets/a/b.csv" lands in
        // to/"a/b.csv".
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target, error);
        } else if (entry.is_regular_file()) {
            fs::create_directories(target.parent_path(), error);
            // Overwriting lets a second run into the same folder succeed instead of stopping at
            // the first table already there.
            if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error)) {
                std::fprintf(stderr, "zdcontent: cannot copy %s: %s\n", entry.path().string().c_str(),
                             error.message().c_str());
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outFolder, assetsFolder, contactSheet, iconFolder, iconName;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, matches no branch and ends in usage(). The ++i
        // below steps over the value so it isn't read as an option; if an option is repeated, the
        // last value wins.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            outFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--assets") == 0 && hasValue) {
            assetsFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) {
            contactSheet = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0 && hasValue) {
            iconFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--icon-name") == 0 && hasValue) {
            iconName = argv[++i];
        } else {
            return usage();
        }
    }
    // The two icon options go together: with only one given, one empty() is true and the other
    // false, so they differ.
    if (outFolder.empty() || iconFolder.empty() != iconName.empty()) return usage();
    // Tested before the output folder is created, so a mistyped path leaves nothing behind.
    if (!assetsFolder.empty() && !fs::is_directory(assetsFolder)) {
        std::fprintf(stderr, "zdcontent: no assets folder %s\n", assetsFolder.c_str());
        return 1;
    }
    std::error_code error;
    fs::create_directories(outFolder, error);
    // Looks at the result rather than at error or the return value, since create_directories also
    // returns false when the folder already exists.
    if (!fs::is_directory(outFolder)) {
        std::fprintf(stderr, "zdcontent: cannot create %s\n", outFolder.c_str());
        return 1;
    }

    content::Output out(outFolder);
    content::LevelArt art;
    // These two take art to fill it and must run before writeLevelFile, which looks up sheets and
    // frames in it by picture name.
    content::makeAirplanes(out, art);
    content::makeWorld(out, art);
    content::makeInterface(out);
    content::makeHomePictures(out);
    content::makeDialogPictures(out);
    content::makeMysteryPictures(out);
    content::makeSettingsPictures(out);
    content::makeWindowIcon(out);
    content::makeFonts(out);
    content::makeSounds(out);
    content::writeLevelFile(out, art);
    if (!assetsFolder.empty() && !copyAssets(assetsFolder, outFolder)) return 1;
    if (!contactSheet.empty()) content::writeContactSheet(out, art, contactSheet);
    if (!iconFolder.empty() && !content::writeThemeIcons(iconFolder, iconName)) return 1;
    // Asked once, after the last use of out, so the steps above need no check each.
    if (!out.ok()) return 1;
    // Copied tables bypass out, so they are not in this count.
    std::printf("zdcontent: %zu files in %s\n", out.files().size(), outFolder.c_str());
    return 0;
}
