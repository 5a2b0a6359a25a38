/*
 * Builds the dump as one string, appended to piece by piece and never held as a document tree.
 * dumpState() writes the outer object from the director's clock, window size and running scene
 * plus the game-wide integers, then hands the scene to appendNode(), which calls itself for each
 * child. The small helpers above them write the punctuation by hand, so the order of the calls is
 * the order of the JSON. Nothing here changes the scene or the director.
 */
#include "platform/headless/StateDump.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "platform/shared/JsonText.h"

namespace headless {
namespace {

void appendPair(std::string& out, float a, float b) {
    out += '[';
    shared::appendJsonNumber(out, a);
    out += ',';
    shared::appendJsonNumber(out, b);
    out += ']';
}

void appendRect(std::string& out, const eng::Rect& r) {
    out += '[';
    shared::appendJsonNumber(out, r.origin.x);
    out += ',';
    shared::appendJsonNumber(out, r.origin.y);
    out += ',';
    shared::appendJsonNumber(out, r.size.width);
    out += ',';
    shared::appendJsonNumber(out, r.size.height);
    out += ']';
}

// Writes the comma before the key, so an object's first member has to be written by hand, as
// "type" and "t" are. The key is not escaped: pass plain literals only.
void appendKey(std::string& out, const char* key) {
    out += ",\"";
    out += key;
    out += "\":";
}

// A null pointer becomes JSON null, which keeps "has no such text" apart from an empty string,
// written as "".
void appendOptionalString(std::string& out, const std::string* s) {
    if (s)
        shared::appendJsonString(out, *s);
    else
        out += "null";
}

}  // namespace

void appendNode(std::string& out, const eng::Node& node) {
    out += "{\"type\":";
    shared::appendJsonString(out, node.typeName());
    appendKey(out, "name");
    shared::appendJsonString(out, node.name());

    // The file the node's picture (or, for a particle effect, its property list) came from.
    const std::string* file = nullptr;
    // Points at the node's own string without copying it. Any other kind of node leaves the
    // pointer null, so its "file" is null.
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(&node))
        file = &sprite->file();
    else if (auto* particles = dynamic_cast<const eng::ParticleSystem*>(&node))
        file = &particles->file();
    appendKey(out, "file");
    appendOptionalString(out, file);
    auto* label = dynamic_cast<const eng::Label*>(&node);
    appendKey(out, "text");
    appendOptionalString(out, label ? &label->text() : nullptr);

    appendKey(out, "x");
    shared::appendJsonNumber(out, node.position().x);
    appendKey(out, "y");
    shared::appendJsonNumber(out, node.position().y);
    appendKey(out, "anchor");
    appendPair(out, node.anchor().x, node.anchor().y);
    appendKey(out, "scaleX");
    shared::appendJsonNumber(out, node.scaleX());
    appendKey(out, "scaleY");
    shared::appendJsonNumber(out, node.scaleY());
    appendKey(out, "rotation");
    shared::appendJsonNumber(out, node.rotation());
    appendKey(out, "opacity");
    out += std::to_string(node.opacity());
    eng::Color3B c = node.color();
    appendKey(out, "color");
    out += '[' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ']';
    appendKey(out, "visible");
    out += node.visible() ? "true" : "false";
    appendKey(out, "flippedX");
    out += node.flippedX() ? "true" : "false";
    appendKey(out, "z");
    out += std::to_string(node.localZ());
    appendKey(out, "tag");
    out += std::to_string(node.tag());
    eng::Size size = node.contentSize();
    appendKey(out, "size");
    appendPair(out, size.width, size.height);
    appendKey(out, "box");
    appendRect(out, node.boundingBox());
    appendKey(out, "worldBox");
    // The node's own rectangle, from (0, 0) to its content size, taken through the node-to-world
    // transform. With size 100 x 50 and a transform that only shifts by (10, 20), this gives
    // [10,20,100,50].
    appendRect(out, node.nodeToWorld().applyRect({0, 0, size.width, size.height}));

    appendKey(out, "children");
    out += '[';
    // Commas go before every child but the first: no children give [], two give [A,B]. The
    // recursion goes as deep as the tree.
    bool first = true;
    for (const eng::Node* child : node.children()) {
        if (!first) out += ',';
        first = false;
        appendNode(out, *child);
    }
    out += "]}";
}

std::string dumpState() {
    eng::Director& d = eng::director();
    std::string out = "{\"t\":";
    out += shared::jsonTime(d.time());
    appendKey(out, "window");
    // The casts drop any fraction, so the window is written as whole numbers.
    out += '[' + std::to_string(static_cast<int>(d.winSize().width)) + ',' +
           std::to_string(static_cast<int>(d.winSize().height)) + ']';
    appendKey(out, "globals");
    out += "{\"Level_Index\":" + std::to_string(Level_Index) +
           ",\"DressUp_Index\":" + std::to_string(DressUp_Index) +
           ",\"Learn_Next_BG\":" + std::to_string(Learn_Next_BG) +
           ",\"Tool_Index\":" + std::to_string(Tool_Index) + ",\"NEXT\":" + std::to_string(NEXT) +
           '}';
    appendKey(out, "scene");
    // Before a scene runs, the dump is still a complete document, with "scene" null.
    if (const eng::Scene* scene = d.runningScene())
        appendNode(out, *scene);
    else
        out += "null";
    out += "}\n";
    return out;
}

}  // namespace headless
