// The content author's check: `zandrel --check-scene FILE` lists the tree a layout file yields.

#include <sstream>

#include "scene_fixture.h"
#include "scenes/scene_file_check.h"
#include "tests/support/game_process.h"
#include "tests/support/logged_path.h"
#include "tests/support/scratch_dir.h"

namespace scenetest {
namespace {

// Reads in binary, so the bytes reach the layout reader unchanged. A missing file gives an empty
// string and no error, so a wrong name shows up first in the caller's checks.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZD_TEST_DATA_DIR) + "/scenes/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the game's executable and collects its standard output (its errors go to a file beside).
CommandRun runZandrel(const std::vector<std::string>& arguments) {
    // Lives to the end of the function, because the game writes its output here and it is read
    // back below. The lines are copied out before the folder goes.
    const zdtest::ScratchDir scratch;
    CommandRun run;
    run.status = zdtest::runGame(arguments, scratch / "output.txt", scratch / "errors.txt");
    std::istringstream output(zdtest::readFile(scratch / "output.txt"));
    for (std::string line; std::getline(output, line);) run.lines.push_back(line);
    return run;
}

using SceneCheck = SceneTest;

TEST_F(SceneCheck, ListsEveryBuiltNodeInBuildOrder) {
    write("sample_screen.ccb", fixture("sample_screen.ccb"));
    const SceneFileCheck check = checkSceneFile("sample_screen.ccb");
    EXPECT_TRUE(check.rootBuilt);
    // Two spaces of indent stand for one level of the tree.
    EXPECT_EQ(check.treeLines, (std::vector<std::string>{
                                   "Layer",
                                   "  Sprite member=background",
                                   "  BitmapFontLabel member=titleLabel",
                                   "  Menu",
                                   "    ImageMenuItem member=btnBack selector=SampleLayer::touchBackButton:",
                                   "    ZDScreenButton member=btnSound selector=SampleLayer::touchSoundButton:",
                                   "  Node",
                                   "    Sprite",
                                   "    Sprite",
                               }));
    // The text after << is evaluated on failure alone, so front() is not called on an empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// An entry of an unknown kind has its own line; what hangs below it is built but never joins the
// tree, and the count leaves it out.
TEST_F(SceneCheck, AnUnknownKindIsListedWithWhatIsNotAddedBelowIt) {
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("Lable").add(layoutNode("Sprite").member("orphan").add(layoutNode("Node"))))
        .add(layoutNode("Node"));
    write("typo.ccb", layoutFile(root));
    const SceneFileCheck check = checkSceneFile("typo.ccb");
    EXPECT_TRUE(check.rootBuilt);
    EXPECT_EQ(check.treeLines, (std::vector<std::string>{"Layer", "  Lable unknown", "    Sprite member=orphan not added",
                                                         "      Node not added", "  Node"}));
    // The layer and its plain node. The other three of the five lines are the unknown entry and
    // the two nodes below it.
    EXPECT_EQ(check.nodesInTree, 2u);
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(SceneCheck, FileTextsInTheListingAreEscapedAndCut) {
    LayoutNode root = layoutNode("Layer");
    // The hex escape ends at "[", which is no hex digit, so the member's name holds one raw escape
    // byte.
    root.add(layoutNode("Sprite").member("logo\x1b[2J")).add(layoutNode("X" + std::string(500, 'y')));
    write("hostile.ccb", layoutFile(root));
    const SceneFileCheck check = checkSceneFile("hostile.ccb");
    ASSERT_EQ(check.treeLines.size(), 3u);
    // The byte comes out as four visible characters and cannot steer the terminal that shows the
    // listing.
    EXPECT_EQ(check.treeLines[1], "  Sprite member=logo\\x1b[2J");
    // 1 + 79 = 80 characters are kept of 501, and three dots mark the cut.
    EXPECT_EQ(check.treeLines[2], "  X" + std::string(79, 'y') + "... unknown");
    // The warning about the entry quotes it the same way.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "WARNING! Failed to add child=X" + std::string(79, 'y') + "... to node=Layer");
}

TEST_F(SceneCheck, TheCommandPrintsWarningsThenTheTreeAndItsCount) {
    LayoutNode root = layoutNode("Layer");
    // Two different troubles: a picture that is not there, whose sprite is built all the same, and
    // the kind "sprite", which is unknown because case counts.
    root.add(layoutNode("Sprite").set("spriteFile", str("gone.png")).member("logo")).add(layoutNode("sprite"));
    write("screen.ccb", layoutFile(root));
    const CommandRun run = runZandrel({"--check-scene", (dir_ / "screen.ccb").string()});
    EXPECT_EQ(run.status, 1);  // built, with warnings
    // Guards the end() - 4 below, which would be out of range on shorter output.
    ASSERT_GE(run.lines.size(), 4u);
    const std::vector<std::string> tail(run.lines.end() - 4, run.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Layer", "  Sprite member=logo", "  sprite unknown", "nodes: 2"}));
    const auto warning = std::find(run.lines.begin(), run.lines.end(), "WARNING! Failed to add child=sprite to node=Layer");
    // find() gives end() when nothing matches, and that index equals the size. This one check
    // therefore covers a missing warning as well as one printed among the last four lines: with 6
    // lines the index has to be below 2.
    EXPECT_LT(warning - run.lines.begin(), static_cast<long>(run.lines.size()) - 4);
    EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(),
                            [](const std::string& l) { return l.find("gone.png") != std::string::npos; }));
}

TEST_F(SceneCheck, TheCommandFailsWhenNoRootIsBuilt) {
    // The layer itself is a usual one; the two arguments after it are what get the file refused.
    write("old.ccb", layoutFile(layoutNode("Layer"), "ZandrelScene", integer(3)));
    const CommandRun newer = runZandrel({"--check-scene", (dir_ / "old.ccb").string()});
    EXPECT_EQ(newer.status, 2);
    ASSERT_FALSE(newer.lines.empty());
    // The count is printed even though no root was built.
    EXPECT_EQ(newer.lines.back(), "nodes: 0");

    write("noise.ccb", "not a layout at all");
    EXPECT_EQ(runZandrel({"--check-scene", (dir_ / "noise.ccb").string()}).status, 2);
}

// Exit statuses as a linter's: 0 clean, 1 built with warnings, 2 nothing read. A file that is not
// there, or not a file, gets the one line that says so.
TEST_F(SceneCheck, AMissingFileOrAFolderGetsOneLineAndStatusTwo) {
    // The second path is the scratch folder itself, which exists but cannot be read as a layout.
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {{dir_ / "absent.ccb", "no such file"}, {dir_, "not a file"}};
    for (const auto& c : cases) {
        const CommandRun run = runZandrel({"--check-scene", c.path.string()});
        EXPECT_EQ(run.status, 2) << c.path;
        // The whole output is compared: there is no tree and no count, unlike the refused layout
        // in the test above, which still ends with "nodes: 0".
        EXPECT_EQ(run.lines,
                  (std::vector<std::string>{"check-scene: cannot read " + zdtest::loggedPath(c.path) + ": " + c.reason}));
    }
    write("clean.ccb", layoutFile(layoutNode("Node")));
    const CommandRun clean = runZandrel({"--check-scene", (dir_ / "clean.ccb").string()});
    // A single node without children is enough for 0; warnings raise the status, not the size of
    // the tree.
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.lines, (std::vector<std::string>{"Node", "nodes: 1"}));
}

TEST_F(SceneCheck, ALabelDroppedForAnUnusableFontIsAWarning) {
    // The file exists, so it is its content that fails and not the search for it.
    write("broken.fnt", "this is no font");
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("BitmapFontLabel").set("fontFile", str("broken.fnt")).member("title"));
    write("label.ccb", layoutFile(root));
    const CommandRun run = runZandrel({"--check-scene", (dir_ / "label.ccb").string()});
    // 1 and not 2, because the root layer was still built without its label.
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
}

