// Scene setup of the tracing mode: every node of the scene, in creation order, the parts'
// wiring, the letter placement and the bound callbacks.
#include "game/tracing/TracingScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/host/InterfaceJNI.h"
#include "game/tracing/Palette.h"
#include "game/tracing/TraceLayout.h"

namespace {

constexpr const char* kCheckpointPicture = "Nail_brush_partDummy.png";
constexpr eng::Color3B kRed{255, 0, 0};
constexpr int kCheckpointZ = 10000;
constexpr int kBrushZ = 1000;
constexpr float kBirdFrameSeconds = 0.3f;
constexpr const char* kPaletteMarkPicture = "Color_Ring.png";

// "member[k]", the way the dump names the elements of an array member (counted from 1).
std::string element(const char* member, int k) {
    return std::string(member) + "[" + std::to_string(k) + "]";
}

eng::Sprite* namedSprite(const char* file, const std::string& name) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setName(name);
    return sprite;
}

}  // namespace

Learn_Part2_Trace* Learn_Part2_Trace::create() {
    return scene_base::create<Learn_Part2_Trace>();
}

Learn_Part2_Trace::Learn_Part2_Trace() = default;

// The brush's stamp set releases the stamps it holds as the brush goes, before the layer.
Learn_Part2_Trace::~Learn_Part2_Trace() = default;

bool Learn_Part2_Trace::init() {
    if (!SceneShell::init()) return false;
    alertShown = 0;
    tracingStarted = 0;
    selectedColour = 1;
    // The set the child used last; within it, a letter or page from another set starts over.
    tracingSet = letters::symbolSetFrom(stored::tracingSet());
    if (tracingSet != letters::SymbolSet::Capitals) {
        if (!symbol()) Tool_Index = 1;
        if (NEXT < 1 || NEXT > letters::pageCount(tracingSet))
            NEXT = letters::pageOfSymbol(tracingSet, Tool_Index);
    }
    wireParts();

    buildBackground();
    buildBoard();
    buildStand();
    buildCheckpointsAndPalette();
    CallNextLevel();
    buildButtons();
    SoundCheck();

    letterStand.hangForSwing();
    TextStandRotation();
    ShowTextStand();

    buildSymbolSetTabs();

    InterfaceJNI::BannerShow_Header();
    return true;
}

tracing::SceneCalls Learn_Part2_Trace::calls() {
    tracing::SceneCalls c;
    c.sound = [this](const char* file) { CallSound(file); };
    c.particle = [this](float x, float y, const char* file) { CallPartical(x, y, file); };
    c.touchEnable = [this](bool enabled) { TouchEnable(enabled); };
    return c;
}

void Learn_Part2_Trace::wireParts() {
    // The tick sounds unless the card has opened in the meantime.
    reachTick.attach(this, [this] {
        if (alertShown == 0) CallSound(tracing::ReachTick::kSound);
    });
    checkpointChain.addListener(&reachTick);

    tracing::CompletionCard::Setup card;
    card.layer = this;
    card.winSize = winSize;
    card.axisScale = axisScale;
    card.minScale = minScale;
    card.place = [this](float x, float y) { return GetPositionMinLetter(x, y); };
    card.calls = calls();
    card.openWriteBoard = [this] { openWriteBoard(); };
    completionCard.attach(std::move(card));
}

eng::Vec2 Learn_Part2_Trace::GetPositionMinLetter(float x, float y) const {
    scene_base::Layout layout;
    layout.axisScale = axisScale;
    layout.minScale = minScale;
    layout.meanScale = meanScale;
    return tracing::letterPlacement(winSize, layout, x, y);
}

void Learn_Part2_Trace::buildBackground() {
    playBackground = namedSprite("PlayArea_BG.jpg", "playBackground");
    playBackground->setPosition(winSize.width / 2, winSize.height / 2);
    playBackground->setScaleX(axisScale.x);
    playBackground->setScaleY(axisScale.y);
    addChild(playBackground, 0);

    const char* birdFiles[kBirdCount] = {"Bird1_1.png", "Bird3_1.png", "Bird4_1.png"};
    const eng::Vec2 birdPlaces[kBirdCount] = {{-200, 600}, {890, 285}, {785, 285}};
    for (int i = 0; i < kBirdCount; ++i) {
        eng::Sprite* bird = namedSprite(birdFiles[i], element("birdSprites", i + 1));
        bird->setPosition(placed(birdPlaces[i].x, birdPlaces[i].y));
        bird->setScale(minScale);
        addChild(bird, 0);
        birdSprites[i] = bird;
    }
    // Bird 2 flaps without a pause; bird 3 rests 0.8 s between its cycles.
    const std::vector<std::string> flapA = {"Bird3_1.png", "Bird3.png",   "Bird3_1.png",
                                            "Bird3.png",   "Bird3_1.png", "Bird3.png",
                                            "Bird3_2.png", "Bird3_1.png", "Bird3_1.png"};
    const std::vector<std::string> flapB = {"Bird4.png",   "Bird4_2.png", "Bird4.png",
                                            "Bird4_2.png", "Bird4.png",   "Bird4_2.png",
                                            "Bird4_1.png", "Bird4.png",   "Bird4.png"};
    birdSprites[1]->run(eng::RepeatForever::create(eng::Animate::create(flapA, kBirdFrameSeconds)));
    birdSprites[2]->run(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.8f), eng::Animate::create(flapB, kBirdFrameSeconds)})));
}

