// The lower-case letters and the digits on the tracing board, through the headless runner:
// every symbol traced slowly and exactly, fast and wobbly from a press beside its start, and
// carefully; the demonstration along the due stroke; the set tabs, the stored set and its
// cards, counts and stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/letters/Symbols.h"
#include "game/scene_base/SceneManager.h"
#include "game/tracing/StrokeGeometry.h"
#include "game/tracing/SymbolData.h"
#include "game/writing/SymbolModel.h"
#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

using letters::SymbolSet;

// Names one symbol by its set and its 1-based number inside that set. For digits the number is one
// more than the digit, so {Digits, 1} is 0 and {Digits, 10} is 9. The scene, the tables and the
// settings are reached through id() and key(), so a test carries nothing else.
struct Symbol {
    SymbolSet set;
    int n;
    int id() const { return letters::symbolId(set, n); }
    // Dereferences the looked-up pointer unchecked, as paths() does, so n must lie in
    // 1..symbolCount(set).
    const tracing::LetterSlot& slot() const { return *tracing::symbolSlot(id()); }
    const tracing::LetterPaths& paths() const { return *tracing::symbolPaths(id()); }
    std::string key() const { return letters::symbolKey(id()); }
    std::string text() const { return letters::symbolText(id()); }
};

void PrintTo(const Symbol& s, std::ostream* os) {
    *os << s.key();
}

// Feeds the parameterised suites below. The capitals are left out on purpose: these suites cover
// the two newer sets, lower case first and then digits, each in order of n.
std::vector<Symbol> everySymbol() {
    std::vector<Symbol> out;
    for (SymbolSet set : {SymbolSet::LowerCase, SymbolSet::Digits})
        for (int n = 1; n <= letters::symbolCount(set); ++n) out.push_back({set, n});
    return out;
}

// GoogleTest needs parameter names that are unique and made of letters, digits or underscores.
// Keys such as lower_a and digit_0 meet both demands.
std::string symbolName(const ::testing::TestParamInfo<Symbol>& info) {
    return info.param.key();
}

// The checkpoints of stroke start `first` up to the next start (or the last placed one).
int strokeEnd(const tracing::LetterSlot& slot, int first) {
    // Begins with the last placed checkpoint and pulls the end back to just before the nearest
    // later start. With 11 placed and starts 1, 6 and 8, first = 6 gives 7 and first = 8 gives 11.
    // Zero entries never exceed first, so unused places in the table do no harm, and the starts
    // need not be sorted.
    int end = slot.placedCount;
    for (int s : slot.strokeStarts)
        if (s > first && s - 1 < end) end = s - 1;
    return end;
}

// Drops the unused zero entries of the table, so callers can index the result and take its size as
// the number of strokes to touch down for.
std::vector<int> starts(const tracing::LetterSlot& slot) {
    std::vector<int> out;
    for (int s : slot.strokeStarts)
        if (s > 0) out.push_back(s);
    return out;
}

// Shared ground for the suites below: opening a symbol, reading the board's state and drawing by
// hand. The drawing helpers work in board units and lift the finger when done, so a following
// helper can begin with a new touch.
class SymbolSetTest : public TracingTest {
protected:
    // A fresh tracing scene on symbol s, its set stored as the one in use.
    void openSymbol(const Symbol& s) {
        // The set has to be stored before the scene opens, since the scene takes its set from the
        // settings. Tool_Index and NEXT then pick the symbol and the page within that set, so the
        // three must agree.
        eng::director().settings().setInt("TracingSet", static_cast<int>(s.set));
        Tool_Index = s.n;
        NEXT = letters::pageOfSymbol(s.set, s.n);
        SceneManager::OnLearn_Part2_Trace();
        waitFrames(2);
        // A failed ASSERT in a helper returns from the helper alone; the calling test records the
        // failure and carries on.
        ASSERT_EQ(runningLayer(), "Learn_Part2_Trace");
    }
    // Call it before openSymbol, as the tests here do, so that the scene is opened with the level
    // already stored.
    void setCareful(int setting) { eng::director().settings().setInt("CarefulTracing", setting); }

    int reachedCount(const Symbol& s) const {
        int count = 0;
        // Adds the comparison itself, 1 for a reached checkpoint and 0 otherwise. The count says
        // nothing of order, so a gap is seen by comparing with placedCount.
        for (int k = 1; k <= s.slot().placedCount; ++k) count += opacityOf(k) == kReached;
        return count;
    }
    std::string labelText(const std::string& name) const {
        auto* label = dynamic_cast<eng::Label*>(find(name));
        return label ? label->text() : "<none>";
    }

