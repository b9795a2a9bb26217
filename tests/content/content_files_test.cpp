// The generated resource folder holds every file the game asks for, in a form its readers take:
// pictures stb_image decodes, fonts the bitmap-font reader parses with every character of both
// languages, sounds under the fallback name the audio service tries, and the copied data tables.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/zd_language.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/render/image_codec.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = ZD_RESOURCES_DIR;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error, so tests check that the file exists or let the decoder refuse the empty
// text.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every picture file the game names, and the airplane pictures it derives from ids and colours.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {
        "Splash.png", "missing-texture.png", "particle-fire.png", "particle-stars.png",
        "bg_progress_bar.png", "bg_progress_bar_green.png", "bg_progress_bar_red.png",
        "bg_progress_2x_indicator.png", "bg_progress_flight_indicator.png", "bg_progress_fuel_indicator.png",
        "bg_progress_headstart_indicator.png", "bg_progress_magnet_indicator.png",
        "bg_progress_megaheadstart_indicator.png", "bg_progress_missilebox_indicator.png",
        "bg_progress_target_indicator.png",
        "ccb_bg_airplane_locked.png", "ccb_bg_coins_bank_small.png", "ccb_bg_mission_item.png",
        "ccb_bg_score_layer.png", "ccb_bg_store_item.png", "ccb_bg_store_item_opened.png",
        "ccb_bt_continue.png", "ccb_bt_exit.png", "ccb_bt_pause_button.png", "ccb_bt_restart.png",
        "ccb_bt_store_buy.png", "ccb_bt_turbowind_down.png", "ccb_bt_turbowind_up.png",
        "ccb_button_sound_off.png", "ccb_button_sound_on.png",
        "ccb_good_double_speed.png", "ccb_good_fuel_recharge.png", "ccb_good_headstart.png", "ccb_good_magnet.png",
        "ccb_good_mega_headstart.png", "ccb_good_missile.png", "ccb_good_mysterybox.png",
        "ccb_mission1_icon.png", "ccb_mission2_icon.png", "ccb_mission3_icon.png",
        "ccb_mission_done.png", "ccb_mission_undone.png",
        "ccb_personagem_1.png", "ccb_personagem_2.png", "ccb_personagem_3.png",
        "ccb_selectlevel_0stars.png", "ccb_selectlevel_1stars.png", "ccb_selectlevel_2stars.png",
        "ccb_selectlevel_3stars.png", "ccb_selectlevel_locked.png",
        "ccb_swipe_anim_1.png", "ccb_swipe_anim_2.png", "ccb_swipe_anim_3.png", "ccb_swipe_anim_4.png",
        "ccb_origami_1.png", "ccb_origami_2.png",
        "ccb_help_avoid.png", "ccb_help_collect.png", "hazard_signal_top.png", "hazard_signal_bottom.png",
    };
    // Six ids with four colours each add 24 names, from m1_c1.png to m6_c4.png.
    for (int id = 1; id <= 6; ++id) {
        for (int colour = 1; colour <= 4; ++colour) {
            names.push_back("m" + std::to_string(id) + "_c" + std::to_string(colour) + ".png");
        }
    }
    return names;
}

const std::vector<std::string> kFonts = {"arial_rounded.fnt",   "markerfelt24shadow.fnt",  "impact.fnt",
                                         "noteworth_normal_20.fnt", "stone_sans_30_title.fnt", "missing-font.fnt"};

// The name carries the extension the game asks for; the test swaps it for .wav. The music flag
// only chooses which range of lengths is accepted.
struct SoundCase {
    std::string name;
    bool music;
};

const std::vector<SoundCase> kSounds = {
    {"sndBackgroundGame.m4a", true},       {"sndBackgroundGameTurbo.m4a", true},
    {"sndBMLevelFailed.m4a", false},       {"sndPreOpenMysteryBox.m4a", false},
    {"sndOpenMysteryBox.m4a", false},      {"sndPickupCoin.m4a", false},
    {"sndPickupMagnet.m4a", false},        {"sndPickupMysteryBox.m4a", false},
    {"sndPickupMissileBox.m4a", false},    {"sndAirplaneFanColision.m4a", false},
    {"sndLifeBarIncrease.m4a", false},     {"sndLifeBarDecrease.m4a", false},
    {"sndMissileLaunch.m4a", false},       {"sndMissileExploding.m4a", false},
    {"sndHeadStartSound.m4a", false},      {"sndMegaHeadStartSound.m4a", false},
    {"sndMsgGameTimerTickTock.m4a", false}, {"sndSpentCoins.m4a", false},
    {"sndTouchButton.m4a", false},         {"sndAirplaneCrash.m4a", false},
    {"sndNewBestScore.m4a", false},        {"sndGameOverBed.m4a", true},
};

// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, or 44100. The step through unsigned
// char matters because a plain char may be signed, and a byte from 0x80 up would then spread ones
// over the higher bits. There is no bounds check, so the caller must know that at + 4 bytes exist.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Gathers the distinct characters of a text, expecting well-formed UTF-8. The lead byte gives the
// length and the top bits, and each following byte adds six more. For "ã", bytes C3 A3, the lead
// gives length 2 and the value 3; then 3 * 64 + 35 = 227, which is U+00E3.
std::set<char32_t> codePointsOf(const std::string& utf8) {
    std::set<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        char32_t point = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        // The size test stops a sequence that is cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        // A line break moves the pen and draws nothing, so no font needs a glyph for it.
        if (point != '\n') points.insert(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

}  // namespace

// A missing or undecodable picture ends the test at once, since the size checks would have no
// image to read; the trace names the picture.
TEST(ContentFiles, EveryNamedPictureIsADecodableImage) {
    for (const std::string& name : pictureNames()) {
        SCOPED_TRACE(name);
        const fs::path path = kResources / name;
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing from " << kResources;
        std::string why;
        const auto image = engine::decodeImage(readAll(path), &why);
        ASSERT_TRUE(image.has_value()) << why;
        EXPECT_GT(image->width, 0);
        EXPECT_GT(image->height, 0);
    }
}

TEST(ContentFiles, CutOutPicturesHaveTransparentCorners) {
    // Buttons, icons and airplanes are cut-outs; only the splash and the sky fill their frame.
    for (const std::string name : {"m1_c1.png", "m5_c3.png", "ccb_bt_pause_button.png", "ccb_good_missile.png",
                                   "bg_progress_fuel_indicator.png", "ccb_origami_2.png", "particle-stars.png"}) {
        SCOPED_TRACE(name);
        const auto image = engine::decodeImage(readAll(kResources / name));
        ASSERT_TRUE(image.has_value());
        // Two opposite corners stand for all four. A picture flattened onto an opaque background
        // fails here, although it would still decode.
        EXPECT_EQ(image->pixel(0, 0).a, 0) << "top-left pixel is not transparent";
        EXPECT_EQ(image->pixel(image->width - 1, image->height - 1).a, 0) << "bottom-right pixel is not transparent";
    }
}

TEST(ContentFiles, EverySoundHasTheWaveFileTheAudioServiceFallsBackTo) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        // Cuts at the last dot, so "sndPickupCoin.m4a" leads to "sndPickupCoin.wav".
        const std::string stem = sound.name.substr(0, sound.name.rfind('.'));
        const fs::path path = kResources / (stem + ".wav");
        ASSERT_TRUE(fs::is_regular_file(path));
        const std::string bytes = readAll(path);
        // 44 bytes is the length of the plain WAVE header: the RIFF part, a 16-byte format chunk
        // and the start of the data chunk. The fixed offsets below hold only for that layout, and
        // this check keeps their reads inside the string.
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
        // The four bytes at 20 hold two 16-bit fields, the format tag and then the channel count;
        // the mask keeps the tag, where 1 means PCM.
        EXPECT_EQ(le32(bytes, 20) & 0xFFFF, 1u) << "not PCM";
        // The four bytes at 32 hold the block size and then the bits per sample, so the shift
        // keeps the upper field.
        EXPECT_EQ(le32(bytes, 32) >> 16, 16u) << "not 16-bit";
        const std::uint32_t rate = le32(bytes, 24), dataBytes = le32(bytes, 40);
        // The samples must fill the rest of the file exactly, so a truncated file or an extra
        // chunk at the end fails.
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        // Counts two bytes a sample and a single channel: 88200 bytes at a rate of 44100 last one
        // second.
        const double seconds = dataBytes / 2.0 / rate;
        if (sound.music) {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 32.0);
        } else {
            EXPECT_GT(seconds, 0.05);
            EXPECT_LE(seconds, 6.0);
        }
    }
}

TEST(ContentFiles, EveryFontParsesAndCoversBothLanguages) {
    std::set<char32_t> needed;
    // All four tables feed one set, because each font must be able to show either language, added
    // texts included.
    for (const auto* table : {&englishTexts(), &portugueseTexts(), &addedEnglishTexts(), &addedPortugueseTexts()}) {
        for (const auto& [key, text] : *table) {
            const std::set<char32_t> points = codePointsOf(text);
            needed.insert(points.begin(), points.end());
        }
    }
    // Guards the test itself: if the tables were empty or the decoding broken, the set would lack
    // accents and the coverage check below would prove little.
    ASSERT_TRUE(needed.contains(U'ã')) << "the Portuguese texts were expected to use accents";
    for (const std::string& name : kFonts) {
        SCOPED_TRACE(name);
        std::string error;
        const auto font = engine::BitmapFontDescription::parse(readAll(kResources / name), &error);
        ASSERT_TRUE(font.has_value()) << error;
        EXPECT_GT(font->lineHeight, 0);
        // A font that parses can still name a picture that is absent or too small. Every glyph is
        // measured against every page, whichever page it belongs to.
        for (const auto& [id, page] : font->pageFiles) {
            const auto image = engine::decodeImage(readAll(kResources / page));
            ASSERT_TRUE(image.has_value()) << page;
            for (const auto& [point, glyph] : font->glyphs) {
                // The glyph's right edge may equal the width, because it is the position just
                // after its last pixel.
                EXPECT_LE(glyph.rect.origin.x + glyph.rect.size.width, image->width) << "glyph " << static_cast<unsigned>(point);
                EXPECT_LE(glyph.rect.origin.y + glyph.rect.size.height, image->height) << "glyph " << static_cast<unsigned>(point);
            }
        }
        // Uses EXPECT so that one run lists all the missing characters of a font, not just the
        // first.
        for (char32_t point : needed) {
            EXPECT_TRUE(font->glyphs.contains(point)) << "no glyph for U+" << std::hex << static_cast<unsigned>(point);
        }
    }
}

TEST(ContentFiles, TheDataTablesAreCopiedUnchanged) {
    for (const std::string name : {"airplanes.csv", "sounds.csv"}) {
        SCOPED_TRACE(name);
        // The source folder is reached from the test data folder, its neighbour. The copy's
        // existence is asserted first because a missing file would read as empty text.
        const fs::path source = fs::path(ZD_TEST_DATA_DIR) / ".." / "assets" / name;
        ASSERT_TRUE(fs::is_regular_file(kResources / name));
        EXPECT_EQ(readAll(kResources / name), readAll(source));
    }
}
