/*
 * Holds a caller's request back until a grown-up answers a question, and draws the menu's control
 * that asks for the parents' corner. open() stores the request, makes a GateChallenge, shows the
 * panel and switches the menu's listener off; taps then go through tapKey() to the challenge.
 * Passing, failing and closing all end in finish(), which hides the panel, switches the menu back
 * on and runs the request only on a pass. The panel is built once and filled with a new question
 * at each opening.
 */
#include "game/parents/ParentGate.h"

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/parents/CentredLayout.h"
#include "game/parents/ParentsLook.h"
#include "game/scene_base/HitAreas.h"
#include "game/scene_base/SceneSwitch.h"

namespace {

constexpr float kControlDesignX = 760;
constexpr float kControlLift = 36;  // x minScale, from the window's bottom edge
constexpr float kKeyPitch = 130;    // design units between key centres
constexpr float kDotPitch = 44;
// The name its files go by in the browser's lists of what each scene needs.
constexpr const char* kFilesPart = "ParentGate";

}  // namespace

using parents::GateChallenge;
using scene_base::hits;

ParentGate* ParentGate::create(eng::TouchListener* menuListener) {
    ParentGate* gate = scene_base::create<ParentGate>();
    // Set after init() has run, so nothing called from init() may use the listener.
    if (gate) gate->menuListener = menuListener;
    return gate;
}

ParentGate::~ParentGate() = default;

eng::Vec2 ParentGate::controlPosition(eng::Size window) {
    const scene_base::Layout l = scene_base::computeLayout(window);
    return {kControlDesignX * l.axisScale.x, kControlLift * l.minScale};
}

bool ParentGate::init() {
    if (!SceneShell::init()) return false;
    buildControl();
    return true;
}

void ParentGate::buildControl() {
    parentsButton = scene_base::addSprite(this, parents::kControlPicture, "parentsButton");
    parentsButton->setScale(minScale);
    parentsButton->setPosition(controlPosition(winSize));
}

// Built when the gate first opens, not with the menu: the menu's first frame does not wait for
// its two large pictures and its text, and they take no memory until a grown-up asks.
void ParentGate::buildGate() {
    using namespace parents;
    const CentredLayout at{winSize, minScale};
    // Everything hangs on this one node, so showing or hiding it does so for the whole gate.
    gatePanel = eng::Node::create();
    gatePanel->setName("gatePanel");
    gatePanel->setVisible(false);
    addChild(gatePanel, 1);

    gateDim = eng::Sprite::create(kDimPicture);
    gateDim->setName("gateDim");
    // Stretched by each axis on its own to follow the window's shape, while the card and keys keep
    // theirs with minScale.
    gateDim->setScaleX(axisScale.x);
    gateDim->setScaleY(axisScale.y);
    gateDim->setPosition(winSize.width / 2, winSize.height / 2);
    gatePanel->addChild(gateDim);

    gateCard = eng::Sprite::create(kCardPicture);
    gateCard->setName("gateCard");
    gateCard->setScale(minScale);
    gateCard->setPosition(at.at(568, 320));
    gatePanel->addChild(gateCard);

    gateTitle = addText(gatePanel, "gateTitle", "For grown-ups", 34, minScale, at.at(568, 500));
    gatePrompt = addText(gatePanel, "gatePrompt", "", 46, minScale, at.at(568, 445));

    for (int i = 0; i < GateChallenge::kAsked; ++i) {
        eng::Sprite* dot = eng::Sprite::create(kDotPicture);
        dot->setName("gateDots[" + std::to_string(i + 1) + "]");
        dot->setScale(minScale);
        dot->setPosition(at.at(568 + (i - 1) * kDotPitch, 392));
        gatePanel->addChild(dot);
        gateDots[i] = dot;
    }

    for (int k = 0; k < GateChallenge::kKeys; ++k) {
        // Two rows of five: key 7 is row 1, column 2, at x 568 and y 160.
        const int row = k / 5, column = k % 5;
        eng::Sprite* key = eng::Sprite::create(kKeyPicture);
        key->setName("gateKeys[" + std::to_string(k + 1) + "]");
        key->setScale(minScale);
        key->setPosition(at.at(568 + (column - 2) * kKeyPitch, 290 - row * kKeyPitch));
        gatePanel->addChild(key);
        gateKeys[k] = key;
        const eng::Size size = key->contentSize();
        // A child of the key, so it takes the key's scale and moves with its press; the digit is
        // filled in by showQuestion().
        gateKeyLabels[k] = addText(key, "", "", 64, 1.0f, {size.width / 2, size.height / 2});
    }

    gateClose = eng::Sprite::create(kClosePicture);
    gateClose->setName("gateClose");
    gateClose->setScale(minScale);
    gateClose->setPosition(at.at(910, 512));
    gatePanel->addChild(gateClose);
}

