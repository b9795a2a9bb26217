#pragma once
// Scene tests run in a game root of their own (a fresh director and caches) with pictures and
// fonts written into a private folder that is the only resource folder, with every log line
// captured.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "layout_builder.h"
#include "scenes/scene_layer.h"
#include "tests/support/fresh_game_root.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace scenetest {

// A font of the glyphs "A" and "B" on one page.
inline std::string fontText(const std::string& page) {
    return "info face=\"Test\" size=8\ncommon lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
           "page id=0 file=\"" + page + "\"\nchars count=2\n"
           "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n"
           "char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n";
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileAccess::shared().setSearchPaths({dir_.string()});
        picture("missing-texture.png", 8, 8);
        picture("a.png", 20, 10);
        picture("b.png", 30, 12);
        picture("ccb_button_sound_on.png", 4, 4);
        picture("ccb_button_sound_off.png", 6, 6);
        picture("glyphs.png", 16, 8);
        for (const char* font : {"font.fnt", "missing-font.fnt", "arial_rounded.fnt"}) write(font, fontText("glyphs.png"));
        log_.clear();  // writing the pictures logs nothing a test looks at
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void picture(const std::string& name, int width, int height) const {
        engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
        ASSERT_TRUE(engine::writePng((dir_ / name).string(), image));
    }
    // Writes the layout into the resource folder and reads it as the game would.
    engine::Node* read(const LayoutNode& root, engine::Ref* owner = nullptr, const std::string& name = "test.ccb") {
        write(name, layoutFile(root));
        return SceneFileReader::nodeGraphFromFileOwner(name, owner);
    }

    bool logged(const std::string& line) const { return logCapture_.hasLine(line); }
    bool loggedContaining(const std::string& text) const { return logCapture_.contains(text); }

    // Runs `frames` frames of the headless 1/60 s clock.
    static void runFrames(int frames) {
        engine::FixedFrameClock clock;
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(clock);
    }

    // A class name of its own for each use, so no two registrations of a test meet.
    static std::string uniqueName(const std::string& stem) {
        static int counter = 0;
        return stem + std::to_string(++counter);
    }

    zdtest::FreshGameRoot root_;
    zdtest::ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.path();
    zdtest::LogCapture logCapture_;
    std::vector<std::string>& log_ = logCapture_.lines;
};

// A screen that records what the reader hands it, in a journal it may share with others.
class RecordingScreen : public SceneLayer {
public:
    std::string label = "screen";
    std::vector<std::string>* journal = &ownJournal;
    std::vector<std::string> ownJournal;
    std::vector<std::pair<std::string, engine::Node*>> members;
    int touches = 0;
    engine::Ref* lastSender = nullptr;

    bool assignVars(engine::Node* node, const std::string& name) override {
        members.emplace_back(name, node);
        journal->push_back(label + " gets " + name);
        return true;
    }
    void didLoadFromSceneFile() override {
        SceneLayer::didLoadFromSceneFile();
        journal->push_back(label + " loaded");
    }
    void touchPlay(engine::Ref* sender) {
        ++touches;
        lastSender = sender;
    }
    engine::Node* memberNamed(const std::string& name) const {
        for (const auto& [member, node] : members)
            if (member == name) return node;
        return nullptr;
    }
};

// Another screen class, for callbacks bound to the wrong class.
class OtherScreen : public SceneLayer {
public:
    void touchOther(engine::Ref*) {}
};

}  // namespace scenetest
