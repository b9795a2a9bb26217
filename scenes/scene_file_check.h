#pragma once
// The content author's check of a scene layout file: read it as the game would, headless, and
// list the node tree it yields.

#include <string>
#include <vector>

struct SceneFileCheck {
    bool rootBuilt = false;
    // One line per built node, in build order: two blanks per depth, the kind, then
    // " member=NAME" and " selector=NAME" when the node carries them.
    std::vector<std::string> treeLines;
};

// Reads `file` (a name the engine's file access resolves). Warnings go to the log as they arise.
SceneFileCheck checkSceneFile(const std::string& file);

// The command-line check: reads the layout file at `path` with its folder searched first, then
// the resource folders already set (the game's), so only what is really missing is reported.
// Prints the warnings, the tree and "nodes: N" to standard output, and returns the exit status:
// 0 when a root node was built, 1 otherwise.
int runSceneFileCheck(const std::string& path);
