/*
 * Runs rounds of writing one symbol on a layer of its own. While phase_ is writing, touches become
 * timed strokes in board units and ink stamps; a quiet spell after a lift, or enough surplus
 * strokes, leads to judgeNow, which stores the result and switches to feedback. Feedback is a
 * chain of delayed steps: three stars end in handBack, one or two play the demonstration and then
 * freshBoard opens another try, and none plays it and sends the child back to tracing. phase_ and
 * touchId_ (-1 for no finger) gate the touch handlers and the quiet timer, so each change of step
 * must keep both right.
 */
#include "game/writing/WriteBoard.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/ScenePattern.h"
#include "game/tracing/StrokeDemo.h"
#include "game/writing/WriteFindings.h"
#include "game/writing/WriteProgress.h"

namespace writing {
namespace {

constexpr int kLinesZ = -1;  // the school lines, under everything the board shows
constexpr int kModelZ = 0;
constexpr int kInkZ = 1;  // the board keeps the drawing of its stamps (z 1)
constexpr int kFingerZ = 3;
constexpr float kModelDotSpacing = 10;  // board units between the model's dots
constexpr float kModelDotScale = 2.2f;  // about as wide as the brush's stroke
constexpr float kDemoInkStep = 8;
constexpr float kDemoInkScale = 0.55f;  // narrower than the child's ink, which shows round it
constexpr float kPraiseDelay = 0.2f;
constexpr float kLeastVoiceSeconds = 1.3f;  // when the audio cannot say how long a line is
constexpr float kAfterDemoSeconds = 0.8f;
constexpr float kDemoStart = 1.2f;  // 0 stars: the demonstration follows the praise
constexpr float kBurstDelay = 0.1f;
constexpr const char* kTickKey = "writeTick";
// Where the stars and the close button sit, in design points.
constexpr eng::Vec2 kStarsAt{435, 585};
constexpr float kStarPitch = 46;
constexpr eng::Vec2 kCloseAt{60, 580};

float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point `along` board units down the polyline (its end past the end).
eng::Vec2 pointAlong(const Polyline& line, float along) {
    // Walks the segments, taking each one's length off `along` until the rest fits. On (0,0),
    // (10,0), (10,20) with along 15, the first segment leaves 5, giving (10,5). Repeated points
    // make a segment of length 0, which is skipped to avoid dividing by it.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float segment = distance(line[i - 1], line[i]);
        if (along <= segment && segment > 0)
            return line[i - 1] + (line[i] - line[i - 1]) * (along / segment);
        along -= segment;
    }
    return line.empty() ? eng::Vec2{} : line.back();
}

float lengthOf(const Polyline& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    return total;
}

}  // namespace

