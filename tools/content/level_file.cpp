// "zd_background.plhs": the flight level. A long flight area between the ground and the top
// edge; the sky walls, seven scrolling scenery layers, the airplane with its shadow, smoke and
// shield, the touch help, and the templates the course is copied from, parked left of the start
// where the view never goes. Written one property-list element per line.

#include <string>
#include <vector>

#include "engine/core/design_frame.h"
#include "model/zd_level_tags.h"
#include "tools/content/course_targets.h"
#include "tools/content/level_art.h"
#include "tools/content/plist_writer.h"

namespace content {
namespace {

// Collision categories: the missile leaves the airplane alone, the shadow touches nothing.
constexpr int kCategoryWorld = 0x0001, kCategoryAirplane = 0x0002, kCategoryMissile = 0x0004;
constexpr int kMaskAll = 0xFFFF;

constexpr double kScreenW = engine::kDesignWidth, kScreenH = engine::kDesignHeight;
constexpr double kGroundY = 8;         // the ground line, in screen points
constexpr double kTopY = 505;          // the top edge: just above the airplane's ceiling of 500
constexpr double kWorldLeft = -2000;   // templates live between here and the start
constexpr double kWorldWidth = 4.0e6;  // about 125 km: hours of flight at any airplane's speed
constexpr double kPoleBorder = 16;     // a pole picture's box less this is the stick itself

enum class Body { None = 3, Static = 0, Kinematic = 1, Dynamic = 2 };

struct Sprite {
    std::string name;
    std::string picture;  // name in a sheet
    double x = 0, y = 0;  // centre, screen points (y up)
    int tag = DEFAULT_TAG;
    int z = 0;
    bool drawable = true;
    double scale = 1;
    Body body = Body::None;
    bool sensor = false;
    bool circle = false;
    bool fixedRotation = false;
    bool bullet = false;
    bool canSleep = true;
    double borderX = 0, borderY = 0;
    std::vector<std::vector<Pt>> polygons = {};  // custom shapes, y up, points from the centre
    double density = 1, friction = 0.3, restitution = 0, gravityScale = 1, linearDamping = 0;
    int category = kCategoryWorld, mask = kMaskAll;
};

void writeSprite(PlistWriter& p, const LevelArt& art, const Sprite& s) {
    const Atlas& sheet = art.sheetHolding(s.picture);
    const AtlasRect& uv = sheet.rect(s.picture);
    p.beginDict();
    p.key("GeneralProperties").beginDict();
    p.entry("UniqueName", s.name);
    p.entry("Image", sheet.imageName());
    p.entry("UV", rectText(uv.x, uv.y, uv.w, uv.h));
    p.entry("Position", pointText(s.x, kScreenH - s.y));
    p.entryInt("Angle", 0);
    p.entryReal("Opacity", 1);
    p.entry("Color", rectText(1, 1, 1, 1));
    p.entry("Scale", pointText(s.scale, s.scale));
    p.entry("Size", pointText(uv.w, uv.h));
    p.entryBool("IsDrawable", s.drawable);
    p.entryInt("Tag", s.tag);
    p.entryInt("ZOrder", s.z);
    p.entry("PathName", "None");
    p.entryBool("PathIsCyclic", false);
    p.entryReal("PathSpeed", 0);
    p.entryInt("PathStartPoint", 0);
    p.entryBool("PathOtherEnd", false);
    p.entryInt("PathOrientation", 0);
    p.entryBool("PathFlipX", false);
    p.entryBool("PathFlipY", false);
    p.entry("AnimName", "");
    p.endDict();
    p.key("PhysicProperties").beginDict();
    p.entryInt("Type", static_cast<int>(s.body));
    p.entryBool("FixedRot", s.fixedRotation);
    p.entry("LinearVelocity", pointText(0, 0));
    p.entryReal("LinearDamping", s.linearDamping);
    p.entryReal("AngularVelocity", 0);
    p.entryReal("AngularDamping", 0);
    p.entryBool("IsBullet", s.bullet);
    p.entryBool("CanSleep", s.canSleep);
    p.entryReal("GravityScale", s.gravityScale);
    p.entryBool("IsCircle", s.circle);
    p.entry("ShapeBorder", pointText(s.borderX, s.borderY));
    p.entry("ShapePositionOffset", pointText(0, 0));
    p.key("ShapeFixtures");
    if (s.polygons.empty()) {
        p.beginArray().endArray();
    } else {
        p.beginArray();
        for (const auto& polygon : s.polygons) {
            p.beginArray();
            for (Pt v : polygon) p.string(pointText(v.x, v.y));
            p.endArray();
        }
        p.endArray();
    }
    p.entryReal("Density", s.density);
    p.entryReal("Friction", s.friction);
    p.entryReal("Restitution", s.restitution);
    p.entryInt("Category", s.category);
    p.entryInt("Mask", s.mask);
    p.entryInt("Group", 0);
    p.entryBool("IsSensor", s.sensor);
    p.entryBool("IsSenzor", s.sensor);
    p.endDict();
    p.endDict();
}

// A scrolling layer: its members tile the strip picture side by side from left of the view.
struct Layer {
    std::string name;
    std::vector<std::string> pictures;  // used in turn
    double centreY;                     // screen points
    double ratio;
    int z;
};

constexpr int kMembersPerLayer = 4;
constexpr double kStripWidth = 512;
constexpr double kFirstMemberLeft = -520;  // just inside the wrap limit at the start

std::vector<Sprite> layerSprites(const Layer& layer) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < kMembersPerLayer; ++i) {
        Sprite s;
        s.name = layer.name + "_" + std::to_string(i + 1);
        s.picture = layer.pictures[static_cast<std::size_t>(i) % layer.pictures.size()];
        s.x = kFirstMemberLeft + kStripWidth * (i + 0.5);
        s.y = layer.centreY;
        s.z = layer.z;
        sprites.push_back(s);
    }
    return sprites;
}

