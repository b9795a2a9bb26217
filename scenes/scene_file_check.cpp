#include "scenes/scene_file_check.h"

#include <cstdio>
#include <filesystem>

#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "scenes/scene_file_reader.h"

SceneFileCheck checkSceneFile(const std::string& file) {
    SceneFileCheck check;
    const auto describe = [&check](const SceneNodeReport& report) {
        std::string line(static_cast<std::size_t>(report.depth) * 2, ' ');
        line += report.kind;
        if (!report.memberName.empty()) line.append(" member=").append(report.memberName);
        if (!report.selectorName.empty()) line.append(" selector=").append(report.selectorName);
        check.treeLines.push_back(std::move(line));
    };
    check.rootBuilt = SceneFileReader::nodeGraphFromFileOwner(file, nullptr, describe) != nullptr;
    return check;
}

int runSceneFileCheck(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    engine::FileAccess::shared().addSearchPath(full.parent_path().string(), true);
    const SceneFileCheck check = checkSceneFile(full.filename().string());
    for (const std::string& line : check.treeLines) std::printf("%s\n", line.c_str());
    std::printf("nodes: %zu\n", check.treeLines.size());
    std::fflush(stdout);
    engine::Director::getInstance()->reset();
    return check.rootBuilt ? 0 : 1;
}
