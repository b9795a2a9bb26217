#pragma once
// The content author's check of a scene layout file: read it as the game would, headless, and
// list the node tree it yields.

#include <string>
#include <vector>

struct SceneFileCheck {
    bool rootBuilt = false;
    // One line per node entry of the file, in build order: two blanks per depth, the kind, then
    // " member=NAME" and " selector=NAME" when the node carries them. An entry of an unknown kind
    // reads "KIND unknown" and one that could not be made "KIND not built"; the entries below
    // either are marked " not added", as they are not in the tree.
    std::vector<std::string> treeLines;
    std::size_t nodesInTree = 0;
};

// Reads `file` (a name the engine's file access resolves). Warnings go to the log as they arise.
SceneFileCheck checkSceneFile(const std::string& file);

// The command-line check: reads the layout file at `path` with its folder searched first, then
// the resource folders already set (the game's), so only what is really missing is reported.
// Prints the warnings, the tree and "nodes: N" (the nodes in the tree) to standard output, and
// returns the exit status (engine/core/content_check.h): 0 when the tree was built without a
// warning, 1 when it was built with warnings, 2 when no root was built; a file that is missing
// or cannot be opened gets only the line that says so, and 2.
int runSceneFileCheck(const std::string& path);
