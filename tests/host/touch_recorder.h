/*
 * Flattens touch callbacks into one list in arrival order, an entry per touch, so that a test can
 * compare a whole gesture with a single EXPECT_EQ; the operators at the end let gtest compare and
 * print the entries.
 */
#pragma once
// Registers with the director's touch dispatcher and writes down every touch it is handed, with
// the location in GL coordinates (design points, origin bottom left).

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/touch.h"

class TouchRecorder : public engine::StandardTouchDelegate {
public:
    struct Seen {
        std::string phase;
        int id;
        float x, y;
    };

    // The dispatcher is handed a plain pointer to this object, so the destructor has to take it
    // back.
    TouchRecorder() { engine::Director::getInstance()->getTouchDispatcher()->addStandardDelegate(this, 0); }
    ~TouchRecorder() override { engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

    void touchesBegan(const std::vector<engine::Touch*>& t) override { note("began", t); }
    void touchesMoved(const std::vector<engine::Touch*>& t) override { note("moved", t); }
    void touchesEnded(const std::vector<engine::Touch*>& t) override { note("ended", t); }
    void touchesCancelled(const std::vector<engine::Touch*>& t) override { note("cancelled", t); }

    std::vector<Seen> seen;

private:
    void note(const char* phase, const std::vector<engine::Touch*>& touches) {
        // Values are copied out at once, so a touch that moves later leaves earlier entries alone.
        for (engine::Touch* t : touches) seen.push_back({phase, t->getID(), t->getLocation().x, t->getLocation().y});
    }
};

inline bool operator==(const TouchRecorder::Seen& a, const TouchRecorder::Seen& b) {
    // Coordinates are compared exactly, so expected values should be ones a float holds exactly.
    return a.phase == b.phase && a.id == b.id && a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const TouchRecorder::Seen& s) {
    return out << s.phase << " #" << s.id << " (" << s.x << ", " << s.y << ")";
}
