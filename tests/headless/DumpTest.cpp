// The dump document: its keys, and each node's boxes under rotation, per-axis scale and
// anchor, with children in draw order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "headless/TestApp.h"
#include "platform/headless/Runner.h"
#include "support/HeadlessTest.h"

namespace {

using nlohmann::json;

// Launches a small app in this process with a tree of nodes whose every expected number can be
// worked out by hand, then checks the JSON dump of it. SetUp builds the tree, runs three frames
// and parses the dump into doc, a snapshot that the tests read by node name. The tests cover the
// set of keys, the plain fields, the boxes after anchor, scale and rotation, and the order of
// children. The last one goes on with the same runner, so its clock and frame count continue from
// SetUp.
std::vector<std::string> keysOf(const json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A box is x, y, width, height. The size check is fatal so that a short array is not indexed past
// its end, and the tolerance absorbs float rounding from the rotation.
void expectBox(const json& box, float x, float y, float w, float h) {
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[0].get<double>(), x, 1e-3);
    EXPECT_NEAR(box[1].get<double>(), y, 1e-3);
    EXPECT_NEAR(box[2].get<double>(), w, 1e-3);
    EXPECT_NEAR(box[3].get<double>(), h, 1e-3);
}

// Anchor and position keep the engine's defaults; the expected box of "inner", starting at (0, 0),
// depends on that.
eng::Node* sizedNode(const char* name, eng::Size size, int tag = -1) {
    eng::Node* n = eng::Node::create();
    n->setName(name);
    n->setContentSize(size);
    n->setTag(tag);
    return n;
}

class Dump : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the launch and the wait below, because the dump taken after them has
        // to show these nodes.
        app.build = [](eng::Layer& layer) {
            layer.setName("layer");
            // A 40x20 box, centred on (100, 200), scaled (2, 3), turned 90 degrees clockwise.
            eng::Node* box = sizedNode("box", {40, 20}, 7);
            box->setAnchor({0.5f, 0.5f});
            box->setPosition(100, 200);
            // Unequal scales reveal the order of the steps: 40x20 scaled is 80x60, then turned
            // 60x80. Turning first would give 20x40, then 40x120.
            box->setScaleX(2);
            box->setScaleY(3);
            box->setRotation(90);
            box->setOpacity(128);
            box->setColor({1, 2, 3});
            box->setFlippedX(true);
            // Added first but with the highest z, so it must come last in the dump.
            layer.addChild(box, 3);
            // Its 10x10 child at the box's own origin.
            box->addChild(sizedNode("inner", {10, 10}));
            // Siblings added out of draw order.
            layer.addChild(sizedNode("late", {1, 1}), 1);
            layer.addChild(sizedNode("under", {1, 1}), -2);
            // Same z as "late" and added after it, so despite its name it must follow "late":
            // equal z keeps the order of adding.
            layer.addChild(sizedNode("first", {1, 1}), 1);
            // There is no such file, so the sprite shows the 64x64 placeholder while the dump
            // still gives the requested name.
            eng::Sprite* missing = eng::Sprite::create("NoSuch.png");
            missing->setName("missing");
            // Hidden nodes must still be listed in the dump.
            missing->setVisible(false);
            layer.addChild(missing);
            // The quotes in the text check that the dump escapes strings.
            eng::Label* label = eng::Label::create("Say \"A\"", "Arial Bold.ttf", 30);
            label->setName("label");
            // Neither value survives careless printing: 1e-7 with six decimals would come out as
            // 0.
            label->setPosition(0.1f, 1e-7f);
            layer.addChild(label);
        };
        headless::Options o;
        o.quiet = true;
        o.width = 1024;
        o.height = 768;
        runner = std::make_unique<headless::Runner>(o);
        ASSERT_TRUE(runner->launch(app));
        // 0.05 s is three frames at 60 per second.
        runner->wait(0.05);
        doc = json::parse(runner->dumpJson());
    }
    // The reference points into doc and holds only while doc is unchanged.
    const json& node(std::string_view name) {
        const json* n = headless_test::findNode(doc["scene"], name);
        EXPECT_NE(n, nullptr) << name;
        // Static, so the reference returned after a failed lookup outlives the call.
        static const json none = json::object();
        return n ? *n : none;
    }

    headless_test::TestApp app;
    // Declared after app and therefore destroyed before it, so the app passed to launch outlives
    // the runner.
    std::unique_ptr<headless::Runner> runner;
    json doc;
};

TEST_F(Dump, DocumentAndNodeKeys) {
    EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"globals", "scene", "t", "window"}));
    EXPECT_NEAR(doc["t"].get<double>(), 0.05, 1e-9);
    EXPECT_EQ(doc["window"], json::array({1024, 768}));
    // Compared with the live variables, since the game runs in this same process; their values may
    // change without breaking the test.
    EXPECT_EQ(doc["globals"], json({{"Level_Index", Level_Index},
                                    {"DressUp_Index", DressUp_Index},
                                    {"Learn_Next_BG", Learn_Next_BG},
                                    {"Tool_Index", Tool_Index},
                                    {"NEXT", NEXT}}));
    // Must stay in sorted order to match keysOf. Every node type checked here has the same keys;
    // those that do not apply, such as text on a sprite, are present as null.
    const std::vector<std::string> nodeKeys = {
        "anchor",  "box",      "children", "color",  "file", "flippedX", "name",
        "opacity", "rotation", "scaleX",   "scaleY", "size", "tag",      "text",
        "type",    "visible",  "worldBox", "x",      "y",    "z"};
    const json& scene = doc["scene"];
    EXPECT_EQ(scene["type"], "Scene");
    EXPECT_EQ(keysOf(scene), nodeKeys);
    for (const char* name : {"layer", "box", "inner", "missing", "label"})
        EXPECT_EQ(keysOf(node(name)), nodeKeys) << name;
    // The build callback sees an eng::Layer, but the dump names the object's actual class.
    EXPECT_EQ(scene["children"][0]["type"], "RecordingLayer");
}