    // Touches down on each stroke start and drags through its checkpoints, 6 units a move.
    void traceExactly(const Symbol& s, int last) {
        const tracing::LetterSlot& slot = s.slot();
        const std::vector<int> strokeStarts = starts(slot);
        bool down = false;
        for (int k = 1; k <= last; ++k) {
            // A stroke start lifts the finger from the previous stroke and sets it down again.
            // Checkpoint numbers run on through all strokes, so stopping at `last` = first - 1
            // leaves the board with the stroke that starts at `first` still to draw.
            if (std::find(strokeStarts.begin(), strokeStarts.end(), k) != strokeStarts.end()) {
                if (down) fingerUp();
                fingerDown(slot.points[k - 1]);
                down = true;
            }
            // Runs for a checkpoint just touched as well. A touch without a move reaches nothing,
            // so without this drag a stroke start would stay unreached.
            fingerDragTo(slot.points[k - 1], 6);
        }
        if (down) fingerUp();
    }

    // Follows every stroke as the picture draws it, `wobble` units to either side, 3 units a
    // move along it; each stroke with a touch of its own.
    void traceWobbly(const Symbol& s, float wobble) {
        const tracing::LetterPaths& paths = s.paths();
        for (int j = 0; j < paths.strokeCount; ++j) {
            const tracing::MeasuredStroke stroke(paths.strokes[j]);
            // Gives the point at a distance along the stroke, shifted sideways. The direction
            // comes from a second point one unit further on, and the shift is at right angles to
            // it.
            auto at = [&](float along) {
                const eng::Vec2 p = stroke.pointAt(along);
                const eng::Vec2 q = stroke.pointAt(along + 1);
                // If both points coincide there is no direction. The floor keeps the division
                // defined, and the zero difference then makes the sideways shift zero too.
                const float len = std::max(1e-3f, distance(p, q));
                // One full wave takes 48 units: at 12 the finger is the whole wobble to one side,
                // at 24 back on the path, at 36 the whole wobble to the other side. At 0 the shift
                // is zero, so the touch lands exactly on the stroke's beginning.
                const float offset = wobble * std::sin(2 * kPi * along / 48);
                return eng::Vec2{p.x - (q.y - p.y) / len * offset,
                                 p.y + (q.x - p.x) / len * offset};
            };
            fingerDown(at(0));
            // The bound runs one step past the end and the point is clamped, so the last drag
            // lands on the end itself. For a length of 10 the distances are 3, 6, 9 and 12, the
            // last one read as 10.
            for (float along = 3; along < stroke.length() + 3; along += 3)
                fingerDragTo(at(std::min(along, stroke.length())), 6);
            fingerUp();
        }
    }

    void drawBackwards(const Symbol& s, int j) {
        const tracing::MeasuredStroke stroke(s.paths().strokes[j]);
        fingerDown(stroke.pointAt(stroke.length()));
        // Mirrors the forward walk: the loop goes below zero and the clamp brings the last drag
        // onto the stroke's first point. For a length of 10 the distances are 7, 4, 1 and -2, the
        // last one read as 0.
        for (float along = stroke.length() - 3; along > -3; along -= 3)
            fingerDragTo(stroke.pointAt(std::max(along, 0.0f)), 6);
        fingerUp();
    }
};

// --- every symbol, slowly and exactly -------------------------------------------------------

class EverySymbol : public SymbolSetTest, public ::testing::WithParamInterface<Symbol> {};

// Checks the fresh board first, then one complete trace and what it leaves behind: all checkpoints
// reached, the card open, the count stored and the ticks heard. The log is marked after opening,
// so nothing from setting up the scene is counted.
TEST_P(EverySymbol, TracedExactlyFillsAndOpensItsCard) {
    const Symbol s = GetParam();
    openSymbol(s);
    EXPECT_EQ(sprite("letterDots")->file(), "Doted_" + s.key() + ".png");
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_" + s.key() + ".png");
    EXPECT_EQ(sprite("letterShadow")->file(), "Shadow_" + s.key() + ".png");
    const tracing::LetterSlot& slot = s.slot();
    for (int k = 1; k <= slot.placedCount; ++k) {
        EXPECT_NEAR(checkpoint(k)->position().x, slot.points[k - 1].x, 1e-3) << k;
        EXPECT_NEAR(checkpoint(k)->position().y, slot.points[k - 1].y, 1e-3) << k;
        // On a fresh board checkpoint 1 alone is due; the others wait their turn.
        EXPECT_EQ(opacityOf(k), k == 1 ? kDue : kWaiting) << k;
    }

    const std::size_t since = mark();
    traceExactly(s, slot.placedCount);
    EXPECT_EQ(reachedCount(s), slot.placedCount);
    // A negative result means that the node did not appear in time, so the ASSERT stops before the
    // card's label is read.
    const double opened = waitForNode("alertCard", 2.5);
    ASSERT_GE(opened, 0) << "the card never opened";
    EXPECT_EQ(labelText("alertLetterLabel"), s.text());
    std::vector<int> counted;
    // Collects each write of this symbol's count, not just its final value. The list must be
    // exactly {1}: a second write would fail even if it stored the same number.
    for (const json& e : logOf("setting", since))
        if (e["key"] == "TracedCount_" + s.key()) counted.push_back(e["value"]);
    EXPECT_EQ(counted, std::vector<int>{1});
    // Each checkpoint ticks once.
    int ticks = 0;
    for (const Effect& e : timedEffectsSince(since)) ticks += e.file == "Tick.mp3";
    EXPECT_EQ(ticks, slot.placedCount);
}

