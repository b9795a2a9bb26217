#pragma once
// A player's way through the real game, headless: touches are added as the screens are found,
// each where a node listing of the run so far shows its target, so the way follows the layouts
// wherever they put things. Every look replays the touches so far from the start on a copy of the
// data folder; playing for real runs them on the data folder itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace routetest {

struct Point {
    float x = 0, y = 0;
};

class PlayedRoute {
public:
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    // The data folder as the last look (treeAt) left it.
    std::filesystem::path lookDataDir() const { return dir_ / "look"; }

    void tap(double time, Point at) {
        std::ostringstream line;
        line << time << " down " << at.x << ' ' << at.y << '\n' << time + 0.1 << " up " << at.x << ' ' << at.y << '\n';
        touches_ += line.str();
    }
    // A finger held down at `at` for `seconds` (the airplane climbs while it is down).
    void hold(double time, double seconds, Point at) {
        std::ostringstream line;
        line << time << " down " << at.x << ' ' << at.y << '\n' << time + seconds << " up " << at.x << ' ' << at.y << '\n';
        touches_ += line.str();
    }
    // A key pressed and released (space, escape, p, ...).
    void key(double time, const std::string& name) {
        std::ostringstream line;
        line << time << " key " << name << '\n';
        touches_ += line.str();
    }
    // A finger pushed from `from` to `to` in small steps over about a third of a second.
    void drag(double time, Point from, Point to) {
        constexpr int kSteps = 12;
        std::ostringstream lines;
        lines << time << " down " << from.x << ' ' << from.y << '\n';
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            lines << time + 0.03 * i << " move " << from.x + (to.x - from.x) * t << ' ' << from.y + (to.y - from.y) * t
                  << '\n';
        }
        lines << time + 0.03 * (kSteps + 1) << " up " << to.x << ' ' << to.y << '\n';
        touches_ += lines.str();
    }

    // The node listing at `time` of the touches so far, played on a copy of the data folder.
    std::vector<std::string> treeAt(double time, const std::vector<std::string>& extra = {}) {
        const std::filesystem::path copy = lookDataDir();
        std::filesystem::remove_all(copy);
        if (std::filesystem::exists(dataDir())) {
            std::filesystem::copy(dataDir(), copy, std::filesystem::copy_options::recursive);
        }
        const std::filesystem::path tree = dir_ / "tree.txt";
        std::filesystem::remove(tree);
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", time);
        std::vector<std::string> args = {"--dump-tree-at", at, tree.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        run(copy, time + 0.1, args);
        std::ifstream in(tree);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Plays every touch on the data folder itself, for `seconds`.
    bool playTo(double seconds) { return run(dataDir(), seconds, {}) == 0; }

    // The centre of the first shown node whose line holds every one of `parts`.
    static std::optional<Point> find(const std::vector<std::string>& tree, const std::vector<std::string>& parts) {
        for (const std::string& line : tree) {
            if (line.find(" hidden") != std::string::npos) continue;
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            const std::size_t rect = line.find("rect=");
            if (!all || rect == std::string::npos) continue;
            float x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(line.c_str() + rect, "rect=%f,%f,%f,%f", &x, &y, &w, &h) == 4) {
                return Point{x + w / 2, y + h / 2};
            }
        }
        return std::nullopt;
    }
    // The shown nodes below the first line holding `parentPart`, up to the next line of its indent.
    static std::vector<std::string> subtree(const std::vector<std::string>& tree, const std::string& parentPart) {
        std::vector<std::string> out;
        std::size_t indent = std::string::npos;
        for (const std::string& line : tree) {
            const std::size_t depth = line.find_first_not_of(' ');
            if (indent == std::string::npos) {
                if (line.find(parentPart) != std::string::npos) indent = depth;
                continue;
            }
            if (depth <= indent) break;
            out.push_back(line);
        }
        return out;
    }
    // The screen of the running scene: the second line of the listing, without its indent.
    static std::string screenOf(const std::vector<std::string>& tree) {
        if (tree.size() < 2) return "";
        const std::string& line = tree[1];
        const std::size_t start = line.find_first_not_of(' ');
        return line.substr(start, line.find(' ', start) - start);
    }
    static int count(const std::vector<std::string>& tree, const std::string& part) {
        int n = 0;
        for (const std::string& line : tree) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    int run(const std::filesystem::path& data, double seconds, const std::vector<std::string>& extra) {
        const std::filesystem::path input = dir_ / "touches.txt";
        std::ofstream(input) << touches_;
        std::vector<std::string> args = {"--headless",   "--seed",          "1",          "--seconds",
                                         std::to_string(seconds), "--data-dir", data.string(), "--input",
                                         input.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return zdtest::runGame(args, dir_ / "output.txt");
    }

    zdtest::ScratchDir scratch_;
    std::filesystem::path dir_ = scratch_.path();
    std::string touches_;
};

// Where a test writes the screenshots a person looks at: screenshots/ beside resources/ in the
// build folder.
inline std::filesystem::path screenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(ZD_RESOURCES_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace routetest