TEST_F(Dump, NodeFieldsAsSet) {
    const json& box = node("box");
    EXPECT_EQ(box["type"], "Node");
    EXPECT_EQ(box["file"], nullptr);
    EXPECT_EQ(box["text"], nullptr);
    EXPECT_EQ(box["x"], 100);
    EXPECT_EQ(box["y"], 200);
    EXPECT_EQ(box["anchor"], json::array({0.5, 0.5}));
    EXPECT_EQ(box["scaleX"], 2);
    EXPECT_EQ(box["scaleY"], 3);
    EXPECT_EQ(box["rotation"], 90);
    EXPECT_EQ(box["opacity"], 128);
    EXPECT_EQ(box["color"], json::array({1, 2, 3}));
    EXPECT_EQ(box["visible"], true);
    EXPECT_EQ(box["flippedX"], true);
    EXPECT_EQ(box["z"], 3);
    EXPECT_EQ(box["tag"], 7);
    EXPECT_EQ(box["size"], json::array({40, 20}));

    const json& missing = node("missing");
    EXPECT_EQ(missing["type"], "Sprite");
    EXPECT_EQ(missing["file"], "NoSuch.png");
    EXPECT_EQ(missing["size"], json::array({64, 64})) << "the placeholder's size";
    EXPECT_EQ(missing["visible"], false);

    const json& label = node("label");
    EXPECT_EQ(label["type"], "Label");
    EXPECT_EQ(label["text"], "Say \"A\"");
    EXPECT_EQ(label["file"], nullptr);
    // Floats parse back to the very same float.
    EXPECT_EQ(label["x"].get<float>(), 0.1f);
    EXPECT_EQ(label["y"].get<float>(), 1e-7f);
}

TEST_F(Dump, BoxesUnderRotationScaleAndAnchor) {
    // (0,0)-(40,20) less the anchor: x -20..20, y -10..10; scaled: x -40..40, y -30..30;
    // turned clockwise (x, y) -> (y, -x): x -30..30, y -40..40; moved to (100, 200).
    expectBox(node("box")["box"], 70, 160, 60, 80);
    // "box" is in the parent's space and "worldBox" in the scene's. The layer neither moves nor
    // scales its children, so the two agree here.
    expectBox(node("box")["worldBox"], 70, 160, 60, 80);
    // The child's (0,0)-(10,10) in the box's space: x -20..-10, y -10..0; scaled:
    // x -40..-20, y -30..0; turned: x -30..0, y 20..40; moved: (70, 220) to (100, 240).
    expectBox(node("inner")["box"], 0, 0, 10, 10);
    // The parent's transform shows only in the world box: 10x10 scaled is 20x30, and turned 30x20.
    expectBox(node("inner")["worldBox"], 70, 220, 30, 20);
    expectBox(node("layer")["worldBox"], 0, 0, 1024, 768);
    expectBox(node("layer")["box"], 0, 0, 1024, 768);
    // The helper that maps a node-space point to view pixels through the world box.
    eng::Vec2 v = headless_test::viewPointIn(node("layer"), 768, 0.25f, 0.5f);
    // A quarter of the width 1024 is 256 and half of the height 768 is 384.
    EXPECT_EQ(v, eng::Vec2(256, 384));
}

TEST_F(Dump, ChildrenInDrawOrder) {
    std::vector<std::string> names;
    for (const json& c : node("layer")["children"]) names.push_back(c["name"]);
    // The z values run -2, 0, 0, 1, 1, 3; "missing" and "label" were added without one and count
    // as 0.
    EXPECT_EQ(names,
              (std::vector<std::string>{"under", "missing", "label", "late", "first", "box"}));
}

TEST_F(Dump, DumpCommandWritesTheFileOrFails) {
    // The process id keeps test processes running at the same time from sharing the file.
    auto file = std::filesystem::temp_directory_path() /
                ("abc-dump-test-" + std::to_string(::getpid()) + ".json");
    headless::ParseResult script = headless::parseScript("wait 0.1\ndump " + file.string());
    ASSERT_EQ(script.error, "");
    ASSERT_TRUE(runner->run(script.commands));
    std::ifstream in(file);
    json written = json::parse(in);
    // The 0.05 s from SetUp plus the script's 0.1 s.
    EXPECT_NEAR(written["t"].get<double>(), 0.15, 1e-9);
    EXPECT_NE(headless_test::findNode(written["scene"], "box"), nullptr);
    std::filesystem::remove(file);

    script = headless::parseScript("wait 0.1\n\ndump /no/such/folder/d.json\nwait 1");
    std::string error;
    // The director's count goes on from earlier frames, so only the difference is checked.
    uint64_t before = eng::director().frames();
    EXPECT_FALSE(runner->run(script.commands, &error));
    EXPECT_EQ(error, "line 3: cannot write dump file /no/such/folder/d.json");
    // The first wait of 0.1 s is 6 frames; the last wait would have added 60 more.
    EXPECT_EQ(eng::director().frames(), before + 6) << "the commands after it do not run";
}

}  // namespace
