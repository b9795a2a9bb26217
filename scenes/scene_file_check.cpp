/*
 * Checks a layout file by running it through SceneFileReader and recording a line for each node
 * report. runSceneFileCheck prepares the search path, counts warnings during the read, prints the
 * lines and turns the outcome into an exit status.
 */
#include "scenes/scene_file_check.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/content_check.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "scenes/scene_file_reader.h"

SceneFileCheck checkSceneFile(const std::string& file) {
    SceneFileCheck check;
    const auto describe = [&check](const SceneNodeReport& report) {
        // Two blanks per level, so a node at depth 2 starts after four.
        std::string line(static_cast<std::size_t>(report.depth) * 2, ' ');
        // The texts come from the file: a terminal shows them, escaped, and never a flood.
        line += engine::quotedForLog(report.kind);
        if (!report.memberName.empty()) line.append(" member=").append(engine::quotedForLog(report.memberName));
        if (!report.selectorName.empty()) line.append(" selector=").append(engine::quotedForLog(report.selectorName));
        // A missing node is named first as unknown or not built. A node that was made but hangs
        // below such an entry is not in the tree, so it is listed without being counted.
        if (report.node == nullptr) {
            const bool known = scene_file::nodeKindFromString(report.kind) != scene_file::NodeKind::Unknown;
            line += known ? " not built" : " unknown";
        } else if (!report.inTree) {
            line += " not added";
        } else {
            ++check.nodesInTree;
        }
        check.treeLines.push_back(std::move(line));
    };
    check.rootBuilt = SceneFileReader::nodeGraphFromFileOwner(file, nullptr, describe) != nullptr;
    return check;
}

int runSceneFileCheck(const std::string& path) {
    // Leaves before the search path is touched or anything is read.
    if (!engine::checkedFileIsReadable(path, "check-scene")) return engine::exitStatus(engine::CheckStatus::NothingRead);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // The layout is then read by its bare file name, so its own folder must be searched ahead of
    // the others.
    engine::FileAccess::shared().addSearchPath(full.parent_path().string(), true);
    engine::CheckStatus status = engine::CheckStatus::NothingRead;
    SceneFileCheck check;
    {
        // The counter has to exist before the read begins, and its status is taken while it is
        // still in scope. Without a root the status stays NothingRead, whatever the warnings.
        const engine::WarningCounter warnings;
        check = checkSceneFile(full.filename().string());
        if (check.rootBuilt) status = warnings.status();
    }
    for (const std::string& line : check.treeLines) std::printf("%s\n", line.c_str());
    std::printf("nodes: %zu\n", check.nodesInTree);
    std::fflush(stdout);
    engine::Director::getInstance()->reset();
    return engine::exitStatus(status);
}