INSTANTIATE_TEST_SUITE_P(NewSets, EverySymbol, ::testing::ValuesIn(everySymbol()), symbolName);

// --- a real finger ----------------------------------------------------------------------------

struct Hand {
    // Speed and wobble are in view pixels, unlike the wobble of traceWobbly, which is in board
    // units.
    const char* name;
    float speed;   // view pixels a second
    float wobble;  // view pixels either side of the path
};

struct FingerCase {
    Symbol symbol;
    Hand hand;
};

void PrintTo(const FingerCase& c, std::ostream* os) {
    *os << c.symbol.key() << " " << c.hand.name;
}

class RealFinger : public SymbolSetTest, public ::testing::WithParamInterface<FingerCase> {};

// Each stroke starts 20 px off its first checkpoint and runs fast or wobbly through the
// stroke's checkpoints.
TEST_P(RealFinger, EverySymbolCompletes) {
    // Drives the runner directly with view points instead of using the board-unit finger helpers,
    // so that the speed and the miss at the start are those of a finger on the screen.
    const FingerCase& c = GetParam();
    openSymbol(c.symbol);
    const tracing::LetterSlot& slot = c.symbol.slot();
    const std::size_t since = mark();
    for (int first : starts(slot)) {
        std::vector<eng::Vec2> view;
        for (int k = first; k <= strokeEnd(slot, first); ++k)
            view.push_back(boardToView(slot.points[k - 1]));
        // Spreads the direction of the 20 px miss over symbols and strokes while keeping it the
        // same on every run. The sum is in degrees: within one symbol, strokes starting at 1 and 4
        // are pressed 93 degrees apart.
        const float turn = static_cast<float>(c.symbol.id() * 77 + first * 31) * kPi / 180;
        const eng::Vec2 down{view.front().x + 20 * std::cos(turn),
                             view.front().y + 20 * std::sin(turn)};
        // A stroke with a single checkpoint has no length. Doubling its point gives wobblyStroke
        // two points, so the finger is led from the press beside the checkpoint onto it.
        if (view.size() == 1) view.push_back(view.front());
        runner->down({down});
        runner->frame();
        // Remembers where the finger was last, so that the lift happens there and does not add a
        // jump of its own.
        eng::Vec2 at = down;
        for (const eng::Vec2& p : wobblyStroke(view, c.hand.speed, c.hand.wobble)) {
            runner->move({p});
            runner->frame();
            at = p;
        }
        runner->up({at});
        runner->frame();
    }
    wait(2.5);
    EXPECT_GE(effectTime("cheer_star.mp3", since), 0) << "not completed";
    EXPECT_NE(find("alertCard"), nullptr);
}

std::vector<FingerCase> fingerCases() {
    // At 60 frames a second the fast hand covers 25 px a frame and the wobbly one 10 px. The first
    // tests wide gaps between touch points, the second a larger distance from the path.
    const Hand hands[] = {{"fast", 1500, 20}, {"wobbly", 600, 40}};
    std::vector<FingerCase> out;
    for (const Hand& hand : hands)
        for (const Symbol& s : everySymbol()) out.push_back({s, hand});
    return out;
}

INSTANTIATE_TEST_SUITE_P(NewSets, RealFinger, ::testing::ValuesIn(fingerCases()),
                         [](const ::testing::TestParamInfo<FingerCase>& info) {
                             // The hand's name is part of the test name because each symbol occurs
                             // once per hand and would otherwise clash.
                             return info.param.symbol.key() + "_" + info.param.hand.name;
                         });

// --- the demonstration ------------------------------------------------------------------------

