// The stand's three set tabs, ABC, abc and 123, in the column of the back and music buttons:
// a tap chooses the set, stores it ("TracingSet") and lays out its first symbol on its first
// page.
#include <algorithm>
#include <string>

#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/ScenePattern.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr const char* kTabPicture = "Set_Tab.png";
constexpr const char* kChosenTabPicture = "Set_Tab_On.png";
// The tabs share the column between the music button and the stand's back arrow, whatever
// the window's shape, with a little air around each.
constexpr float kTabRoom = 1.1f;
constexpr int kTabLabelSize = 28;
constexpr eng::Color3B kTabLabelColour{238, 3, 86};

letters::SymbolSet setOfTab(int k) {
    return letters::symbolSetFrom(k - 1);
}

}  // namespace

void Learn_Part2_Trace::buildSymbolSetTabs() {
    // The column's ends in window space: the music button's lower edge, the arrow's upper one.
    const eng::Rect arrow = letterStand.prevArrow()->boundingBox();
    const float arrowTop = traceBoard->toWorldSpace({arrow.minX(), arrow.maxY()}).y;
    const float musicBottom = musicButton->boundingBox().minY();
    const float step = std::max(0.0f, musicBottom - arrowTop) / letters::kSymbolSetCount;
    for (int k = 1; k <= letters::kSymbolSetCount; ++k) {
        eng::Sprite* tab = eng::Sprite::create(kTabPicture);
        tab->setName("symbolSetTabs[" + std::to_string(k) + "]");
        const float height = std::max(1.0f, tab->contentSize().height);
        tab->setScale(std::min(minScale, step / (height * kTabRoom)));
        tab->setPosition(backButton->position().x,
                         musicBottom - step * (static_cast<float>(k) - 0.5f));
        addChild(tab, 0);
        symbolSetTabs[k - 1] = tab;

        eng::Label* label =
            eng::Label::create(letters::setLabel(setOfTab(k)), kFont, kTabLabelSize);
        label->setName("symbolSetTabLabels[" + std::to_string(k) + "]");
        label->setPosition(tab->contentSize().width / 2, tab->contentSize().height / 2);
        label->setColor(kTabLabelColour);
        tab->addChild(label, 0);
        symbolSetTabLabels[k - 1] = label;
    }
    markSymbolSetTabs();
}

void Learn_Part2_Trace::markSymbolSetTabs() {
    for (int k = 1; k <= letters::kSymbolSetCount; ++k) {
        if (!symbolSetTabs[k - 1]) continue;
        const bool chosen = setOfTab(k) == tracingSet;
        symbolSetTabs[k - 1]->setTexture(chosen ? kChosenTabPicture : kTabPicture);
    }
}

bool Learn_Part2_Trace::touchSymbolSetTabs() {
    for (int k = 1; k <= letters::kSymbolSetCount; ++k) {
        if (!symbolSetTabs[k - 1] || !scene_base::hitsVisible(symbolSetTabs[k - 1], touchPoint))
            continue;
        CallSound(scene_base::kClickSound);
        scene_base::pressPop(symbolSetTabs[k - 1], minScale, 0.85f, 1.0f);
        if (setOfTab(k) != tracingSet) chooseSymbolSet(setOfTab(k));
        return true;
    }
    return false;
}

void Learn_Part2_Trace::chooseSymbolSet(letters::SymbolSet set) {
    tracingSet = set;
    stored::setTracingSet(static_cast<int>(set));
    Tool_Index = 1;
    NEXT = 1;
    markSymbolSetTabs();
    CallNextLevel();
}

int Learn_Part2_Trace::symbol() const {
    return letters::symbolId(tracingSet, Tool_Index);
}
