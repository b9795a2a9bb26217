#pragma once
// What the scene layout reader asks of the game's code, by name: screen instances, callbacks, and
// the two screen hooks.

#include <string>

#include "engine/core/selectors.h"

class SceneLayer;

namespace engine {
class Node;
class Ref;
}  // namespace engine

class SceneClassFactory {
public:
    SceneClassFactory() = delete;

    // The instance registered under `name`; nullptr when there is none.
    static SceneLayer* createCustomLayerClassWithName(const std::string& name);
    // Colour layers, gradient layers and plain nodes cannot be named classes: always nullptr.
    static SceneLayer* createCustomLayerColorClassWithName(const std::string& name);
    static SceneLayer* createCustomLayerGradientClassWithName(const std::string& name);
    static SceneLayer* createCustomNodeClassWithName(const std::string& name);
    // The callback registered under `name`, when `target` is of the class it belongs to; the null
    // callback otherwise (logged when the name is known but the target is of another class).
    static engine::MenuSelector createCustomSelectorWithName(const std::string& name, engine::Ref* target);
    // Hands `node` to the receiver's assignVars when the receiver is a screen.
    static void assignIvarToParent(engine::Node* node, engine::Ref* receiver, const std::string& name);
    // Runs the node's didLoadFromSceneFile when it is a screen; true then.
    static bool respondsToSelectorDidLoadFromSceneFile(engine::Node* node);
};
