/*
 * Shows hazard signals as marks along the top and bottom of the view. For each signal, show takes
 * the next mark of that edge, creating one if needed, then hides the leftovers. Marks stay
 * children of the node for later calls to reuse.
 */
#include "gameplay/zd_hazard_signal_node.h"

ZDHazardSignalNode* ZDHazardSignalNode::create() { return engine::createAutoreleased<ZDHazardSignalNode>(); }

ZDHazardSignalNode::EdgeMarks& ZDHazardSignalNode::marksOf(ZDViewEdge edge) {
    return edge == ZDViewEdge::Top ? topMarks_ : bottomMarks_;
}

engine::Sprite* ZDHazardSignalNode::markAt(ZDViewEdge edge, std::size_t index) {
    EdgeMarks& edgeMarks = marksOf(edge);
    while (edgeMarks.marks.size() <= index && !edgeMarks.pictureMissing) {
        engine::Sprite* mark = engine::Sprite::create(edgeMarks.picture);
        if (!mark) {
            edgeMarks.pictureMissing = true;  // the texture loader said so once; no mark for this edge
            break;
        }
        mark->setScale(kPictureScale);
        addChild(mark);
        edgeMarks.marks.push_back(mark);
    }
    return index < edgeMarks.marks.size() ? edgeMarks.marks[index] : nullptr;
}

void ZDHazardSignalNode::show(const std::vector<ZDHazardSignal>& signals, float viewHeight) {
    // Most frames have no mark to show and none shown: nothing to hide either.
    if (signals.empty() && shown_.empty()) return;
    shown_.clear();
    std::size_t topUsed = 0, bottomUsed = 0;
    for (const ZDHazardSignal& signal : signals) {
        const bool top = signal.edge == ZDViewEdge::Top;
        std::size_t& used = top ? topUsed : bottomUsed;
        engine::Sprite* mark = markAt(signal.edge, used);
        if (!mark) continue;
        ++used;
        // With a view 320 high and a mark 40 high, y is 300 at the top and 20 at the bottom.
        const float halfHeight = mark->boundingBox().size.height * 0.5f;
        mark->setPosition({signal.x, top ? viewHeight - halfHeight : halfHeight});
        mark->setVisible(true);
        // Only placed signals are recorded, so an empty shown_ means no mark is visible, which the
        // early return relies on.
        shown_.push_back(signal);
    }
    hideFrom(topMarks_, topUsed);
    hideFrom(bottomMarks_, bottomUsed);
}

void ZDHazardSignalNode::hideFrom(EdgeMarks& edgeMarks, std::size_t first) {
    // With three marks and two used, first is 2 and only the third is hidden.
    for (std::size_t i = first; i < edgeMarks.marks.size(); ++i) edgeMarks.marks[i]->setVisible(false);
}