class SymbolDemo : public SymbolSetTest, public ::testing::WithParamInterface<Symbol> {
protected:
    bool gliding() const {
        eng::Sprite* f = sprite("strokeDemoFinger");
        return f && f->visible();
    }
    bool waitForGlide(double seconds) {
        // Counts in frames at 60 a second, so 0.1 s is 6 frames. It returns on the first frame
        // that shows the finger, which lets followGlide check where the glide begins.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            runner->frame();
            if (gliding()) return true;
        }
        return false;
    }
    // The checkpoints the fingertip passes (within 3 units of its way between two frames), in
    // order, from `from` to `to`; it must begin on `from` and end on `to`.
    std::vector<int> followGlide(const tracing::LetterSlot& slot, int from, int to) {
        // Distance from p to the nearest point of the line from a to b, not of the endless line
        // through them. For a = (0, 0), b = (10, 0) and p = (4, 3), f is 0.4 and the distance 3;
        // for p = (12, 0), f is held at 1 and the distance is 2. If a and b coincide, f is 0 and
        // the distance to a counts.
        auto segment = [](eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
            const float dx = b.x - a.x, dy = b.y - a.y, ll = dx * dx + dy * dy;
            const float f =
                ll > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / ll, 0.0f, 1.0f) : 0;
            return distance(p, {a.x + f * dx, a.y + f * dy});
        };
        std::vector<int> passed;
        int next = from;
        eng::Vec2 last = sprite("strokeDemoFinger")->position();
        EXPECT_LE(distance(last, slot.points[from - 1]), 1.0f) << "begins elsewhere";
        // The limit of 600 frames, ten seconds, ends the loop even if the finger is never hidden;
        // the check on the end point or the list then fails instead of the test hanging.
        for (int frame = 0; frame < 600 && gliding(); ++frame) {
            const eng::Vec2 tip = sprite("strokeDemoFinger")->position();
            // A loop rather than a single test, because a quick fingertip may pass several
            // checkpoints between two frames. `next` advances in order only, so a checkpoint the
            // finger misses stops the list there and the comparison with range() fails.
            while (next <= to && segment(slot.points[next - 1], last, tip) <= 3.0f)
                passed.push_back(next++);
            last = tip;
            runner->frame();
        }
        // `last` holds the final position seen while the finger was visible. Its position after
        // hiding is not used.
        EXPECT_LE(distance(last, slot.points[to - 1]), 1.0f) << "ends elsewhere";
        return passed;
    }
    // Both ends are included, and the result is empty when from exceeds to.
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int k = from; k <= to; ++k) out.push_back(k);
        return out;
    }
};

