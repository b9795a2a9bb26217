#pragma once
// Older free functions over level sprites and bodies; most now live in LHSprite or the loader and
// say so when called.

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace levels {

class LandhavenLoader;
class LHSprite;

int tagForSprite(const LHSprite* sprite);
std::vector<b2Body*> bodiesWithTag(int tag, const LandhavenLoader* loader);
int tagForBody(const b2Body* body);
LHSprite* spriteForBody(const b2Body* body);
std::string uniqueNameForBody(const b2Body* body);
std::string uniqueNameForSprite(const LHSprite* sprite);
bool isLHSprite(const engine::Node* node);
bool isLHBezierNode(const engine::Node* node);
bool removeSpriteWithUniqueName(const std::string& name, LandhavenLoader* loader);
bool removeBodyWithUniqueName(const std::string& name, LandhavenLoader* loader);
bool removeBody(b2Body* body, LandhavenLoader* loader);

}  // namespace levels
