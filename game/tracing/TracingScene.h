#pragma once
// The tracing mode's scene: a board with one capital letter as a dotted guide, an invisible
// brush that follows the finger through the letter's checkpoints and leaves coloured stamps,
// a ten-colour palette, a letter stand with page arrows, and the completion card. Tabs beside
// the stand switch the board to the lower-case letters or the digits (letters/Symbols.h).
//
// The operations are split by concern over the files of game/tracing/: scene setup
// (TracingScene.cpp), placement (TraceLayout.cpp), letter layout (LetterSetup.cpp), the
// touch handlers (StrokeTracking.cpp), completion and fill (Completion.cpp), buttons and
// palette (Controls.cpp), the stand (LetterStand.cpp) and the card (CompletionCard.cpp).
// The rules that need no scene live in units of their own, which these files coordinate: the
// letter catalogue (game/letters), the checkpoint chain (CheckpointChain), the stamps
// (StampSet), careful tracing (CarefulTrace) and the stroke demonstration (StrokeDemo).
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/HitAreas.h"
#include "game/scene_base/SceneShell.h"
#include "game/tracing/CarefulTrace.h"
#include "game/tracing/CheckpointChain.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"
#include "game/tracing/StampSet.h"
#include "game/tracing/StartArrow.h"
#include "game/tracing/StartTarget.h"
#include "game/tracing/StrokeDemo.h"
#include "game/writing/WriteBoard.h"

// The layout fields, touchListener, touchPoint, musicButton and the bound callbacks
// TouchEnable, CallSound and SoundCheck are the shell's (scene_base/SceneShell.h).
class Learn_Part2_Trace : public scene_base::SceneShell {
public:
    static constexpr int kBirdCount = 3;
    static constexpr int kTileCount = letters::kTilesPerPage;
    static constexpr int kCheckpointCount = tracing::kCheckpointCount;
    static constexpr int kPaletteCount = tracing::kPaletteCount;

    static Learn_Part2_Trace* create();
    // Releases the stamps still held; the scene graph releases every other node.
    ~Learn_Part2_Trace() override;
    const char* typeName() const override { return "Learn_Part2_Trace"; }

    // Builds every node, lays out the letter Tool_Index and the stand, and asks the host for
    // the top banner. False only when the engine layer fails to initialise.
    bool init() override;

    // Only the first touch of an event is used; an empty touch list is ignored.
    // Began: records the point (layer and board space) and routes it to the card's buttons
    // while the card is open, else to TouchOnSprite.
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;
    // Moved: drags the brush, reaches the due checkpoint, paints a stamp over the paint area.
    void onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent* event) override;
    // Ended: parks the brush.
    void onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent* event) override;

    // Lays out letter Tool_Index: wipes the stamps, resets and parks the checkpoints, loads the
    // letter's pictures and checkpoints, lays out the stand and re-arms the completion check.
    void CallNextLevel();
    // The completion check and stroke hint, every 0.58 s while a letter is on the board.
    void CallEnded();
    // Stops the check, fills the letter with the selected colour, cheers, opens the card.
    void FillColortoAll();
    // Opens the completion card for Tool_Index.
    void AlertScreen();
    // The scene's hit test for a touch that began while the card is closed.
    void TouchOnSprite();
    // Lays out the stand page NEXT.
    void ShowTextStand();
    // Starts the swing of tile standSwingStep and queues the next tile 0.15 s later.
    void TextStandRotation();

    // Bound callback of the action sequences (the shell has the others).
    void CallPartical(float x, float y, const char* file);

    // The area in window pixels that answers a touch for `control` now (its picture's box,
    // grown to a finger's size where there is room); an empty box for a node that is no
    // control or is hidden.
    eng::Rect controlArea(const eng::Node* control);

    // The letter placement rule for design point (x, y) (see TraceLayout.h).
    eng::Vec2 GetPositionMinLetter(float x, float y) const;

    // The stand's stars of the running tracing scene, if one runs, shown again from the stored
    // counts: another window or tab has saved its progress.
    static void showStoredProgress();

