// The top target's mobile: a thread from above the view, a crossbar in the hazards' paint and the
// two strings its bullseye and pennant hang from.

#include "tools/content/course_targets.h"
#include "tools/content/hazard_paint.h"

namespace content {

std::shared_ptr<Canvas> targetMobilePicture(double scale) {
    using M = TargetMobile;
    auto c = std::make_shared<Canvas>(static_cast<int>(M::kWidth * scale), static_cast<int>(M::kHeight * scale));
    cairo_t* cr = c->cr();
    cairo_scale(cr, scale, scale);
    const double mid = M::kWidth / 2;
    const double barTop = M::kAbove + M::kThread, barBottom = barTop + M::kBarThickness;
    const Rgba thread = withAlpha(palette::ink, 0.8);
    crease(cr, {mid, 0}, {mid, barTop + 1}, thread, 1.4);
    for (double x : {M::kBoardX, M::kPennantX}) {
        crease(cr, {mid + x, barBottom - 1}, {mid + x, M::kHeight}, thread, 1.2);
    }
    // The crossbar is what stops the airplane, so it wears the danger paint; a knot where the thread ties on.
    cairo_new_path(cr);
    roundedRectPath(cr, mid + M::kBarLeft, barTop, M::kBarRight - M::kBarLeft, M::kBarThickness, 2.5);
    hazard::fill(cr, 4, 1.5);
    cairo_new_path(cr);
    circlePath(cr, mid, barTop + M::kBarThickness / 2, 3);
    paperFill(cr, hazard::band, 0, 0);
    return c;
}

}  // namespace content
