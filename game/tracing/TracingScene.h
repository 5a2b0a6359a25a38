#pragma once
// The tracing mode's scene: a board with one capital letter as a dotted guide, an invisible
// brush that follows the finger through the letter's checkpoints and leaves coloured stamps,
// a ten-colour palette, a letter stand with page arrows, and the completion card. Tabs beside
// the stand switch the board to the lower-case letters or the digits (letters/Symbols.h).
//
// The scene is a few parts with their own state, which it builds and wires; none of them sees
// the scene (they call back through SceneCalls), and each header says what its part owns:
// - the brush (Brush): the brush sprite, the touch it follows, the walk between two samples,
//   and the stamps it leaves (StampSet);
// - the letter stand (LetterStand): its tiles, labels, stars, page arrows and swing;
// - the completion card (CompletionCard, SymbolCard.cpp): its nodes and the touches on its
//   buttons;
// - the checkpoint chain (CheckpointChain), which tells its listeners of each reach; the
//   tick (ReachTick) is one of them;
// - the letter catalogue (game/letters), the stroke demonstration (StrokeDemo), careful
//   tracing (CarefulTrace), the start target and arrow (StartTarget, StartArrow) and the
//   cues (WayCues).
// The scene keeps its members, operations, timings and node names; where one of its members
// now lives in a part, the part's header names it.
//
// The scene's own operations, by file of game/tracing/: setup, placement and the bound
// callbacks (TracingScene.cpp), letter layout (LetterSetup.cpp), the touch handlers and the
// brush's steps (StrokeTracking.cpp), the completion check, the fill, the card and the write
// board (Completion.cpp), buttons, palette and the hit tests (Controls.cpp), the stand's pages
// (StandPages.cpp), the demonstration's timing (StrokeGuide.cpp) and cues (GentleCues.cpp),
// progress and stars (TracedProgress.cpp), and the set tabs (SymbolSetTabs.cpp).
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
#include "game/tracing/Brush.h"
#include "game/tracing/CarefulTrace.h"
#include "game/tracing/CheckpointChain.h"
#include "game/tracing/CompletionCard.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/LetterStand.h"
#include "game/tracing/Palette.h"
#include "game/tracing/ReachTick.h"
#include "game/tracing/SceneCalls.h"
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
    // Starts the swing of the stand's next tile (standSwingStep), which queues the tile after
    // it 0.15 s later.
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
    static constexpr const char* kCheckTimer = "CallEnded";
    // A checkpoint's state is its opacity, compared exactly: the one due to be touched next.
    static constexpr uint8_t kDue = tracing::CheckpointChain::kDue;

    // Numbered 1 to 18, as the dump names them ("checkpointSprites[1]" ...).
    eng::Sprite* checkpoint(int k) const { return checkpointSprites[k - 1]; }
    // The scene's bound callbacks, for the parts.
    tracing::SceneCalls calls();
    // Gives the parts what they work on and hooks them to one another and to the scene.
    void wireParts();

    // Scene setup pieces (TracingScene.cpp).
    void buildBackground();
    void buildBoard();
    void buildStand();
    void buildCheckpointsAndPalette();
    void buildButtons();

    // Stroke tracking pieces (StrokeTracking.cpp).
    bool startsTrace(eng::Vec2 boardPoint) const;
    // Checkpoint 1 shakes briefly to show where a trace begins.
    void wiggleStart();
    // Ends a wiggle still running (or cut short, as reaching a checkpoint of X does) and turns
    // checkpoint 1 straight again.
    void stopStartWiggle();
    // The brush at one point of its walk: moved there, then careful tracing's step, the
    // checkpoint step, then the stamp step.
    void brushStep(eng::Vec2 boardPoint);
    // The checkpoint step: the lowest-numbered due checkpoint the brush touches is reached.
    void reachCheckpoints();
    void paintStamp(eng::Vec2 boardPoint);

    // Completion pieces (Completion.cpp).
    bool letterComplete(int letter) const;
    int strokeHint(int letter) const;
    void cancelPendingFill();
    void playCelebration();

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

    // Progress (TracedProgress.cpp): the count of a finished letter, the stars of a stand page,
    // the whole alphabet's celebration.
    void recordTracedLetter();
    void markTracedTiles(int page);
    void playWholeAlphabetCelebration();

    // Controls (Controls.cpp): a touch on the open card: what the button it presses does.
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

    // Stand (StandPages.cpp): the page flip of the arrows, arriving by `forward` or back.
    void flipStandPage(int page, bool forward);

    // Symbol sets (SymbolSetTabs.cpp): the set in use, read from "TracingSet" when the scene
    // opens; Tool_Index and NEXT count within it. symbol() is the id of Tool_Index in it (for
    // the capitals, Tool_Index itself).
    int symbol() const;
    void buildSymbolSetTabs();
    void markSymbolSetTabs();
    bool touchSymbolSetTabs();
    void chooseSymbolSet(letters::SymbolSet set);
    // Writing from memory (Completion.cpp): the write board laid over the scene from the card's
    // pencil; the card's buttons take no touch while it is open.
    void openWriteBoard();
    void closeWriteBoard(writing::WriteOutcome outcome);
    letters::SymbolSet tracingSet = letters::SymbolSet::Capitals;
    // The set tabs ABC, abc and 123 in the column of the back and music buttons, and their
    // labels.
    eng::Sprite* symbolSetTabs[letters::kSymbolSetCount] = {};
    eng::Label* symbolSetTabLabels[letters::kSymbolSetCount] = {};

    // Nodes, owned by the scene graph.
    // The full-screen background.
    eng::Sprite* playBackground = nullptr;
    // Three birds on the background; birds 2 and 3 flap.
    eng::Sprite* birdSprites[kBirdCount] = {};
    // The board, tinted grey (the fill's colour once the letter is done); the parent of
    // everything in board space.
    eng::Sprite* traceBoard = nullptr;
    // The faint red area under the letter: the brush stamps only while it overlaps it.
    eng::Sprite* paintArea = nullptr;
    // The letter's dotted guide, hidden by the fill.
    eng::Sprite* letterDots = nullptr;
    // The letter's base picture, under the stamps.
    eng::Sprite* letterTrace = nullptr;
    // The letter's overlay, drawn above the stamps.
    eng::Sprite* letterShadow = nullptr;
    // Decorations of the board and of its lower edge.
    eng::Sprite* playAreaBoard = nullptr;
    eng::Sprite* playAreaBoardLower = nullptr;
    // The letter's checkpoints, 1 to 18 (18 on the layer, the others on the board).
    eng::Sprite* checkpointSprites[kCheckpointCount] = {};
    // The ten colour swatches at the right edge.
    eng::Sprite* paletteSprites[kPaletteCount] = {};
    // The ring around the swatch of the colour in use.
    eng::Sprite* paletteMark = nullptr;
    // Back to the main menu.
    eng::Sprite* backButton = nullptr;
    // The write board over the scene while it is open, else null.
    writing::WriteBoard* writeBoard = nullptr;

    // The parts (see the files' map above).
    // The rules of the chain, over checkpointSprites; it tells reachTick of each reach.
    tracing::CheckpointChain checkpointChain{checkpointSprites};
    // The tick for a reached checkpoint, in the frame of the reach.
    tracing::ReachTick reachTick;
    // The brush sprite ("brushSprite"), the touch it follows and its stamps (brushSprite,
    // stampSprites and stampCount, as the scene named them).
    tracing::Brush brush;
    // The stand's tiles, labels, stars and arrows (standTiles, standLabels, standPrevArrow,
    // standNextArrow) and its swing (standSwingStep).
    tracing::LetterStand letterStand;
    // The completion card's nodes (alertBackdrop ... alertNextButton) and button touches.
    tracing::CompletionCard completionCard;
    // The demonstration's finger and trail.
    tracing::StrokeDemo strokeDemo;
    // Careful tracing: which moves may reach a checkpoint; set up with each letter layout from
    // the "CarefulTracing" setting, off by default.
    tracing::CarefulTrace carefulTrace;
    // Where a touch that begins starts the trace (around checkpoint 1 and along the start of
    // its stroke), whatever the size checkpoint 1 pulses at; sized with each letter layout.
    tracing::StartTarget startTarget;
    // The arrow beside checkpoint 1 that shows the first stroke's way until the trace starts.
    tracing::StartArrow startArrow;
    // The controls' grown areas, worked out at each touch that begins.
    scene_base::HitAreas controlAreas;

    // The effect CallPartical started last; cleared when that effect removes itself, and never
    // dereferenced.
    eng::ParticleSystem* lastParticle = nullptr;

    // State.
    eng::Vec2 boardTouchPoint;
    // 32-bit integers, as the scene's state has always been kept: the palette index in use
    // (1 to 10), 1 while the card is open, 1 once a trace has started on the letter.
    int32_t selectedColour = 0;
    int32_t alertShown = 0;
    int32_t tracingStarted = 0;
    // The delayed call of FillColortoAll queued by a completing check, so that laying out
    // another letter in the meantime can cancel it.
    eng::RefPtr<eng::Action> pendingFill;
    // The last wiggle run on checkpoint 1, stopped when another starts.
    eng::RefPtr<eng::Action> startWiggle;
    // The seconds since the board was last touched (or the last glide ended); a queued glide
    // starts at the next tick.
    float demoIdleSeconds = 0;
    bool demoQueued = false;
    // A finger rests on the board: the rest before the next glide waits for it to lift.
    bool fingerOnBoard = false;
    // A demonstration asked for by a cue (a missed start, a dropped stroke): it plays at once,
    // along cueRoute when that is not empty, and a finger already on the board does not stop
    // it; the next touch does.
    bool cueDemo = false;
    tracing::DemoRoute cueRoute;
    // Careful tracing left the letter during this touch.
    bool strokeDroppedInTouch = false;
};
