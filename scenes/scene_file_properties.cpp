// The property groups of scene layout nodes, each applied key by key in a fixed order.

#include <algorithm>

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_file_reader.h"

namespace {

using R = SceneFileReader;

// The cast wraps instead of clamping: 255 stays 255, 300 becomes 44 and -1 becomes 255.
std::uint8_t opacityOf(const engine::PlistValue& props, std::string_view key) {
    return static_cast<std::uint8_t>(R::intValFromDictForKey(props, key));  // low 8 bits
}

// Keys the file writes as integers; a fraction there is dropped before the engine sees a float.
float wholeOf(const engine::PlistValue& props, std::string_view key) {
    return static_cast<float>(R::intValFromDictForKey(props, key));
}

}  // namespace

// The group common to all nodes, so it needs no cast. No key is tested for presence: whatever the
// reader returns for an absent key replaces the value the node had.
void SceneFileReader::setPropsForNode(engine::Node* node, const engine::PlistValue& props, bool takesContentSize) {
    if (node == nullptr) return;
    node->setPosition(pointValFromDictForKey(props, "position"));
    // When the flag is false the node keeps the size it already has, and the file's contentSize is
    // not read.
    if (takesContentSize) node->setContentSize(sizeValFromDictForKey(props, "contentSize"));
    // The file's scale is multiplied by the factor for its axis: 1.5 with a factor of 2 gives 3.
    // The two axes have separate factors, so a picture may be stretched unevenly.
    node->setScaleX(floatValFromDictForKey(props, "scaleX") * getScaleXFactor());
    node->setScaleY(floatValFromDictForKey(props, "scaleY") * getScaleYFactor());
    // An anchor point is a fraction of the node's size, with (0.5, 0.5) as the centre, so it must
    // not go through the screen scaling.
    node->setAnchorPoint(pointNotScaledValFromDictForKey(props, "anchorPoint"));
    node->setRotation(floatValFromDictForKey(props, "rotation"));
    // Relative: the position places the anchor point; otherwise it places the node's origin.
    node->ignoreAnchorPointForPosition(!boolValFromDictForKey(props, "isRelativeAnchorPoint"));
    node->setVisible(boolValFromDictForKey(props, "visible"));
    node->setTag(intValFromDictForKey(props, "tag"));
}

void SceneFileReader::setPropsForLayer(engine::Node* node, const engine::PlistValue& props) {
    // The cast decides whether the group applies. A null node or one of another class is left
    // untouched, and the groups below work the same way.
    auto* layer = dynamic_cast<engine::Layer*>(node);
    if (layer == nullptr) return;
    layer->setTouchEnabled(boolValFromDictForKey(props, "touchEnabled"));
    layer->setAccelerometerEnabled(boolValFromDictForKey(props, "accelerometerEnabled"));
}

void SceneFileReader::setPropsForLayerColor(engine::Node* node, const engine::PlistValue& props) {
    auto* layer = dynamic_cast<engine::ColorLayer*>(node);
    if (layer == nullptr) return;
    layer->setColor(color3ValFromDictForKey(props, "color"));
    // Opacity has its own key and is set apart from the colour, which carries only three channels.
    layer->setOpacity(opacityOf(props, "opacity"));
    layer->setBlendFunc(blendFuncValFromDictForKey(props, "blendFunc"));
}

void SceneFileReader::setPropsForLayerGradient(engine::Node* node, const engine::PlistValue& props) {
    auto* layer = dynamic_cast<engine::GradientLayer*>(node);
    if (layer == nullptr) return;
    // The start of the gradient uses the plain keys "color" and "opacity", the same ones a colour
    // layer reads; only the end has keys of its own.
    layer->setStartColor(color3ValFromDictForKey(props, "color"));
    layer->setStartOpacity(opacityOf(props, "opacity"));
    layer->setEndColor(color3ValFromDictForKey(props, "endColor"));
    layer->setEndOpacity(opacityOf(props, "endOpacity"));
    // Goes through the same point reader as a position, not the unscaled one used for anchor
    // points.
    layer->setVector(pointValFromDictForKey(props, "vector"));
}

// Covers only how the sprite is drawn. Its picture is not touched here, and its place and scale
// belong to setPropsForNode.
void SceneFileReader::setPropsForSprite(engine::Node* node, const engine::PlistValue& props) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite == nullptr) return;
    sprite->setOpacity(opacityOf(props, "opacity"));
    sprite->setColor(color3ValFromDictForKey(props, "color"));
    sprite->setFlipX(boolValFromDictForKey(props, "flipX"));
    sprite->setFlipY(boolValFromDictForKey(props, "flipY"));
    sprite->setBlendFunc(blendFuncValFromDictForKey(props, "blendFunc"));
}

