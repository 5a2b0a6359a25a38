#pragma once
// The write board: the tracing board without dots, hole or guide, on which the child writes a
// symbol from memory with the brush in the chosen colour, and the feedback that follows.
//
// Support by the symbol's level: 1 a faint model that stays; 2 the model, fading out over
// kFadeSeconds as the first stroke starts; 3 nothing.
// Judging moment: kQuietSeconds after a lift with no touch, or at once when a lift leaves
// kExtraStrokes more strokes than the model has.
// Feedback, timed from the judgement: the stars and one praise at once; then
//   3 stars: the cheer and bursts, and after kWrittenSeconds the board hands back (written);
//   1-2 stars: the hint and the demonstration, which draws the model over the writing in a
//     second colour, then a fresh board at the symbol's (new) level;
//   0 stars: the demonstration, then the board hands back (back to tracing).
// Each judgement is recorded as {"kind":"write","symbol":…,"stars":…,"level":…,"findings":[…]}
// and stored (WriteProgress, and what was found for the report: WriteFindings). The close
// button hands back at once (closed).
//
// The board is a layer laid over the scene that opens it, with a touch listener of its own;
// the opener keeps its own touches away from whatever lies under the board.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/StampSet.h"
#include "game/writing/SymbolModel.h"
#include "game/writing/WriteFeedback.h"
#include "game/writing/WriteJudge.h"

namespace writing {

struct WriteBoardSetup {
    SymbolModel model;
    // The tracing board's picture and placement, so that board units are the same.
    eng::Vec2 boardPosition;
    float boardScale = 1;
    eng::Color3B boardColour{53, 51, 54};
    eng::Color3B inkColour{0, 24, 255};
    eng::Size winSize;
    eng::Vec2 axisScale{1, 1};
    float minScale = 1;
    bool strictOrder = false;
};

enum class WriteOutcome { written, backToTracing, closed };

class WriteBoard : public eng::Layer {
public:
    static constexpr const char* kBoardPicture = "Trace_BG.png";
    static constexpr const char* kBackgroundPicture = "PlayArea_BG.jpg";
    static constexpr const char* kCloseButtonPicture = "BT_Back.png";
    static constexpr const char* kModelDotPicture = "Guide_Trail.png";
    static constexpr const char* kSchoolLinesPicture = "School_Lines.png";
    // Where the tracing scene centres a letter picture on the board, in board units.
    static constexpr eng::Vec2 kLetterPictureAt{351, 246};
    static constexpr const char* kStarPicture = "Stand_Star.png";
    static constexpr const char* kCheer = "cheer_star.mp3";
    static constexpr const char* kBurst = "explosion_01.plist";
    static constexpr float kQuietSeconds = 1.2f;
    static constexpr int kExtraStrokes = 3;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kWrittenSeconds = 2.6f;
    static constexpr float kDemoPace = 260;         // board units a second
    static constexpr float kDemoStrokeGap = 0.25f;  // seconds between the model's strokes
    static constexpr float kInkStep = 10;           // board units between ink stamps
    static constexpr uint8_t kModelOpacity = 70;
    static constexpr eng::Color3B kDemoColour{255, 255, 255};

    using Finished = std::function<void(WriteOutcome)>;
    // Null when the engine layer fails to initialise.
    static WriteBoard* create(WriteBoardSetup setup, Finished finished);
    const char* typeName() const override { return "WriteBoard"; }
    bool init() override;

    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;
    void onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent* event) override;
    void onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent* event) override;

    int level() const { return level_; }
    bool judging() const { return phase_ != Phase::writing; }
    const Judgement& lastJudgement() const { return judgement_; }

private:
    enum class Phase { writing, feedback, done };
    WriteBoard(WriteBoardSetup setup, Finished finished);

    void freshBoard();
    void showModel();
    void inkAlong(eng::Vec2 from, eng::Vec2 to, const eng::Color3B& colour);
    void tick(float dt);
    void judgeNow();
    void record(const Judgement& j, int level);
    void showStars(int stars);
    void startDemo(std::function<void()> then);
    void stepDemo(float dt);
    void handBack(WriteOutcome outcome);
    void afterDelay(float seconds, std::function<void()> step);
    float voiceSeconds(const std::string& file) const;

    WriteBoardSetup setup_;
    Finished finished_;

    // Owned by the scene graph.
    eng::Sprite* background_ = nullptr;
    eng::Sprite* board_ = nullptr;
    eng::Node* model_ = nullptr;  // the model's dots, on the board
    eng::Sprite* closeButton_ = nullptr;
    eng::Sprite* finger_ = nullptr;
    eng::Sprite* stars_[3] = {};
    eng::TouchListener* touchListener_ = nullptr;

    // The ink and the demonstration's strokes, on the board.
    tracing::StampSet stamps_;

    Phase phase_ = Phase::writing;
    int level_ = 1;
    std::vector<ChildStroke> strokes_;
    int touchId_ = -1;  // the touch writing now, -1 for none
    eng::Vec2 lastPoint_;
    float quietSeconds_ = 0;  // since the last lift, while no finger is down
    bool modelFading_ = false;
    Judgement judgement_;

    // The demonstration: the model's strokes one after another.
    bool demoPlaying_ = false;
    int demoStroke_ = 0;
    float demoAlong_ = 0;  // board units along the current stroke
    float demoPause_ = 0;
    eng::Vec2 demoLast_;
    std::function<void()> demoThen_;
};

}  // namespace writing
