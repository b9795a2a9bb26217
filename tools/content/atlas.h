#pragma once
// A sprite sheet: named pictures packed row by row into one texture, each with its edge pixels
// repeated into the gap around it so that filtered drawing never pulls in a neighbour or a seam.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/content/output.h"
#include "tools/content/paper.h"

namespace content {

struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Atlas {
public:
    Atlas(std::string imageName, int width);

    void add(const std::string& name, std::shared_ptr<Canvas> picture);
    // Packs and draws the sheet; rects are known from here on.
    void build();
    const AtlasRect& rect(const std::string& name) const;
    const std::string& imageName() const { return imageName_; }
    bool has(const std::string& name) const { return rects_.contains(name); }

    // The texture and, when `withPlist`, a sprite-sheet property list beside it.
    void write(Output& out, const std::string& group, bool withPlist) const;

private:
    std::string imageName_;
    int width_;
    std::vector<std::pair<std::string, std::shared_ptr<Canvas>>> pictures_;
    std::map<std::string, AtlasRect> rects_;
    std::shared_ptr<Canvas> sheet_;
};

}  // namespace content
