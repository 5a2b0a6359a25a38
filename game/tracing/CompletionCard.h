#pragma once
// The completion card over the tracing scene: the traced symbol in the colour it was traced
// in, "for" and its object (a digit: its word and that many objects counted in), spoken one
// after another, with home, replay and next buttons and the pencil that opens the write board.
// It owns its nodes, null until it opens: "alertBackdrop" and "alertCard" on the scene's layer,
// and on the card "alertLetterLabel", "alertForLabel", "alertObject", "alertHomeButton",
// "alertReplayButton", "alertNextButton", "writeButton" and "countedObjects[1]" ... "[9]"
// (once the scene's alertBackdrop ... alertNextButton). It also owns the test of a touch on
// its buttons. What a button does (leaving the scene, the write board) is the scene's; the
// card calls back only through SceneCalls and `openWriteBoard`.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/letters/Symbols.h"
#include "game/scene_base/HitAreas.h"
#include "game/tracing/Palette.h"
#include "game/tracing/SceneCalls.h"

namespace tracing {

class CompletionCard {
public:
    static constexpr int kMaxCounted = 9;
    // Where the stars burst as the card opens (design points under the letter placement).
    static constexpr eng::Vec2 kStarA{468, 420};
    static constexpr eng::Vec2 kStarB{668, 220};
    static constexpr const char* kStars = "comp_star.plist";

    enum class Button { None, Home, Replay, Next, Write };

    // The layer the card opens on and runs its timed steps on, the window it fills, the letter
    // placement for design points, the scene's calls, and what the pencil does.
    struct Setup {
        eng::Node* layer = nullptr;
        eng::Size winSize;
        eng::Vec2 axisScale;
        float minScale = 0;
        std::function<eng::Vec2(float, float)> place;
        SceneCalls calls;
        std::function<void()> openWriteBoard;
    };
    void attach(Setup setup);

    // What is on the board when the card opens.
    struct Traced {
        int n = 0;  // the symbol's number within its set (Tool_Index)
        letters::SymbolSet set = letters::SymbolSet::Capitals;
        int symbol = 0;                         // its id
        const PaletteColour* colour = nullptr;  // the colour it was traced in, or null
        int writeStep = 0;                      // the "WriteStep" setting
    };
    // Builds the card and starts its pop-in, its bursts and its voices; closes the touch gate,
    // which the card's timed steps reopen. Returns the stand page that the symbol starts (which
    // the next scene opens on), or 0.
    int open(const Traced& traced);
    bool isOpen() const { return card_ != nullptr; }

    // The button a touch at `glPoint` presses (its picture in the card's space, or its grown
    // area in `areas`; the pencil by its picture), given its pressed look.
    Button press(eng::Vec2 glPoint, const scene_base::HitAreas& areas);
    // The card's pop-in: to 0.85 and back up to its full size in 0.3 s.
    void pop();

    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* replayButton() const { return replayButton_; }
    eng::Sprite* nextButton() const { return nextButton_; }

private:
    // A pale colour (yellow, green, cyan, orange, pink) on the cream card outlines both labels.
    void outlinePaleLabels();
    // The three voices of letter n: the letter at 0.8 s, "for" at 1.5 s, the object's name at
    // 2.0 s, after which the card's buttons answer.
    void sayLetterAndObject(int n);
    // The card of a lower-case letter or a digit (SymbolCard.cpp), once the frame and buttons
    // are up: a small letter speaks like its capital; a digit shows its numeral, its word and
    // that many objects popping in while a voice counts them, then says the number.
    int showSymbol(const Traced& traced);
    void showDigit(int digit);

    Setup setup_;
    // Nodes, owned by the scene graph.
    // "alertBackdrop": the dimmed screen behind the card, on the layer.
    eng::Sprite* backdrop_ = nullptr;
    // "alertCard": the card, on the layer; the parent of the rest.
    eng::Sprite* card_ = nullptr;
    // "alertLetterLabel": the symbol, in the colour it was traced in.
    eng::Label* letterLabel_ = nullptr;
    // "alertForLabel": "for", or a digit's word, in the same colour.
    eng::Label* forLabel_ = nullptr;
    // "alertObject": the letter's object (hidden for a digit).
    eng::Sprite* object_ = nullptr;
    // "alertHomeButton", "alertReplayButton", "alertNextButton": to the main menu, the same
    // symbol again, the next one (hidden after the last of a set).
    eng::Sprite* homeButton_ = nullptr;
    eng::Sprite* replayButton_ = nullptr;
    eng::Sprite* nextButton_ = nullptr;
    // "writeButton": the pencil that opens the write board, unless WriteStep is 0.
    eng::Sprite* writeButton_ = nullptr;
    // "countedObjects[k]": a digit's objects, popping in as they are counted.
    eng::Sprite* counted_[kMaxCounted] = {};
};

}  // namespace tracing