// Sets only opacity and colour; the text and the font are not read here.
void SceneFileReader::setPropsForLabel(engine::Node* node, const engine::PlistValue& props) {
    auto* label = dynamic_cast<engine::BitmapFontLabel*>(node);
    if (label == nullptr) return;
    label->setOpacity(opacityOf(props, "opacity"));
    label->setColor(color3ValFromDictForKey(props, "color"));
}

void SceneFileReader::setPropsForMenuItem(engine::Node* node, const engine::PlistValue& props) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (item == nullptr) return;
    // Sets only whether the item is enabled. The callback is not part of this group.
    item->setEnabled(boolValFromDictForKey(props, "isEnabled"));
}

// Applies the settings shared by both emitter modes first, then those of the chosen mode alone.
void SceneFileReader::setPropsForParticleSystem(engine::Node* node, const engine::PlistValue& props) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(node);
    if (system == nullptr) return;
    // Only 0 means gravity; any other number, such as 1 or 7, selects radius mode. The same flag
    // picks the group of keys further down, so the mode and its settings cannot disagree.
    const bool gravityMode = intValFromDictForKey(props, "emitterMode") == 0;
    system->setEmitterMode(gravityMode ? engine::EmitterMode::Gravity : engine::EmitterMode::Radius);
    system->setEmissionRate(floatValFromDictForKey(props, "emissionRate"));
    system->setDuration(floatValFromDictForKey(props, "duration"));
    system->setPosVar(pointValFromDictForKey(props, "posVar"));
    // A negative count would wrap to billions of particles.
    system->setTotalParticles(static_cast<unsigned>(std::max(0, intValFromDictForKey(props, "totalParticles"))));
    // Life and its variance are read as floats and keep their fraction, so a life of 0.75 stays
    // 0.75.
    system->setLife(floatValFromDictForKey(props, "life"));
    system->setLifeVar(floatValFromDictForKey(props, "lifeVar"));
    // From here sizes and spins go through wholeOf, so a startSize of 12.7 reaches the system as
    // 12. Reading them as floats would change how existing layouts look.
    system->setStartSize(wholeOf(props, "startSize"));
    system->setStartSizeVar(wholeOf(props, "startSizeVar"));
    system->setEndSize(wholeOf(props, "endSize"));
    system->setEndSizeVar(wholeOf(props, "endSizeVar"));
    system->setStartSpin(wholeOf(props, "startSpin"));
    system->setStartSpinVar(wholeOf(props, "startSpinVar"));
    system->setEndSpin(wholeOf(props, "endSpin"));
    system->setEndSpinVar(wholeOf(props, "endSpinVar"));
    // Particle colours use the four-channel float reader, so opacity comes with the colour and
    // needs no key of its own as it does for layers and sprites.
    system->setStartColor(color4fValFromDictForKey(props, "startColor"));
    system->setStartColorVar(color4fValFromDictForKey(props, "startColorVar"));
    system->setEndColor(color4fValFromDictForKey(props, "endColor"));
    system->setEndColorVar(color4fValFromDictForKey(props, "endColorVar"));
    system->setBlendFunc(blendFuncValFromDictForKey(props, "blendFunc"));
    // Only the keys of the active mode are read; those of the other mode may stand in the file
    // without effect.
    if (gravityMode) {
        // Gravity is read as a point, with a horizontal and a vertical part, while the other
        // settings of this mode are single whole numbers.
        system->setGravity(pointValFromDictForKey(props, "gravity"));
        system->setAngle(wholeOf(props, "angle"));
        system->setAngleVar(wholeOf(props, "angleVar"));
        system->setSpeed(wholeOf(props, "speed"));
        system->setSpeedVar(wholeOf(props, "speedVar"));
        system->setTangentialAccel(wholeOf(props, "tangentialAccel"));
        system->setTangentialAccelVar(wholeOf(props, "tangentialAccelVar"));
        system->setRadialAccel(wholeOf(props, "radialAccel"));
        system->setRadialAccelVar(wholeOf(props, "radialAccelVar"));
    } else {
        // The radius settings take the place of gravity, speed and acceleration, and all six are
        // read as whole numbers.
        system->setStartRadius(wholeOf(props, "startRadius"));
        system->setStartRadiusVar(wholeOf(props, "startRadiusVar"));
        system->setEndRadius(wholeOf(props, "endRadius"));
        system->setEndRadiusVar(wholeOf(props, "endRadiusVar"));
        system->setRotatePerSecond(wholeOf(props, "rotatePerSecond"));
        system->setRotatePerSecondVar(wholeOf(props, "rotatePerSecondVar"));
    }
    // Living particles stay attached to the emitter and move with it.
    system->setPositionType(engine::PositionType::Grouped);
}
