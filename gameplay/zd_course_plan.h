#pragma once
// The decisions of one course step, apart from the sprites they lead to: which kind of object
// comes next (weighted, never two parachute targets in a row), on which row, at which x, and where
// the course cursor stands afterwards. GamePlay places the objects.
//
// Random numbers come from the game's 48-bit generator, in a fixed order (kind, then row), so a
// seeded run lays the same course. Main thread only.

#include <map>

enum ZDCourseKind {
    kCourseCoins = 1,
    kCourseTarget = 2,
    kCourseMysteryBox = 3,
    kCourseMissileBox = 4,
    kCourseWheatervane = 5,
    kCourseMagnet = 6,
    kCourseParachuteTarget = 7,
    kCourseFan = 8,
};

struct ZDCourseStep {
    int kind = 0;          // a ZDCourseKind
    int row = 1;           // 1 to 5, drawn on every step whether used or not
    int spawnX = 0;        // where the step's object goes
    float cursor = 0;      // the course cursor once the step is planned
};

class ZDCoursePlan {
public:
    static constexpr int kTotalWeight = 280;
    static constexpr int kRows = 5;
    // Coin lines: five coins, three units apart.
    static constexpr int kCoinsPerLine = 5;
    static constexpr float kCoinSpacingUnits = 3;
    // One screen is 32 units; the cursor is kept three screens ahead when nothing is placed.
    static constexpr float kScreenUnits = 32;
    static constexpr int kScreensAhead = 3;

    // Kind → cumulative weight, in kind order.
    static const std::map<int, int>& cumulativeWeights();

    // Draws a kind; a parachute target after a parachute target is drawn again.
    static int pickKind(int previousPick);
    // Draws the kind and the row and works out the spawn x and the cursor.
    static ZDCourseStep next(float airplaneX, float lastObjectX, int previousPick, float horizontalUnit);

    // Target type (1 bottom, 2 middle, 3 top) for a drawn row: rows 4 and 5 repeat 1 and 2.
    static int targetTypeForRow(int row) { return row <= 3 ? row : row - 3; }
    // One screen ahead, in points.
    static int screenDistance(float horizontalUnit) { return static_cast<int>(horizontalUnit * kScreenUnits); }
    static int coinSpacing(float horizontalUnit) { return static_cast<int>(horizontalUnit * kCoinSpacingUnits); }
};