TEST_F(SceneCheck, PicturesAndFontsAreFoundInTheGamesResourcesToo) {
    // The layout sits in a folder of its own; its picture and font only in the resource folder.
    std::filesystem::create_directories(dir_ / "layouts");
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("Sprite").member("logo")).add(layoutNode("BitmapFontLabel").member("title"));
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the game opens it.
    std::ofstream(dir_ / "layouts" / "screen.ccb", std::ios::binary) << layoutFile(root);
    const std::vector<std::string> clean = {"Layer", "  Sprite member=logo", "  BitmapFontLabel member=title",
                                            "nodes: 3"};

    // The two runs differ just in the folder after --assets, so a difference in their output comes
    // from there.
    const CommandRun found =
        runZandrel({"--check-scene", (dir_ / "layouts" / "screen.ccb").string(), "--assets", dir_.string()});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.lines, clean);

    // Elsewhere the same names are missing, and said to be.
    const CommandRun elsewhere = runZandrel(
        {"--check-scene", (dir_ / "layouts" / "screen.ccb").string(), "--assets", (dir_ / "layouts").string()});
    EXPECT_NE(elsewhere.lines, clean);
    EXPECT_TRUE(std::any_of(elsewhere.lines.begin(), elsewhere.lines.end(),
                            [](const std::string& l) { return l.find("font.fnt") != std::string::npos; }));
}

TEST_F(SceneCheck, TheHundredNodeFixtureBuildsInFull) {
    write("hundred_nodes.ccb", fixture("hundred_nodes.ccb"));
    const SceneFileCheck check = checkSceneFile("hundred_nodes.ccb");
    EXPECT_TRUE(check.rootBuilt);
    // An unknown entry would have a line of its own too, so the number alone does not prove a full
    // build. The empty log does the rest, as such an entry is warned about.
    EXPECT_EQ(check.treeLines.size(), 100u);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace scenetest