void ParentGate::open(const std::string& purposeName, std::function<void()> pass) {
    if (open_) return;
    if (!gatePanel) {
        // Where its files may still be arriving (the browser, just after the start), it opens
        // once they are here.
        if (!scene_base::whenFilesAtHand(kFilesPart,
                                         [this, purposeName, pass] { open(purposeName, pass); }))
            return;
        buildGate();
    }
    open_ = true;
    // The touch that opened the gate may still be on its way; until armed is set, onTouchesBegan()
    // ignores touches, so it can neither press a key nor close the card.
    armed = false;
    purpose = purposeName;
    onPass = std::move(pass);
    challenge = std::make_unique<GateChallenge>(eng::director().random());
    showQuestion();
    gatePanel->setVisible(true);
    scene_base::touchEnable(menuListener, false);
    eng::director().recorder().record("gateOpen", {{"for", purpose}});
    // Arms at the next action update, after the event that opened the gate was delivered.
    run(eng::CallFunc::create([this] { armed = open_; }));
}

void ParentGate::showQuestion() {
    gatePrompt->setText("Tap " + challenge->askedWords());
    for (int k = 0; k < GateChallenge::kKeys; ++k)
        gateKeyLabels[k]->setText(std::to_string(challenge->keyDigits()[k]));
    // The dots are kept between openings, so those lit by an earlier question are put out here.
    for (eng::Sprite* dot : gateDots) dot->setColor(parents::kOffTint);
}

// The padlock answers within 7 mm, grown where it reaches nothing else the menu draws (the
// pictures it lies on, such as the background, aside).
bool ParentGate::padlockAreaHits(eng::Vec2 point) const {
    if (!parentsButton->visible()) return false;
    scene_base::HitAreas areas;
    areas.add(parentsButton, scene_base::HitAreas::kAdultMillimetres);
    const eng::Rect padlock = scene_base::windowBox(parentsButton);
    const eng::Vec2 centre{padlock.minX() + padlock.size.width / 2,
                           padlock.minY() + padlock.size.height / 2};
    if (const eng::Node* scene = parent()) {
        for (const eng::Node* layer : scene->children()) {
            // This layer is left out, so the gate's own nodes never limit the padlock's area.
            if (layer == this) continue;
            for (const eng::Node* node : layer->children())
                if (!scene_base::windowBox(node).contains(centre)) areas.addObstacle(node);
        }
    }
    // The area is worked out only once the padlock and all obstacles are known.
    areas.layOut();
    return areas.hits(parentsButton, toWorldSpace(point));
}

void ParentGate::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (!scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (!open_) {
        // The picture itself is tested first; the grown area, laid out anew at each call, is
        // needed only when that misses.
        if (!hits(parentsButton, touchPoint) && !padlockAreaHits(touchPoint)) return;
        scene_base::pressPop(parentsButton, minScale, 0.9f, 1.0f);
        scene_base::callSound(parents::kMenuClick);
        open(parents::kCornerPurpose, [] { parents::openCorner(); });
        return;
    }
    if (!armed) return;
    // Keys come before the card they lie on. A tap on the card between the keys does nothing,
    // while one outside it closes the gate.
    for (int k = 0; k < GateChallenge::kKeys; ++k) {
        if (hits(gateKeys[k], touchPoint)) return tapKey(k);
    }
    if (hits(gateClose, touchPoint) || !hits(gateCard, touchPoint)) {
        scene_base::callSound(parents::kClick);
        finish(Result::Closed);
    }
}

void ParentGate::tapKey(int key) {
    scene_base::pressPop(gateKeys[key], minScale, 0.9f, 1.0f);
    scene_base::callSound(parents::kClick);
    // The key's place is turned into the digit it shows, since the challenge judges digits, not
    // places.
    switch (challenge->tap(challenge->keyDigits()[key])) {
        case GateChallenge::Step::Right:
            // progress() has already counted this tap: the first right digit makes it 1 and lights
            // dot 0.
            gateDots[challenge->progress() - 1]->setColor(parents::kOnTint);
            break;
        case GateChallenge::Step::Passed:
            finish(Result::Passed);
            break;
        case GateChallenge::Step::Failed:
            finish(Result::Failed);
            break;
    }
}

void ParentGate::finish(Result result) {
    // In the order of Result, whose value is the index here; a change to one needs the same change
    // to the other.
    static constexpr const char* kResults[] = {"passed", "failed", "closed"};
    open_ = false;
    armed = false;
    gatePanel->setVisible(false);
    scene_base::touchEnable(menuListener, true);
    eng::director().recorder().record(
        "gateResult", {{"for", purpose}, {"result", kResults[static_cast<int>(result)]}});
    // The request is moved out and the member cleared before it runs, so it may open the gate
    // again and store a new one. After a failure or a close it is simply dropped.
    std::function<void()> pass = std::move(onPass);
    onPass = nullptr;
    // Comes last, when the gate is already shut and the menu is listening again: the request may
    // change the scene, and no member is used after it.
    if (result == Result::Passed && pass) pass();
}
