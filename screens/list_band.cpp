/*
 * Narrows a screen's full height to the part left free by its visible, full-width ColorLayer
 * children that reach the bottom or top edge.
 */
#include "screens/list_band.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/node.h"

ListBand ListBand::of(const engine::Node& screen) {
    const engine::Size size = screen.getContentSize();
    ListBand band{0, size.height};
    for (const auto& child : screen.getChildren()) {
        if (std::string_view(child->kindName()) != "ColorLayer" || !child->isVisible()) continue;
        const engine::Rect bar = child->boundingBox();
        if (bar.size.width < size.width) continue;
        // With bottom bars 60 and 80 high, the band starts at 80.
        if (bar.minY() <= 0) band.bottom = std::max(band.bottom, bar.maxY());
        if (bar.maxY() >= size.height) band.top = std::min(band.top, bar.minY());
    }
    return band;
}
