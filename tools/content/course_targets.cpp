// The top target's mobile: a thread from above the view, a striped wooden crossbar and the two
// strings its bullseye and pennant hang from.

#include "tools/content/course_targets.h"

namespace content {

std::shared_ptr<Canvas> targetMobilePicture(Rgba stripe) {
    using M = TargetMobile;
    auto c = std::make_shared<Canvas>(static_cast<int>(M::kWidth), static_cast<int>(M::kHeight));
    cairo_t* cr = c->cr();
    const double mid = M::kWidth / 2;
    const double barTop = M::kAbove + M::kThread, barBottom = barTop + M::kBarThickness;
    const Rgba thread = withAlpha(palette::ink, 0.8);
    crease(cr, {mid, 0}, {mid, barTop + 1}, thread, 1.4);
    for (double x : {M::kBoardX, M::kPennantX}) {
        crease(cr, {mid + x, barBottom - 1}, {mid + x, M::kHeight}, thread, 1.2);
    }
    // The crossbar: a wooden stick with the target's stripes, a knot where the thread ties on.
    cairo_new_path(cr);
    roundedRectPath(cr, mid + M::kBarLeft, barTop, M::kBarRight - M::kBarLeft, M::kBarThickness, 2.5);
    paperFill(cr, hex(0xD7B98E), 1.5, 1.2);
    for (double x = M::kBarLeft + 8; x < M::kBarRight - 4; x += 12) {
        facet(cr, {{mid + x, barTop}, {mid + x + 4, barTop}, {mid + x + 1, barBottom}, {mid + x - 3, barBottom}},
              stripe);
    }
    cairo_new_path(cr);
    circlePath(cr, mid, barTop + M::kBarThickness / 2, 3);
    paperFill(cr, stripe, 0, 1);
    return c;
}

}  // namespace content
