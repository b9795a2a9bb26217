#pragma once
// The warning marks at the view's top and bottom edges over hazards about to come in (which ones
// is ZDHazardSignals' decision): one small danger-coloured triangle per mark, pointing out of the
// view toward its hazard, with an exclamation mark. The node rides with the view (the gameplay moves it to the view's
// bottom-left corner every frame), so marks are placed in the view's own points.
//
// Threading: main thread only. Failure: without a picture the node shows no mark at that edge;
// the texture loader's one line says why, and the picture is not asked for again.

#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"
#include "gameplay/zd_hazard_signals.h"

class ZDHazardSignalNode : public engine::Node {
public:
    static constexpr const char* kClassName = "ZDHazardSignalNode";
    // Drawn at twice the size they show.
    static constexpr const char* kTopPicture = "hazard_signal_top.png";
    static constexpr const char* kBottomPicture = "hazard_signal_bottom.png";
    static constexpr float kPictureScale = 0.5f;

    static ZDHazardSignalNode* create();
    const char* kindName() const override { return kClassName; }

    // Shows exactly these marks in a view `viewHeight` points high; an empty list hides them all.
    void show(const std::vector<ZDHazardSignal>& signals, float viewHeight);
    // The marks on show, in the order last given.
    const std::vector<ZDHazardSignal>& shown() const { return shown_; }

private:
    struct EdgeMarks {
        explicit EdgeMarks(const char* pictureName) : picture(pictureName) {}
        const char* picture;
        // Children of this node, which keeps them alive; reused from frame to frame.
        std::vector<engine::Sprite*> marks;
        bool pictureMissing = false;  // tried once and logged; not tried every frame again
    };
    EdgeMarks& marksOf(ZDViewEdge edge);
    // The index-th mark of that edge, made when there are fewer; null without its picture.
    engine::Sprite* markAt(ZDViewEdge edge, std::size_t index);
    static void hideFrom(EdgeMarks& edgeMarks, std::size_t first);

    EdgeMarks topMarks_{kTopPicture};
    EdgeMarks bottomMarks_{kBottomPicture};
    std::vector<ZDHazardSignal> shown_;
};