WriteBoard* WriteBoard::create(WriteBoardSetup setup, Finished finished) {
    WriteBoard* board = new (std::nothrow) WriteBoard(std::move(setup), std::move(finished));
    if (!board) return nullptr;
    if (!board->init()) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

WriteBoard::WriteBoard(WriteBoardSetup setup, Finished finished)
    : setup_(std::move(setup)), finished_(std::move(finished)) {}

bool WriteBoard::init() {
    if (!Layer::init()) return false;
    setName("writeBoard");
    touchListener_ = scene_base::installTouchListener(this);
    const eng::Size win = setup_.winSize;
    const float m = setup_.minScale;

    background_ = scene_base::addSprite(this, kBackgroundPicture, "writeBackground");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(setup_.axisScale.x);
    background_->setScaleY(setup_.axisScale.y);

    board_ = scene_base::addSprite(this, kBoardPicture, "writeSurface");
    board_->setPosition(setup_.boardPosition);
    board_->setScale(setup_.boardScale);
    board_->setColor(setup_.boardColour);
    // Ink must be added at this z to be kept by the board's drawing; the model's dots and the
    // demonstration finger lie at other depths because they fade, move or hide.
    board_->retainDrawnChildren(kInkZ);

    // Lower case and digits are written on their school lines, laid where the tracing board's
    // letter picture lies so that they fall on the same board units.
    if (setup_.model.schoolLines) {
        eng::Sprite* lines = eng::Sprite::create(kSchoolLinesPicture);
        lines->setName("writeLines");
        lines->setPosition(kLetterPictureAt);
        board_->addChild(lines, kLinesZ);
    }

    model_ = eng::Node::create();
    model_->setName("writeModel");
    board_->addChild(model_, kModelZ);

    finger_ = eng::Sprite::create(tracing::StrokeDemo::kFingerPicture);
    finger_->setName("writeDemoFinger");
    finger_->setAnchor({0.44f, 0.86f});
    finger_->setVisible(false);
    board_->addChild(finger_, kFingerZ);

    for (int k = 0; k < 3; ++k) {
        stars_[k] =
            scene_base::addSprite(this, kStarPicture, "writeStars[" + std::to_string(k + 1) + "]");
        stars_[k]->setScale(1.4f * m);
        // k - 1 centres the row on kStarsAt: design x 389, 435 and 481 before scaling.
        stars_[k]->setPosition((kStarsAt.x + (k - 1) * kStarPitch) * setup_.axisScale.x,
                               kStarsAt.y * setup_.axisScale.y);
        stars_[k]->setVisible(false);
    }

    closeButton_ = scene_base::addSprite(this, kCloseButtonPicture, "writeCloseButton");
    closeButton_->setScale(0.8f * m);
    closeButton_->setPosition(kCloseAt.x * setup_.axisScale.x, kCloseAt.y * setup_.axisScale.y);

    schedule(kTickKey, 0, [this](float dt) { tick(dt); });
    // Comes last because it uses the finger, stars and model node built above.
    freshBoard();
    return true;
}

// Starts a round, both from init and after the demonstration that follows one or two stars. It
// clears the child's ink and the demonstration's together, as both are in stamps_.
void WriteBoard::freshBoard() {
    stamps_.wipe();
    strokes_.clear();
    touchId_ = -1;
    quietSeconds_ = 0;
    modelFading_ = false;
    finger_->setVisible(false);
    for (eng::Sprite* star : stars_) star->setVisible(false);
    // Read again for each round, since the result recorded for the last one may have changed the
    // stored level. showModel depends on it, so it has to come first.
    level_ = readWriteProgress(eng::director().settings(), setup_.model.keySuffix).level;
    showModel();
    phase_ = Phase::writing;
}

void WriteBoard::showModel() {
    model_->removeAllChildren();
    model_->setVisible(level_ < kLastLevel);
    if (level_ >= kLastLevel) return;
    for (const Polyline& line : setup_.model.strokes) {
        const float length = lengthOf(line);
        // Dots start at the stroke's first point, so a length of 25 gets them at 0, 10 and 20. The
        // end has its own dot only when the length is a multiple of the spacing; a stroke of no
        // length still gets one.
        for (float along = 0; along <= length; along += kModelDotSpacing) {
            eng::Sprite* dot = eng::Sprite::create(kModelDotPicture);
            dot->setPosition(pointAlong(line, along));
            dot->setScale(kModelDotScale);
            dot->setOpacity(kModelOpacity);
            model_->addChild(dot, 0);
        }
    }
}

void WriteBoard::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    // The close button is tested below this check, so it too answers only while the child is
    // writing, not during feedback.
    if (touches.empty() || phase_ != Phase::writing) return;
    const eng::Touch& touch = touches.front();
    if (scene_base::hits(closeButton_, scene_base::touchToNodeSpace(this, touch))) {
        scene_base::callSound(scene_base::kClickSound);
        handBack(WriteOutcome::closed);
        return;
    }
    const eng::Vec2 p = scene_base::touchToNodeSpace(board_, touch);
    const eng::Size size = board_->contentSize();
    // The point is in the board's own space, so it is compared with the unscaled content size. A
    // touch that begins outside opens no stroke, and its later moves are ignored.
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return;
    touchId_ = touch.id;
    lastPoint_ = p;
    strokes_.push_back({{p, static_cast<float>(eng::director().time())}});
    // A segment of no length still leaves one stamp, so a mere tap shows as a dot.
    inkAlong(p, p, setup_.inkColour);
    // At level 2 the model fades from the first stroke on. The flag keeps later strokes from
    // starting the fade again; freshBoard clears it and lays new dots at full model opacity.
    if (level_ == 2 && !modelFading_) {
        modelFading_ = true;
        for (eng::Node* dot : model_->children()) dot->run(eng::FadeTo::create(kFadeSeconds, 0));
    }
}

void WriteBoard::onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty() || phase_ != Phase::writing || touchId_ < 0) return;
    const eng::Touch& touch = touches.front();
    if (touch.id != touchId_) return;
    const eng::Vec2 p = scene_base::touchToNodeSpace(board_, touch);
    // touchId_ is 0 or more only after Began has opened a stroke, so back() has one to extend.
    strokes_.back().push_back({p, static_cast<float>(eng::director().time())});
    inkAlong(lastPoint_, p, setup_.inkColour);
    lastPoint_ = p;
}

