/*
 * Holds an animation's settings, its frame rectangles and the sprite frames made from them. The
 * calls build on each other: load the entry, set the batch node, compute the frames, then run the
 * animation on a sprite. The rectangles stay as the file gave them, and only the computed frames
 * depend on the batch's texture.
 */
#pragma once
// A frame animation of the level: frame rectangles of one sprite sheet, shown one after another.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/nodes/sprite_frame.h"

namespace levels {

class LHDictionary;
class LHSprite;

class LHAnimationNode : public engine::Ref {
public:
    static LHAnimationNode* animationWithDictionary(const LHDictionary* entry);
    bool init(const LHDictionary* entry);

    const std::string& getUniqueName() const { return uniqueName_; }
    const std::string& getImageName() const { return imageName_; }
    bool getLoop() const { return loop_; }
    float getSpeed() const { return speed_; }
    int getRepetitions() const { return repetitions_; }
    bool getStartAtLaunch() const { return startAtLaunch_; }
    const std::vector<engine::Rect>& getFrameRects() const { return frameRects_; }

    // Frames already computed keep the former texture until computeFrames() runs again.
    void setBatchNode(engine::SpriteBatch* batch) { batch_ = batch; }
    engine::SpriteBatch* getBatchNode() const { return batch_.get(); }
    // Sprite frames from the batch's texture, one per frame rectangle ("-hd" images doubled).
    void computeFrames();
    const std::vector<engine::RefPtr<engine::SpriteFrame>>& getFrames() const { return frames_; }
    // Counts computed frames, so it is 0 before computeFrames(), and lower than the number of
    // rectangles if a frame could not be created.
    int numberOfFrames() const { return static_cast<int>(frames_.size()); }

    void setAnimationTexturePropertiesOnSprite(LHSprite* sprite);
    void runAnimationOnSprite(LHSprite* sprite, int startFrame, engine::Ref* target,
                              engine::CallFuncNDSelector selector, bool notifyLoopForever);

private:
    std::string uniqueName_;
    std::string imageName_;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames_;
    std::vector<engine::Rect> frameRects_;
    engine::RefPtr<engine::SpriteBatch> batch_;
    bool loop_ = false;
    float speed_ = 0;
    // Read only when loop_ is false; a value below 1 plays the animation once.
    int repetitions_ = 0;
    bool startAtLaunch_ = false;
};

}  // namespace levels
