#pragma once
// The sheets and animations that the level file refers to, collected while the pictures are
// drawn and read back when the level file is written.

#include <memory>
#include <string>
#include <vector>

#include "tools/content/atlas.h"

namespace content {

struct AnimationRecipe {
    std::string name;
    std::string sheet;                // image file of the sheet holding the frames
    std::vector<std::string> frames;  // picture names in that sheet, in order
    double secondsPerFrame = 0.1;
    bool loopForever = true;
    int repetitions = 1;
};

class LevelArt {
public:
    Atlas& addSheet(const std::string& imageName, int width);
    const Atlas& sheet(const std::string& imageName) const;
    const std::vector<std::unique_ptr<Atlas>>& sheets() const { return sheets_; }
    // The sheet that holds a picture of that name.
    const Atlas& sheetHolding(const std::string& pictureName) const;

    void addAnimation(AnimationRecipe animation) { animations_.push_back(std::move(animation)); }
    const std::vector<AnimationRecipe>& animations() const { return animations_; }

private:
    std::vector<std::unique_ptr<Atlas>> sheets_;
    std::vector<AnimationRecipe> animations_;
};

// The six airplanes, "1" to "6", in their four colours.
inline constexpr int kAirplaneCount = 6;
inline constexpr int kColourCount = 4;

void makeAirplanes(Output& out, LevelArt& art);
// The paper of airplane colour 1 to 4: green, red, blue, yellow.
Rgba airplaneColour(int colour);
// A Dart in the airplanes' style, for pictures that show one (splash, help, icons).
void drawDart(cairo_t* cr, double x, double y, double w, double h, Rgba colour);
void makeWorld(Output& out, LevelArt& art);
void makeInterface(Output& out);
void makeDialogPictures(Output& out);
void makeFonts(Output& out);
void makeSounds(Output& out);
void writeLevelFile(Output& out, const LevelArt& art);
void writeContactSheet(Output& out, const LevelArt& art, const std::string& path);

}  // namespace content