std::vector<Layer> layers() {
    // The airplane moves about 32 points per frame-speed unit and these layers follow it by
    // 30 × ratio (speed factor −1 for the hills and clouds, scale 0.5): ratio 1 is almost still
    // on screen, ratio 0.3 near hills slide by. The ground layer is held in the world and the
    // front grass runs faster than the ground.
    return {
        {"bg_clouds_02", {"bg_clouds_far_a", "bg_clouds_far_b"}, 345, 1.0, 0},
        {"bg_clouds_01", {"bg_clouds_near_a", "bg_clouds_near_b"}, 285, 0.95, 1},
        {"bg_grass_01", {"bg_hills_far"}, 40 + 105, 0.85, 2},
        {"bg_grass_02", {"bg_hills_mid"}, 28 + 85, 0.6, 3},
        {"bg_grass_03", {"bg_hills_near"}, 18 + 65, 0.3, 4},
        {"bg_grass_04", {"bg_ground"}, 28, 1.0, 5},
        {"bg_grass_05", {"bg_grass_front"}, 22, 0.5, 20},
    };
}

std::vector<Sprite> levelSprites() {
    std::vector<Sprite> all;
    // Sky walls: the normal one in front; the turbo one waits out of view until it is needed.
    all.push_back({.name = "bg_walls_game", .picture = "bg_walls_game", .x = 240, .y = 320, .z = 1});
    all.push_back({.name = "bg_walls_game_turbo", .picture = "bg_walls_game_turbo", .x = -1000, .y = 320, .z = 0});
    for (const Layer& layer : layers()) {
        for (Sprite& s : layerSprites(layer)) all.push_back(s);
    }

    Sprite airplane{.name = "airplane", .picture = "m1_c1_fly_0", .x = 75, .y = 224, .tag = AIRPLANE, .z = 10};
    airplane.body = Body::Dynamic;
    airplane.fixedRotation = true;
    airplane.canSleep = false;
    // A flat box around the paper dart (48 by 16 points of its 64 by 40 frame) weighing 0.8 kg:
    // the game's autopilot and ceiling pushes are forces in newtons, and at this mass the row hold
    // of (0, 2) lifts a little more than a gravity scale of 1 pulls, so the intro's row soaks up
    // the sink from the start height and the flight begins level. No damping: the airplane keeps
    // the forward speed the game gives it, and only gravity and the finger move it up and down.
    // Frictionless, so it slides along the top edge under a held finger instead of braking.
    constexpr double kFrameW = 64, kFrameH = 40, kBoxW = 48, kBoxH = 16, kPointsPerMeter = 32, kMassKg = 0.8;
    airplane.borderX = 2 * (kFrameW - kBoxW);
    airplane.borderY = 2 * (kFrameH - kBoxH);
    airplane.density = kMassKg / ((kBoxW / kPointsPerMeter) * (kBoxH / kPointsPerMeter));
    airplane.linearDamping = 0;
    airplane.friction = 0;
    airplane.category = kCategoryAirplane;
    airplane.mask = kMaskAll & ~kCategoryMissile;
    all.push_back(airplane);

    Sprite shadow{.name = "airplane_shadow", .picture = "airplane_shadow", .x = 75, .y = 17.5, .z = 0};
    shadow.body = Body::Static;  // the game measures the airplane's height against its body
    shadow.sensor = true;
    shadow.category = 0;
    shadow.mask = 0;
    all.push_back(shadow);
    all.push_back({.name = "airplane_smoke", .picture = "airplane_smoke", .x = 25, .y = 224, .z = 1, .drawable = false});
    all.push_back({.name = "airplane_shield", .picture = "airplane_shield", .x = 75, .y = 224, .z = 9,
                   .drawable = false, .scale = 1.0 / 3.0});
    all.push_back({.name = "zd_touch_help", .picture = "zd_touch_help", .x = 240, .y = 100, .z = 30});

    // Templates, parked left of the view; the course copies them ahead of the airplane.
    auto pickup = [](std::string name, std::string picture, double x, int tag, bool round) {
        Sprite s{.name = std::move(name), .picture = std::move(picture), .x = x, .y = 200, .tag = tag, .z = 5};
        s.body = Body::Static;
        s.sensor = true;
        s.circle = round;
        return s;
    };
    all.push_back(pickup("default_coin", "coin_0", -150, COIN, true));
    all.push_back(pickup("default_mystery_box", "mystery_box", -200, MYSTERY_BOX, false));
    all.push_back(pickup("default_missile_box", "missile_box", -250, MISSILE_BOX, false));
    all.push_back(pickup("default_magnet", "magnet", -300, MAGNET, false));
    Sprite vane = pickup("default_wheatervane_1", "wheatervane", -370, WHEATERVANE, true);
    vane.body = Body::Kinematic;  // spun by the game
    vane.borderX = 8;
    all.push_back(vane);

    auto obstacle = [](std::string name, std::string picture, double x, double y, int tag) {
        Sprite s{.name = std::move(name), .picture = std::move(picture), .x = x, .y = y, .tag = tag, .z = 4};
        s.body = Body::Static;
        s.friction = 0.6;
        return s;
    };
    // The fan's solid part is its rotor and housing, not the draught drawn above them. The ray that
    // lifts the airplane starts inside it, 16 points under the centre, and runs up through the
    // shape's centre of mass, which lies above that start.
    Sprite fan = obstacle("default_fan", "fan_0", -460, kGroundY + 32, FAN);
    fan.polygons = {{{-16, -30}, {16, -30}, {26, 0}, {20, 6}, {-20, 6}, {-26, 0}}};
    all.push_back(fan);
    // The bullseye on its two legs: round at the top, as wide as the legs' feet at the bottom.
    Sprite bottom = obstacle("default_target_bottom", "target_bottom", -560, kGroundY + 36, TARGET);
    bottom.polygons = {{{-15, -34}, {15, -34}, {21, 10}, {15, 25}, {0, 31}, {-15, 25}, {-21, 10}}};
    all.push_back(bottom);

    // The middle target stands below the second row and the top one hangs between the third and
    // fourth rows, so no row the course lays pickups on runs into either.
    const double middleX = -680, topX = -800;
    Sprite middlePole = obstacle("default_target_middle_1", "target_pole_middle", middleX,
                                 kGroundY + kMiddlePoleHeight / 2, FIXED_OBJECT);
    middlePole.borderX = kPoleBorder;  // the stick, not the clear paper around it
    all.push_back(middlePole);
    all.push_back({.name = "default_target_middle_2", .picture = "target_flag", .x = middleX + 21.75,
                   .y = kGroundY + kMiddlePoleHeight - 10, .tag = FIXED_OBJECT, .z = 4});
    Sprite middleBoard = obstacle("default_target_middle_3", "target_board", middleX - 27,
                                  kGroundY + kMiddlePoleHeight - 38, TARGET);
    middleBoard.circle = true;
    all.push_back(middleBoard);
    // The thread is too thin to stop a paper airplane; the crossbar and the bullseye are solid.
    using M = TargetMobile;
    const double mobileTop = kTopY + M::kAbove;
    Sprite mobile =
        obstacle("default_target_top_1", "target_mobile_top", topX, mobileTop - M::kHeight / 2, FIXED_OBJECT);
    const double barTop = M::kHeight / 2 - M::kAbove - M::kThread, barBottom = barTop - M::kBarThickness;
    mobile.polygons = {
        {{M::kBarLeft, barBottom}, {M::kBarRight, barBottom}, {M::kBarRight, barTop}, {M::kBarLeft, barTop}}};
    all.push_back(mobile);
    const double stringsEnd = mobileTop - M::kHeight;
    all.push_back({.name = "default_target_top_2", .picture = "target_flag", .x = topX + M::kPennantX + 12,
                   .y = stringsEnd - 9, .tag = FIXED_OBJECT, .z = 4});
    Sprite topBoard =
        obstacle("default_target_top_3", "target_board", topX + M::kBoardX, stringsEnd - kBoardRadius, TARGET);
    topBoard.circle = true;
    all.push_back(topBoard);

    // The parachute target: canopy and crate hang 49 points apart (the game joins them there).
    // A heavy crate under a small canopy: it drops in ahead and is down by the time the airplane
    // gets there, landing fast enough to tip the canopy over onto the ground instead of leaving it
    // standing into the lowest row. The canopy falls slower than the crate, so it stays on top in the air.
    Sprite canopy{.name = "default_target_parachute_1", .picture = "parachute_canopy", .x = -1000, .y = 420,
                  .tag = FIXED_OBJECT, .z = 4};
    canopy.body = Body::Dynamic;
    canopy.density = 0.2;
    canopy.gravityScale = 1.6;
    canopy.polygons = {{{-31, 7}, {31, 7}, {26, 21}, {17, 31}, {0, 35.5}, {-17, 31}, {-26, 21}}};  // the dome
    all.push_back(canopy);
    Sprite crate{.name = "default_target_parachute_2", .picture = "parachute_crate", .x = -1000, .y = 420 - 49 - 16,
                 .tag = TARGET, .z = 4};
    crate.body = Body::Dynamic;
    crate.borderX = 4;
    crate.borderY = 4;
    crate.gravityScale = 6.0;
    all.push_back(crate);

    Sprite missile{.name = "missile", .picture = "missile_0", .x = -1500, .y = 250, .tag = MISSILE, .z = 6};
    missile.body = Body::Dynamic;
    missile.fixedRotation = true;
    missile.bullet = true;
    missile.gravityScale = 0.15;
    missile.borderY = 12;
    missile.category = kCategoryMissile;
    missile.mask = kMaskAll & ~kCategoryAirplane & ~kCategoryMissile;
    all.push_back(missile);
    return all;
}