void WriteBoard::onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty() || phase_ != Phase::writing || touchId_ < 0) return;
    touchId_ = -1;
    // The quiet time counts from the latest lift, so a pause between two strokes does not add to
    // the next.
    quietSeconds_ = 0;
    // Surplus strokes end the round at once instead of waiting for the quiet spell.
    if (strokes_.size() >= setup_.model.strokes.size() + kExtraStrokes) judgeNow();
}

// Stamps every kInkStep along the segment, ending on `to`.
void WriteBoard::inkAlong(eng::Vec2 from, eng::Vec2 to, const eng::Color3B& colour) {
    const float length = distance(from, to);
    // At least one step, so `to` is always stamped, and at most 200, so a huge jump spreads its
    // stamps wider rather than adding more. The loop starts at 1 because `from` already has its
    // stamp from the previous call.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / kInkStep)), 1, 200);
    for (int i = 1; i <= steps; ++i)
        stamps_.add(board_, from + (to - from) * (static_cast<float>(i) / steps), &colour);
}

void WriteBoard::tick(float dt) {
    // The demonstration plays during feedback, so it is stepped before the check that returns
    // outside writing.
    if (demoPlaying_) stepDemo(dt);
    if (phase_ != Phase::writing || strokes_.empty() || touchId_ >= 0) return;
    quietSeconds_ += dt;
    // The small tolerance lets a sum of frame times that rounds just under the limit count as
    // having reached it.
    if (quietSeconds_ >= kQuietSeconds - 1e-4f) judgeNow();
}

void WriteBoard::judgeNow() {
    // Leaving the writing phase first shuts out further touches and keeps tick from judging the
    // same strokes twice.
    phase_ = Phase::feedback;
    touchId_ = -1;
    const int levelWritten = level_;
    judgement_ = judge(setup_.model, strokes_, setup_.strictOrder);
    record(judgement_, levelWritten);
    showStars(judgement_.stars);

    const SpokenFeedback said = feedbackFor(setup_.model, judgement_);
    // Copied into strings that the delayed steps capture by value, because they run after this
    // method has returned.
    const std::string praise = said.praise, hint = said.hint;
    afterDelay(kPraiseDelay, [praise] { scene_base::callSound(praise.c_str()); });
    // A praise line of 2 s gives 0.2 + 2.15 = 2.35 s; one of unknown length gives 0.2 + 1.3 = 1.5
    // s. What follows waits this long so that it does not talk over the praise.
    const float afterPraise = kPraiseDelay + voiceSeconds(praise);

    if (judgement_.stars == 3) {
        scene_base::callSound(kCheer);
        const eng::Vec2 bursts[] = {{0.25f, 0.75f}, {0.75f, 0.3f}};
        for (const eng::Vec2 at : bursts) {
            const eng::Vec2 where{at.x * setup_.winSize.width, at.y * setup_.winSize.height};
            afterDelay(kBurstDelay, [this, where] {
                eng::ParticleSystem* burst = eng::ParticleSystem::create(kBurst);
                burst->setPosition(where);
                burst->setScale(setup_.minScale);
                addChild(burst, 10);
                burst->run(eng::Sequence::create(
                    {eng::DelayTime::create(3.0f), eng::RemoveSelf::create()}));
            });
        }
        // The board stays up for the longer of its set time and the praise, so a long line is not
        // cut short by the hand-over.
        afterDelay(std::max(kWrittenSeconds, afterPraise),
                   [this] { handBack(WriteOutcome::written); });
    } else if (judgement_.stars > 0) {
        // The hint is spoken while the demonstration plays, not before it. The child's ink stays
        // under the demonstration for comparison until freshBoard wipes both.
        afterDelay(afterPraise, [this, hint] {
            if (!hint.empty()) scene_base::callSound(hint.c_str());
            startDemo([this] { afterDelay(kAfterDemoSeconds, [this] { freshBoard(); }); });
        });
    } else {
        afterDelay(std::max(kDemoStart, afterPraise), [this] {
            // The outcome is handed back only after the demonstration and the spoken line, each
            // step queueing the next.
            startDemo([this] {
                scene_base::callSound(kTraceAgainVoice);
                afterDelay(voiceSeconds(kTraceAgainVoice),
                           [this] { handBack(WriteOutcome::backToTracing); });
            });
        });
    }
}