private:
    friend Learn_Part2_Trace* scene_base::create<Learn_Part2_Trace>();
    Learn_Part2_Trace();

    // Shared by the scene's files.
    static constexpr const char* kFont = scene_base::kFont;
    static constexpr eng::Color3B kBoardGrey{53, 51, 54};
    // Where the brush waits between touches, overlapping nothing.
    static constexpr eng::Vec2 kBrushPark{10000, 10000};
    static constexpr const char* kCheckTimer = "CallEnded";
    // A checkpoint's state is its opacity, compared exactly.
    static constexpr uint8_t kWaiting = tracing::CheckpointChain::kWaiting;
    static constexpr uint8_t kDue = tracing::CheckpointChain::kDue;
    static constexpr uint8_t kReached = tracing::CheckpointChain::kReached;

    // Design point at (x * ax, y * ay).
    eng::Vec2 placed(float x, float y) const;
    // Counted from 1, as the dump names the array elements (checkpointSprites[1] to [18],
    // standTiles[1] to [6]).
    eng::Sprite* checkpoint(int k) const { return checkpointSprites[k - 1]; }
    eng::Sprite* tile(int k) const { return standTiles[k - 1]; }
    eng::Label* tileLabel(int k) const { return standLabels[k - 1]; }

    // Scene setup pieces (TracingScene.cpp).
    void buildBackground();
    void buildBoard();
    void buildStand();
    void buildCheckpointsAndPalette();
    void buildButtons();

    // Stroke tracking pieces (StrokeTracking.cpp).
    // Longest stretch the brush covers between two looks at the checkpoints and the paint.
    static constexpr float kBrushStep = 12;
    // Most steps one move is walked in: a jump across the board's diagonal (855 units) still
    // gets steps of at most kBrushStep; a longer one gets fewer, longer steps.
    static constexpr int kMaxBrushSteps = 72;
    bool startsTrace(eng::Vec2 boardPoint) const;
    // Checkpoint 1 shakes briefly to show where a trace begins.
    void wiggleStart();
    // Ends a wiggle still running (or cut short, as reaching a checkpoint of X does) and turns
    // checkpoint 1 straight again.
    void stopStartWiggle();
    // Walks the brush along the segment from `from` to `to` in steps of at most kBrushStep,
    // ending exactly on `to`, with one brush step at each point.
    void moveBrushAlong(eng::Vec2 from, eng::Vec2 to);
    // The brush at one point: moved there, then the checkpoint step, then the stamp step.
    void brushStep(eng::Vec2 boardPoint);
    // The checkpoint step: the lowest-numbered due checkpoint the brush touches is reached.
    void reachCheckpoints();
    void paintStamp(eng::Vec2 boardPoint);

    // Completion pieces (Completion.cpp).
    bool letterComplete(int letter) const;
    int strokeHint(int letter) const;
    void cancelPendingFill();
    void playCelebration();

    // Completion card (CompletionCard.cpp): outlines a label too pale for the card.
    void outlinePaleLabels();
    // Letter n's card voices: the letter at 0.8 s, "for" at 1.5 s, the object's name at 2.0 s,
    // after which the card's buttons answer.
    void sayLetterAndObject(int n);
    // The "watch me" demonstration (StrokeGuide.cpp): queued when a letter is laid out,
    // replayed after a rest of the finger, stopped by any touch on the board.
    void restartStrokeDemo();
    void noteBoardTouch(eng::Vec2 boardPoint);
    void noteBoardLift();
    void tickStrokeDemo(float dt);
    // The lowest checkpoint of the chain that is due, or 0.
    int dueCheckpoint() const;
    // Cues for a child who went astray (GentleCues.cpp): the demonstration along `route` (the
    // due stroke when empty) at the next tick, playing on through the rest of this touch.
    void showWayNow(tracing::DemoRoute route);
    // After a brush step of careful tracing: the finger, on the letter before it, left it.
    void noteCarefulStep(bool wasOnLetter);
    // The finger lifted: after a dropped stroke the demonstration shows the way on.
    void noteCarefulLift();
    // Careful tracing, and the finger off the letter: the stamps are pale.
    bool paintsPale() const;

    // Progress (TracedProgress.cpp): a tick when a checkpoint has been reached, the count of
    // a finished letter, the stars of a stand page, the whole alphabet's celebration.
    void tickReachedCheckpoints();
    void recordTracedLetter();
    void markTracedTiles(int page);
    void playWholeAlphabetCelebration();

    // Controls (Controls.cpp): the card's buttons, tested in the card's space.
    void TouchOnAlert(eng::Vec2 glPoint);
    // Puts the palette's mark on the swatch of selectedColour (hidden for any other value).
    void markSelectedSwatch();
    // Every control's area for this touch, grown to a finger's size (scene_base/HitAreas.h).
    void layOutControlAreas();
    // Whether a touch at `point` (in the control's parent's space) reaches the control: its
    // picture (only while visible, when `visibleOnly`) or its grown area.
    bool answers(const eng::Sprite* control, eng::Vec2 point, bool visibleOnly) const;
    bool touchStandArrows();
    bool touchStandTiles();

    // Stand (LetterStand.cpp): the page flip of the arrows, arriving by `forward` or back.
    void flipStandPage(int page, bool forward);
    void placeStandTiles(int page);

    // Symbol sets (SymbolSetTabs.cpp): the set in use, read from "TracingSet" when the scene
    // opens; Tool_Index and NEXT count within it. symbol() is the id of Tool_Index in it (for
    // the capitals, Tool_Index itself).
    int symbol() const;
    void buildSymbolSetTabs();
    void markSymbolSetTabs();
    bool touchSymbolSetTabs();
    void chooseSymbolSet(letters::SymbolSet set);
    // The card of a lower-case letter or a digit (SymbolCard.cpp), once the card's frame and
    // buttons are up: a small letter says its letter, "for" and its object like its capital;
    // a digit shows its numeral, its word and that many objects popping in while a voice
    // counts them, then says the number.
    void showSymbolCard(int n);
    void showDigitCard(int digit);
    letters::SymbolSet tracingSet = letters::SymbolSet::Capitals;
    static constexpr int kMaxCounted = 9;
    eng::Sprite* symbolSetTabs[letters::kSymbolSetCount] = {};
    eng::Label* symbolSetTabLabels[letters::kSymbolSetCount] = {};
    eng::Sprite* countedObjects[kMaxCounted] = {};

    // Nodes, owned by the scene graph.
    eng::Sprite* playBackground = nullptr;
    eng::Sprite* birdSprites[kBirdCount] = {};
    eng::Sprite* traceBoard = nullptr;
    eng::Sprite* paintArea = nullptr;
    eng::Sprite* letterDots = nullptr;
    eng::Sprite* letterTrace = nullptr;
    eng::Sprite* letterShadow = nullptr;
    eng::Sprite* playAreaBoard = nullptr;
    eng::Sprite* playAreaBoardLower = nullptr;
    eng::Sprite* standTiles[kTileCount] = {};
    eng::Label* standLabels[kTileCount] = {};
    eng::Sprite* standPrevArrow = nullptr;
    eng::Sprite* standNextArrow = nullptr;
    eng::Sprite* checkpointSprites[kCheckpointCount] = {};
    // The rules of the chain, over checkpointSprites.
    tracing::CheckpointChain checkpointChain{checkpointSprites};
    eng::Sprite* paletteSprites[kPaletteCount] = {};
    // The ring around the swatch of the colour in use.
    eng::Sprite* paletteMark = nullptr;
    eng::Sprite* brushSprite = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::Sprite* alertBackdrop = nullptr;
    eng::Sprite* alertCard = nullptr;
    eng::Label* alertLetterLabel = nullptr;
    eng::Label* alertForLabel = nullptr;
    eng::Sprite* alertObject = nullptr;
    eng::Sprite* alertHomeButton = nullptr;
    eng::Sprite* alertReplayButton = nullptr;
    eng::Sprite* alertNextButton = nullptr;

    // The effect CallPartical started last; cleared when that effect removes itself, and never
    // dereferenced.
    eng::ParticleSystem* lastParticle = nullptr;

    // State.
    eng::Vec2 boardTouchPoint;
    int32_t selectedColour = 0;
    int32_t alertShown = 0;
    int32_t tracingStarted = 0;
    int32_t standSwingStep = 0;
    int32_t stampCount = 0;
    eng::RefVector<eng::Sprite> stampSprites;
    // Adding and wiping the stamps, over stampSprites and stampCount.
    tracing::StampSet stampSet{stampSprites, stampCount};
    // The delayed call of FillColortoAll queued by a completing check, so that laying out
    // another letter in the meantime can cancel it.
    eng::RefPtr<eng::Action> pendingFill;
    // The brush's last point within the touch `brushTouchId` (its began point until the first
    // move), from which the next move walks; -1: no touch is being followed.
    eng::Vec2 brushFrom;
    int brushTouchId = -1;
    // The last wiggle run on checkpoint 1, stopped when another starts.
    eng::RefPtr<eng::Action> startWiggle;
    // The demonstration's finger and trail, and the seconds since the board was last
    // touched (or the last glide ended); a queued glide starts at the next tick.
    tracing::StrokeDemo strokeDemo;
    float demoIdleSeconds = 0;
    bool demoQueued = false;
    // A finger rests on the board: the rest before the next glide waits for it to lift.
    bool fingerOnBoard = false;
    // Checkpoints of the chain seen reached at the last tick.
    int reachedSeen = 0;
    // A star on each stand tile whose letter has been traced (created with the first page).
    eng::Sprite* standStars[kTileCount] = {};
    // Careful tracing: which moves may reach a checkpoint; set up with each letter layout from
    // the "CarefulTracing" setting, off by default.
    tracing::CarefulTrace carefulTrace;

    // Writing from memory (CompletionCard.cpp): the card's pencil ("writeButton", shown unless
    // the "WriteStep" setting is 0) and the write board laid over the scene while it is open;
    // the card's buttons take no touch meanwhile.
    void openWriteBoard();
    void closeWriteBoard(writing::WriteOutcome outcome);
    eng::Sprite* alertWriteButton = nullptr;
    // A second star on each stand tile whose letter has been written from memory at level 3.
    eng::Sprite* standWrittenStars[kTileCount] = {};
    writing::WriteBoard* writeBoard = nullptr;
    // Where a touch that begins starts the trace (around checkpoint 1 and along the start of
    // its stroke), whatever the size checkpoint 1 pulses at; sized with each letter layout.
    tracing::StartTarget startTarget;
    // The controls' grown areas, worked out at each touch that begins.
    scene_base::HitAreas controlAreas;
    // A demonstration asked for by a cue (a missed start, a dropped stroke): it plays at once,
    // along cueRoute when that is not empty, and a finger already on the board does not stop
    // it; the next touch does.
    bool cueDemo = false;
    tracing::DemoRoute cueRoute;
    // Careful tracing left the letter during this touch.
    bool strokeDroppedInTouch = false;
    // The arrow beside checkpoint 1 that shows the first stroke's way until the trace starts.
    tracing::StartArrow startArrow;
};