void Learn_Part2_Trace::buildBoard() {
    traceBoard = namedSprite("Trace_BG.png", "traceBoard");
    traceBoard->setPosition(GetPositionMinLetter(435, 315));
    // The factor is applied in double precision and stored as a float.
    traceBoard->setScale(static_cast<float>(0.95 * minScale));
    traceBoard->setOpacity(255);
    traceBoard->setColor(kBoardGrey);
    // The stamps (z 1) only ever grow until they are wiped: the board keeps their drawing.
    traceBoard->retainDrawnChildren(1);
    addChild(traceBoard, 0);

    paintArea = namedSprite("Candy_Main_Dummy.png", "paintArea");
    paintArea->setPosition(351, 243);
    paintArea->setScale(0.8f);
    paintArea->setOpacity(120);
    paintArea->setColor(kRed);
    traceBoard->addChild(paintArea, -1);

    letterDots = namedSprite(letters::dottedPicture(1).c_str(), "letterDots");
    letterDots->setPosition(351, 243);
    traceBoard->addChild(letterDots, 2);

    letterTrace = namedSprite(letters::tracePicture(1).c_str(), "letterTrace");
    letterTrace->setPosition(351, 246);
    traceBoard->addChild(letterTrace, 2);

    letterShadow = namedSprite(letters::shadowPicture(1).c_str(), "letterShadow");
    letterShadow->setPosition(351, 246);
    traceBoard->addChild(letterShadow, 20);

    playAreaBoardLower = namedSprite("PlayArea_Board1.png", "playAreaBoardLower");
    playAreaBoardLower->setPosition(351, -130);
    traceBoard->addChild(playAreaBoardLower, 2);

    playAreaBoard = namedSprite("PlayArea_Board.png", "playAreaBoard");
    playAreaBoard->setPosition(351, 230);
    traceBoard->addChild(playAreaBoard, 2);
}

void Learn_Part2_Trace::buildStand() {
    letterStand.build(traceBoard, tracingSet);
}

void Learn_Part2_Trace::buildCheckpointsAndPalette() {
    // Far off the right edge; CallNextLevel parks them again at once.
    const eng::Vec2 offBoard = GetPositionMinLetter(5000, 320);
    for (int k = 1; k <= kCheckpointCount; ++k) {
        eng::Sprite* c = namedSprite(kCheckpointPicture, element("checkpointSprites", k));
        c->setPosition(offBoard);
        c->setScale(k == kCheckpointCount ? 1.0f : 2.0f);
        if (k == kCheckpointCount)
            addChild(c, kCheckpointZ);  // the last one lives on the layer, never on the board
        else
            traceBoard->addChild(c, kCheckpointZ);
        checkpointSprites[k - 1] = c;
    }

    const eng::Vec2 swatchPlaces[kPaletteCount] = {
        {925, 505},  {925, 395},  {925, 285},  {925, 175},  {925, 65},
        {1035, 505}, {1035, 395}, {1035, 285}, {1035, 175}, {1035, 65}};
    for (int i = 1; i <= kPaletteCount; ++i) {
        eng::Sprite* swatch =
            namedSprite(tracing::paletteColour(i)->swatch, element("paletteSprites", i));
        swatch->setPosition(placed(swatchPlaces[i - 1].x, swatchPlaces[i - 1].y));
        swatch->setScale(minScale);
        addChild(swatch, 0);
        paletteSprites[i - 1] = swatch;
    }
    // A ring drawn over the swatch in use, wider than the pot so the pot shows inside it.
    paletteMark = namedSprite(kPaletteMarkPicture, "paletteMark");
    paletteMark->setScale(minScale);
    addChild(paletteMark, 0);
    markSelectedSwatch();

    brush.build(traceBoard, paintArea, kBrushZ);
}

void Learn_Part2_Trace::buildButtons() {
    backButton = namedSprite("BT_Back.png", "backButton");
    backButton->setPosition(placed(43, 372));
    backButton->setScale(minScale);
    addChild(backButton, 0);

    addMusicButton(placed(43, 267));
}

// --- bound callbacks -------------------------------------------------------------------------

void Learn_Part2_Trace::CallPartical(float x, float y, const char* file) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create(file);
    lastParticle = effect;  // the previous effect is left to finish on its own
    effect->setVisible(true);
    addChild(effect, 5001);
    effect->setPosition(x, y);
    effect->setScale(minScale);
    effect->run(eng::Sequence::create({
        eng::DelayTime::create(3.0f),
        eng::CallFunc::create([this, effect] {
            if (lastParticle == effect) lastParticle = nullptr;
        }),
        eng::RemoveSelf::create(),
    }));
}