void WriteBoard::record(const Judgement& j, int level) {
    // What was found goes to the child's report; the result's save flushes it too.
    recordFindings(eng::director().settings(), setup_.model, j, strokes_);
    recordWriteResult(eng::director().settings(), setup_.model.keySuffix, j.stars);
    std::vector<std::string> findings;
    for (Finding f : j.findings) findings.emplace_back(findingName(f));
    eng::director().recorder().recordValues("write", {
                                                         {"symbol", setup_.model.text},
                                                         {"stars", j.stars},
                                                         {"level", level},
                                                         {"findings", findings},
                                                     });
}

void WriteBoard::showStars(int stars) {
    for (int k = 0; k < 3; ++k) {
        stars_[k]->setVisible(true);
        // Earned stars in gold; the others a soft grey, never a mark of failure.
        stars_[k]->setColor(k < stars ? eng::Color3B{255, 255, 255} : eng::Color3B{120, 120, 130});
        stars_[k]->setOpacity(k < stars ? 255 : 110);
    }
}

// Plays the model strokes once, then calls `then`. Without strokes it calls `then` straight away,
// so the feedback chain still goes on. Otherwise each stroke needs at least one point, as its
// front() is read.
void WriteBoard::startDemo(std::function<void()> then) {
    demoThen_ = std::move(then);
    demoPlaying_ = !setup_.model.strokes.empty();
    demoStroke_ = 0;
    demoAlong_ = 0;
    demoPause_ = 0;
    if (!demoPlaying_) {
        if (demoThen_) demoThen_();
        return;
    }
    demoLast_ = setup_.model.strokes.front().front();
    finger_->setPosition(demoLast_);
    finger_->setVisible(true);
}

void WriteBoard::stepDemo(float dt) {
    const std::vector<Polyline>& strokes = setup_.model.strokes;
    if (demoPause_ > 0) {
        demoPause_ -= dt;
        if (demoPause_ > 0) return;
        // Moving demoLast_ to the new stroke's start with the finger keeps ink from being drawn
        // across the gap between strokes.
        demoLast_ = strokes[demoStroke_].front();
        finger_->setPosition(demoLast_);
    }
    const Polyline& line = strokes[demoStroke_];
    demoAlong_ += kDemoPace * dt;
    const eng::Vec2 p = pointAlong(line, demoAlong_);
    // Ink waits until the finger is 8 units from the last stamp, or at the stroke's end so the
    // tail is not left bare. A slow frame that covers 20 units is filled with ceil(20 / 8) = 3
    // stamps.
    if (distance(demoLast_, p) >= kDemoInkStep || demoAlong_ >= lengthOf(line)) {
        const float length = distance(demoLast_, p);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kDemoInkStep)));
        for (int i = 1; i <= steps; ++i) {
            const eng::Color3B& c = kDemoColour;
            eng::Sprite* stamp = stamps_.add(
                board_, demoLast_ + (p - demoLast_) * (static_cast<float>(i) / steps), &c);
            if (stamp) stamp->setScale(kDemoInkScale);
        }
        demoLast_ = p;
    }
    finger_->setPosition(p);
    if (demoAlong_ < lengthOf(line)) return;
    ++demoStroke_;
    demoAlong_ = 0;
    if (demoStroke_ < static_cast<int>(strokes.size())) {
        demoPause_ = kDemoStrokeGap;
        return;
    }
    demoPlaying_ = false;
    finger_->setVisible(false);
    // Taken out of the member before the call, so a callback that starts another demonstration
    // would not have its own `then` cleared afterwards.
    std::function<void()> then = std::move(demoThen_);
    demoThen_ = nullptr;
    if (then) then();
}

void WriteBoard::handBack(WriteOutcome outcome) {
    // The outcome is reported once at most: a second call finds the phase done and returns. The
    // callback comes last, after touches are off, and nothing here uses the board after it.
    if (phase_ == Phase::done) return;
    phase_ = Phase::done;
    scene_base::touchEnable(touchListener_, false);
    if (finished_) finished_(outcome);
}

void WriteBoard::afterDelay(float seconds, std::function<void()> step) {
    run(eng::Sequence::create(
        {eng::DelayTime::create(std::max(0.0f, seconds)), eng::CallFunc::create(std::move(step))}));
}

float WriteBoard::voiceSeconds(const std::string& file) const {
    // The 0.15 s added leaves a short breath after the line: 2 s becomes 2.15 s, while 1 s is
    // raised to the 1.3 s minimum.
    const double seconds = eng::director().audio().soundSeconds(file);
    return std::max(kLeastVoiceSeconds, static_cast<float>(seconds) + 0.15f);
}

}  // namespace writing