void writeAnimation(PlistWriter& p, const LevelArt& art, const AnimationRecipe& a) {
    const Atlas& sheet = art.sheet(a.sheet);
    p.beginDict();
    p.entry("UniqueName", a.name);
    p.entry("Image", a.sheet);
    p.key("Frames").beginArray();
    for (const std::string& frame : a.frames) {
        const AtlasRect& r = sheet.rect(frame);
        p.beginDict();
        p.entry("FrameRect", rectText(r.x, r.y, r.w, r.h));
        p.endDict();
    }
    p.endArray();
    p.entryBool("LoopForever", a.loopForever);
    p.entryReal("Speed", a.secondsPerFrame);
    p.entryInt("Repetitions", a.repetitions);
    p.entryBool("StartAtLaunch", false);
    p.endDict();
}

int batchOrder(const std::string& image) {
    if (image == "zd_bg_walls.png") return 0;
    if (image == "zd_bg_clouds.png") return 1;
    if (image == "zd_bg_hills.png") return 2;
    if (image == "zd_objects.png") return 5;
    if (image == "zd_bg_front.png") return 10;
    return 8;  // the airplane sheets, above the course and below the front grass
}

}  // namespace

void writeLevelFile(Output& out, const LevelArt& art) {
    PlistWriter p;
    p.entry("Author", "Tormesk");
    p.entry("CreatedWith", "Landhaven");
    p.entry("Gravity", pointText(0, -2));
    p.key("ScenePreference").beginDict();
    p.entry("SafeFrame", pointText(kScreenW, kScreenH));
    const double wbTop = kScreenH - kTopY, wbHeight = kTopY - kGroundY;
    p.entry("GameWorld", rectText(kWorldLeft, wbTop, kWorldWidth, wbHeight));
    p.entry("BackgroundColor", rectText(0.62, 0.85, 0.97, 1));
    p.endDict();

    p.key("WBInfo").beginDict();
    p.entry("WBRect", rectText(kWorldLeft, wbTop, kWorldWidth, wbHeight));
    p.entryInt("TagLeft", DEFAULT_TAG);
    p.entryInt("TagRight", FIXED_OBJECT);  // the far end of the world ends the flight
    p.entryInt("TagTop", TOP_SCREEN);
    p.entryInt("TagBottom", GROUND);
    p.entryBool("CanSleep", true);
    p.entryReal("Density", 0);
    p.entryReal("Friction", 0.5);
    p.entryReal("Restitution", 0);
    p.entryInt("Category", kCategoryWorld);
    p.entryInt("Mask", kMaskAll);
    p.entryInt("Group", 0);
    p.entryBool("IsSensor", false);
    p.entryBool("IsSenzor", false);
    p.endDict();

    p.key("LoadedImages").beginArray();
    for (const auto& sheet : art.sheets()) {
        p.beginDict();
        p.entry("Image", sheet->imageName());
        p.entryInt("OrderZ", batchOrder(sheet->imageName()));
        p.endDict();
    }
    p.endArray();

    p.key("SPRITES_INFO").beginArray();
    for (const Sprite& s : levelSprites()) writeSprite(p, art, s);
    p.endArray();

    p.key("PARALLAX_INFO").beginArray();
    for (const Layer& layer : layers()) {
        p.beginDict();
        p.entry("UniqueName", layer.name);
        p.entryInt("ZOrder", layer.z);
        p.entryBool("ContinuousScrolling", true);
        p.entryInt("Direction", 1);
        p.entryReal("Speed", 1);
        p.key("Sprites").beginArray();
        for (const Sprite& s : layerSprites(layer)) {
            p.beginDict();
            p.entry("SpriteName", s.name);
            p.entryReal("RatioX", layer.ratio);
            p.entryReal("RatioY", 0);
            p.endDict();
        }
        p.endArray();
        p.endDict();
    }
    p.endArray();

    p.key("ANIMS_INFO").beginArray();
    for (const AnimationRecipe& a : art.animations()) writeAnimation(p, art, a);
    p.endArray();

    p.key("JOINTS_INFO").beginArray().endArray();
    p.key("BEZIER_INFO").beginArray().endArray();
    out.text("zd_background.plhs", p.finish());
}

}  // namespace content
