// Item ids of the goods by item tag.
#include "app/zd_shared.h"

// Maps a goods tag to its item id with a fixed switch that keeps no state. Tags 4 to 16 have an
// id; any other tag gives an empty string, so callers must check for that.
std::string ZDShared::itemIdFromTag(int tag) {
    switch (tag) {
        case 4: return "HEADSTART";
        case 5: return "MEGAHEADSTART";
        case 6: return "MAGNET_TIME";
        case 7: return "MISSILE_TIME";
        case 8: return "DOUBLE_SPEED_TIME";
        case 9: return "HEADSTART_TIME";
        case 10: return "MEGAHEADSTART_TIME";
        case 11: return "FUEL_RECHARGE";
        case 12: return "com.quorvand.zandrel.facebookbonus";
        case 13: return "MYSTERYBOX";
        case 14: return "SKIP_MISSION1";
        case 15: return "SKIP_MISSION2";
        case 16: return "SKIP_MISSION3";
        default: return "";
    }
}