// The finger shows the first stroke on a fresh board, and each later stroke once the ones
// before it are traced.
TEST_P(SymbolDemo, GlidesThroughExactlyTheDueStroke) {
    const Symbol s = GetParam();
    openSymbol(s);
    const tracing::LetterSlot& slot = s.slot();
    ASSERT_TRUE(waitForGlide(0.1));
    EXPECT_EQ(followGlide(slot, 1, strokeEnd(slot, 1)), range(1, strokeEnd(slot, 1)));
    const std::vector<int> strokeStarts = starts(slot);
    // The first stroke was checked above. Each later one gets a board of its own, so that its
    // glide depends on the traced checkpoints and not on a demonstration shown before.
    for (std::size_t i = 1; i < strokeStarts.size(); ++i) {
        const int first = strokeStarts[i];
        openSymbol(s);  // a fresh board, traced up to this stroke
        traceExactly(s, first - 1);
        // Finishing the stroke before may already have reached the beginning of this one, where
        // the two lie close together. The glide is then expected from the first checkpoint still
        // unreached, up to the same end.
        int due = first;
        while (opacityOf(due) == kReached) ++due;
        // Waits longer than on the fresh board, up to 360 frames, since after tracing the
        // demonstration need not come at once.
        ASSERT_TRUE(waitForGlide(6.0)) << "stroke " << i + 1;
        EXPECT_EQ(followGlide(slot, due, strokeEnd(slot, first)),
                  range(due, strokeEnd(slot, first)))
            << "stroke " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(NewSets, SymbolDemo, ::testing::ValuesIn(everySymbol()), symbolName);

// --- careful tracing --------------------------------------------------------------------------

class CarefulSymbol : public SymbolSetTest, public ::testing::WithParamInterface<Symbol> {};

// Both halves run at levels 1 to 3, each on a newly opened scene. The wobble of 15 units has to
// pass at the strictest level too, while direction matters at all of them.
TEST_P(CarefulSymbol, AWobblyTraceCompletesAtEveryToleranceAndABackwardStrokeReachesNothing) {
    const Symbol s = GetParam();
    for (int setting = 1; setting <= 3; ++setting) {
        SCOPED_TRACE("level " + std::to_string(setting));
        setCareful(setting);
        openSymbol(s);
        traceWobbly(s, 15);
        EXPECT_EQ(reachedCount(s), s.slot().placedCount);
        EXPECT_GE(waitForNode("alertCard", 2.5), 0);

        // The first stroke drawn from its end, after a tap on checkpoint 1.
        openSymbol(s);
        // A trace has to begin on checkpoint 1. Without this tap the backward stroke would reach
        // nothing for that reason alone, and the check below would not show that its direction was
        // refused.
        fingerDown(s.slot().points[0]);
        fingerUp();
        drawBackwards(s, 0);
        EXPECT_EQ(reachedCount(s), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(NewSets, CarefulSymbol, ::testing::ValuesIn(everySymbol()), symbolName);

// --- the set tabs and the stored set ----------------------------------------------------------

class SetChoiceTest : public SymbolSetTest {
protected:
    void relaunchWithSettings(const std::string& text) {
        // Replaces the whole file, so keys not in `text` are gone. The unnamed stream is closed at
        // the end of this statement, which puts the text on disk before launch() runs.
        std::ofstream(settingsPath()) << text;
        launch();
    }
    // Opens the tracing mode as the menu does: on letter 1, page 1, whatever set is stored.
    void openTracing() {
        Tool_Index = 1;
        NEXT = 1;
        SceneManager::OnLearn_Part2_Trace();
        waitFrames(2);
        ASSERT_EQ(runningLayer(), "Learn_Part2_Trace");
    }
    std::vector<std::string> tileLabels() const {
        std::vector<std::string> out;
        // Hidden tiles are skipped, so a page that is not full gives a shorter list: the digits'
        // second page gives four labels.
        for (int k = 1; k <= 6; ++k)
            if (find(tileName(k))->visible())
                out.push_back(labelText("standLabels[" + std::to_string(k) + "]"));
        return out;
    }
    std::vector<int> storedSets(std::size_t since) const {
        // Keeps every write in order, so a tab that stored its set twice would be noticed.
        std::vector<int> out;
        for (const json& e : logOf("setting", since))
            if (e["key"] == "TracingSet") out.push_back(e["value"]);
        return out;
    }
    void tapTab(int k) {
        // Tabs are numbered from 1 and stored sets from 0: tab 2 stores 1. The two frames let the
        // board change before a test looks at it.
        tapName("symbolSetTabs[" + std::to_string(k) + "]");
        waitFrames(2);
    }
};

TEST_F(SetChoiceTest, ATabShowsItsSetOnTheStandAndIsStored) {
    openTracing();
    for (int k = 1; k <= 3; ++k)
        ASSERT_NE(find("symbolSetTabs[" + std::to_string(k) + "]"), nullptr) << k;
    EXPECT_EQ(labelText("symbolSetTabLabels[1]"), "ABC");
    EXPECT_EQ(labelText("symbolSetTabLabels[2]"), "abc");
    EXPECT_EQ(labelText("symbolSetTabLabels[3]"), "123");
    EXPECT_EQ(sprite("symbolSetTabs[1]")->file(), "Set_Tab_On.png");
    EXPECT_EQ(tileLabels(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    const std::size_t since = mark();
    tapTab(2);
    EXPECT_EQ(storedSets(since), std::vector<int>{1});
    // The choice must be flushed and not just set, as the next launch reads it from the file.
    EXPECT_FALSE(logOf("flush", since).empty());
    EXPECT_EQ(sprite("symbolSetTabs[2]")->file(), "Set_Tab_On.png");
    EXPECT_EQ(sprite("symbolSetTabs[1]")->file(), "Set_Tab.png");
    EXPECT_EQ(tileLabels(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_lower_a.png");
    // Changing the set starts at its first symbol.
    EXPECT_EQ(Tool_Index, 1);

    tapTab(3);
    EXPECT_EQ(tileLabels(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_digit_0.png");
    // The digits' second and last page holds four tiles.
    tapName("standNextArrow");
    // Gives the page turn time to end before the tiles are read or tapped.
    wait(0.6);
    EXPECT_EQ(NEXT, 2);
    EXPECT_EQ(tileLabels(), (std::vector<std::string>{"6", "7", "8", "9"}));
    tapName("standTiles[4]");
    waitFrames(2);
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_digit_9.png");
    tapName("standNextArrow");
    wait(0.6);
    EXPECT_EQ(NEXT, 2) << "no page after the last";
}

// The set chosen last opens again on the next launch; a missing or bad value opens the
// capitals.
TEST_F(SetChoiceTest, TheStoredSetOpensOnTheNextLaunchAndABadValueReadsAsTheCapitals) {
    openTracing();
    tapTab(3);
    // Unlike relaunchWithSettings this leaves the file alone, so the set read next is the one that
    // the tap stored.
    launch();  // the same settings file
    openTracing();
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_digit_0.png");
    EXPECT_EQ(sprite("symbolSetTabs[3]")->file(), "Set_Tab_On.png");

    // Valid sets are 0 to 2, so 3 and -1 lie just outside at either end, and abc is no number at
    // all.
    const struct {
        const char* stored;
        const char* trace;
    } cases[] = {
        {"TracingSet=1\n", "Trace_lower_a.png"},
        {"TracingSet=2\n", "Trace_digit_0.png"},
        {"", "Trace_1.png"},
        {"TracingSet=3\n", "Trace_1.png"},
        {"TracingSet=-1\n", "Trace_1.png"},
        {"TracingSet=abc\n", "Trace_1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        relaunchWithSettings(c.stored);
        openTracing();
        EXPECT_EQ(sprite("letterTrace")->file(), c.trace);
    }
}

// A letter or page of another set left in the game-wide state starts the set over.
TEST_F(SetChoiceTest, ALetterBeyondTheDigitsOpensTheirFirst) {
    relaunchWithSettings("TracingSet=2\n");
    // Neither value exists among the digits, which have ten symbols on two pages. Both must return
    // to 1 and not be held at the last symbol or page.
    Tool_Index = 26;
    NEXT = 5;
    SceneManager::OnLearn_Part2_Trace();
    waitFrames(2);
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_EQ(NEXT, 1);
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_digit_0.png");
}

// --- cards, counts and rewards ----------------------------------------------------------------

class SymbolCardTest : public SymbolSetTest {
protected:
    // Returns as soon as the card is there, so a caller that reads frameTime() next has the moment
    // of opening as its base for the voices' times.
    void finish(const Symbol& s) {
        openSymbol(s);
        traceExactly(s, s.slot().placedCount);
        ASSERT_GE(waitForNode("alertCard", 2.5), 0);
    }
    int countedShown() const {
        int count = 0;
        for (int k = 1; k <= 9; ++k) {
            eng::Node* n = find("countedObjects[" + std::to_string(k) + "]");
            // Being visible is not enough: an object still scaled to 0.2 or less is not counted as
            // shown. A missing node adds zero.
            count += n && n->visible() && n->scaleX() > 0.2f;
        }
        return count;
    }
};

// The card's pencil opens each set's write board: small letters and digits on their school
// lines, the capitals without; writing the symbol's own strokes there earns the stars.
TEST_F(SymbolCardTest, EverySetIsWrittenFromMemoryOnItsOwnLines) {
    // Numbers are places in the set: b, g, the digit 3 and the capital B.
    for (const Symbol s : {Symbol{SymbolSet::LowerCase, 2}, Symbol{SymbolSet::LowerCase, 7},
                           Symbol{SymbolSet::Digits, 4}, Symbol{SymbolSet::Capitals, 2}}) {
        SCOPED_TRACE(s.key());
        finish(s);
        wait(2.3);  // the card has said its words
        tapName("writeButton");
        waitFrames(2);
        ASSERT_NE(find("writeBoard"), nullptr);
        EXPECT_EQ(find("writeLines") != nullptr, s.set != SymbolSet::Capitals);
        const std::size_t since = mark();
        // The strokes come from the same model that the symbol's id names, so a faithful copy
        // should earn all three stars. The finger is already on the first point, hence the drags
        // begin with the second.
        for (const writing::Polyline& line : writing::symbolModel(s.id()).strokes) {
            fingerDown(line.front());
            for (std::size_t i = 1; i < line.size(); ++i) fingerDragTo(line[i], 8);
            fingerUp();
        }
        wait(1.3);
        const std::vector<json> judged = logOf("write", since);
        // All strokes together must give one verdict. Judging after each stroke would log several,
        // and the ASSERT also guards the reading of judged[0].
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_EQ(judged[0]["symbol"], s.text());
        EXPECT_EQ(judged[0]["stars"], 3) << judged[0].dump();
        wait(3.0);
    }
}

TEST_F(SymbolCardTest, ASmallLetterSpeaksLikeItsCapital) {
    const std::size_t since = mark();
    finish({SymbolSet::LowerCase, 2});
    const double opened = frameTime();
    wait(2.2);
    EXPECT_EQ(labelText("alertLetterLabel"), "b");
    EXPECT_EQ(labelText("alertForLabel"), "for");
    EXPECT_EQ(sprite("alertObject")->file(), "Object_2.png");
    // Times count from the card's opening: 0.8, 1.5 and 2.0 s, all inside the 2.2 s waited above.
    // A voice that never sounded gives -1, which lands far from its expected offset and fails.
    EXPECT_NEAR(effectTime("Alphabet_2.mp3", since) - opened, 0.8, kSlack);
    EXPECT_NEAR(effectTime("Four.mp3", since) - opened, 1.5, kSlack);
    EXPECT_NEAR(effectTime("Alphabet_name_2.mp3", since) - opened, 2.0, kSlack);
}

// A digit's card counts its objects in, one voice each, then says the number; zero shows
// none and says "zero".
TEST_F(SymbolCardTest, ADigitCardCountsItsObjectsThenSaysTheNumber) {
    const struct {
        int digit;
        const char* word;
    } cases[] = {{3, "three"}, {0, "zero"}, {9, "nine"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::size_t since = mark();
        // The digit's number in its set is one higher, so 3 is opened as 4 and 0 as 1.
        finish({SymbolSet::Digits, c.digit + 1});
        const double opened = frameTime();
        EXPECT_EQ(labelText("alertLetterLabel"), std::to_string(c.digit));
        EXPECT_EQ(labelText("alertForLabel"), c.word);
        EXPECT_FALSE(find("alertObject")->visible());
        // Allows 0.6 s for each object, with 0.8 s before and after: 3.4 s for three, 1.6 s for
        // zero and 7 s for nine.
        wait(0.8 + 0.6 * c.digit + 0.8);
        EXPECT_EQ(countedShown(), c.digit);
        std::vector<std::string> numbers;
        // Takes just the files whose names begin with Number_ and that sounded once the card was
        // open; the mark was set before tracing.
        for (const Effect& e : timedEffectsSince(since))
            if (e.file.rfind("Number_", 0) == 0 && e.t >= opened) numbers.push_back(e.file);
        std::vector<std::string> expected;
        // The count comes first and the number itself once more at the end: 3 expects the files
        // for 1, 2, 3 and 3, while 0 skips the loop and expects its own file alone.
        for (int i = 1; i <= c.digit; ++i)
            expected.push_back("Number_" + std::to_string(i) + ".mp3");
        expected.push_back("Number_" + std::to_string(c.digit) + ".mp3");
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(effectTime("Four.mp3", since), -1) << "no \"for\" on a digit's card";
    }
}

TEST_F(SymbolCardTest, TheLastSymbolOfASetHasNoNextButtonAndTheNextOpensTheFollowingPage) {
    finish({SymbolSet::Digits, 10});
    EXPECT_FALSE(find("alertNextButton")->visible());
    // f sits on the sixth and last tile of page 1, so the next symbol needs a page turn as well as
    // a new letter.
    finish({SymbolSet::LowerCase, 6});
    wait(2.2);
    tapName("alertNextButton");
    waitFrames(3);
    EXPECT_EQ(NEXT, 2) << "g starts the second page";
    EXPECT_EQ(sprite("letterTrace")->file(), "Trace_lower_g.png");
}

// Stars on the tiles per symbol, under keys of their own; a whole set brings its reward.
TEST_F(SymbolCardTest, StarsCountsAndTheWholeSetReward) {
    finish({SymbolSet::LowerCase, 1});
    EXPECT_TRUE(find("standStars[1]")->visible());
    EXPECT_FALSE(find("standStars[2]")->visible());
    EXPECT_EQ(eng::director().settings().getInt("TracedCount_lower_a", 0), 1);
    EXPECT_EQ(eng::director().settings().getInt("TracedCount_A", 0), 0)
        << "the capital is not counted";
    openLetter(1);
    // The set is taken up when the scene opens, so the scene has to be opened again after this
    // change for the tiles to show the capitals.
    eng::director().settings().setInt("TracingSet", 0);
    openLetter(1);
    EXPECT_FALSE(find("standStars[1]")->visible()) << "A has no star of a's";

    // Marks 0 to 8 as traced, which leaves 9 as the one missing digit. Finishing it below
    // completes the set.
    for (int n = 1; n <= 9; ++n)
        eng::director().settings().setInt("TracedCount_digit_" + std::to_string(n - 1), 1);
    std::size_t since = mark();
    finish({SymbolSet::Digits, 10});
    wait(4.5);
    EXPECT_GE(effectTime("WholeNumbers.mp3", since), 0);
    EXPECT_EQ(effectTime("WholeAlphabet.mp3", since), -1);

    for (int n = 1; n <= 25; ++n)
        eng::director().settings().setInt(
            "TracedCount_lower_" + std::string(1, static_cast<char>('a' + n - 1)), 1);
    // A new mark keeps sounds of the digits' reward out of the check. The loop above counted a to
    // y, so z completes this set.
    since = mark();
    finish({SymbolSet::LowerCase, 26});
    wait(4.5);
    EXPECT_GE(effectTime("WholeAlphabet.mp3", since), 0);
}

// The parents' reset clears the other sets' counts too, and writes no key a file never had.
TEST_F(SymbolCardTest, TheParentsResetClearsEverySetsCounts) {
    eng::SettingsStore& settings = eng::director().settings();
    // First reset, before any of these counts was stored: no write for a small letter or a digit
    // may appear in the log.
    std::size_t since = mark();
    stored::resetTracedCounts();
    for (const json& e : logOf("setting", since)) {
        const std::string key = e["key"];
        EXPECT_EQ(key.find("TracedCount_lower_"), std::string::npos) << key;
        EXPECT_EQ(key.find("TracedCount_digit_"), std::string::npos) << key;
    }
    settings.setInt("TracedCount_lower_q", 4);
    settings.setInt("TracedCount_digit_7", 1);
    settings.setInt("TracedCount_Q", 2);
    stored::resetTracedCounts();
    // The default of -1 tells a count set to 0 from a key that is absent, which would read as -1
    // and fail.
    EXPECT_EQ(settings.getInt("TracedCount_lower_q", -1), 0);
    EXPECT_EQ(settings.getInt("TracedCount_digit_7", -1), 0);
    EXPECT_EQ(settings.getInt("TracedCount_Q", -1), 0);
}

// --- layout on real screens -------------------------------------------------------------------

struct Screen {
    int width, height;
    bool mended;  // neither at least as wide as the design aspect nor 4:3: nothing on the board
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// The shapes the tracing scene's window-fit tests use.
const Screen kScreens[] = {
    {1136, 640, false},  {1920, 1080, false}, {1280, 720, false},  {1366, 768, false},
    {2340, 1080, false}, {1024, 768, false},  {2048, 1536, false}, {1280, 960, false},
    {1600, 1200, false}, {1280, 800, true},   {1920, 1200, true},  {2560, 1600, true},
    {800, 480, true},    {1024, 600, true},   {2048, 1152, true},  {720, 1280, true},
};

struct Area {
    float x0, y0, x1, y1;
};

Area areaOf(const json& node) {
    // The box holds x, y, width and height; the area holds two opposite corners. [10, 20, 30, 40]
    // becomes 10, 20, 40, 60.
    const json& b = node.at("worldBox");
    const float x = b[0].get<float>(), y = b[1].get<float>();
    return {x, y, x + b[2].get<float>(), y + b[3].get<float>()};
}

bool overlaps(const Area& a, const Area& b) {
    // The comparisons are strict, so areas that merely share an edge do not overlap: 0 to 10 and
    // 10 to 20 are clear of each other.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class SetTabsFit : public SymbolSetTest, public ::testing::WithParamInterface<Screen> {};

// On every screen and every set's first and last page, the tabs lie inside the window and
// cover neither the paint area (nor, where the layout is mended, the board), the side
// buttons, the stand's arrows nor its tiles; the stand keeps inside the window.
TEST_P(SetTabsFit, TheTabsKeepClearOfTheBoardButtonsAndStand) {
    const Screen& screen = GetParam();
    launch(screen.width, screen.height);
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    for (SymbolSet set : {SymbolSet::Capitals, SymbolSet::LowerCase, SymbolSet::Digits}) {
        for (int page : {1, letters::pageCount(set)}) {
            SCOPED_TRACE(std::string(letters::setLabel(set)) + " page " + std::to_string(page));
            // The first tile's symbol is opened, which brings up the wanted page with the set
            // stored as the one in use.
            openSymbol({set, letters::symbolOnTile(set, page, 1)});
            const json d = dump();
            auto area = [&](const std::string& name) {
                const json* n = headless_test::findNode(d["scene"], name);
                // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns
                // a value. A missing node is reported and stands in as an empty area, so the
                // remaining checks still run.
                EXPECT_NE(n, nullptr) << name;
                return n ? areaOf(*n) : Area{};
            };
            std::vector<std::string> others = {"backButton", "musicButton", "standPrevArrow",
                                               "standNextArrow", "paintArea"};
            if (screen.mended) others.push_back("traceBoard");
            for (int k = 1; k <= 6; ++k) {
                const json* t = headless_test::findNode(d["scene"], tileName(k));
                ASSERT_NE(t, nullptr);
                // Hidden tiles take up no room on the stand, so they are neither held to the
                // window nor compared with the tabs.
                if ((*t)["visible"].get<bool>()) {
                    others.push_back(tileName(k));
                    const Area a = areaOf(*t);
                    // The margin of 0.01 px allows for float rounding when a node lies right at
                    // the window's edge.
                    EXPECT_TRUE(a.x0 >= -0.01f && a.y0 >= -0.01f && a.x1 <= w + 0.01f &&
                                a.y1 <= h + 0.01f)
                        << tileName(k) << " leaves the window";
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const std::string tab = "symbolSetTabs[" + std::to_string(k) + "]";
                const Area a = area(tab);
                EXPECT_TRUE(a.x0 >= -0.01f && a.y0 >= -0.01f && a.x1 <= w + 0.01f &&
                            a.y1 <= h + 0.01f)
                    << tab << " leaves the window";
                // `others` is built anew for each page, so it holds the tiles visible on this one
                // along with the fixed buttons and the paint area.
                for (const std::string& other : others)
                    EXPECT_FALSE(overlaps(a, area(other))) << tab << " covers " << other;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SetTabsFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tracing_test
