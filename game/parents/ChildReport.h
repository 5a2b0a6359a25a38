#pragma once
// The parents' report on one child (from the children's page): a grid of every symbol of every
// set tinted by status (grey not tried, yellow traced, green written from memory) with its
// star count, the stars of the last eight weeks and the minutes of the last fourteen days as
// bar charts, the six letters to practise, findings in words (what the write judge found most
// often, then what the counts say), the child's name if it has one, and "Print a practice
// sheet", which writes the sheet of those six and shows where it went. Back returns to the
// children's page. Drawn from the child's stored values (report::figuresFor).
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/parents/ParentsPage.h"
#include "game/parents/ReportFigures.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class ChildReport : public scene_base::SceneShell {
public:
    // The child the next report is about (its slot); the chosen child until set.
    static void setChild(int slot);
    static ChildReport* create();
    const char* typeName() const override { return "ChildReport"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

private:
    friend ChildReport* scene_base::create<ChildReport>();
    ChildReport() = default;

    void buildGrid();
    void buildChart(const char* name, const char* caption, const int* values, int count,
                    eng::Vec2 designOrigin, float pitch, const char* oldest, const char* newest);
    void printSheet();

    report::Figures figures;
    parents::PageFrame frame;
    eng::Sprite* reportAvatar = nullptr;
    std::vector<eng::Sprite*> symbolCells;
    eng::Label* practiseLine = nullptr;
    eng::Label* findingsLine = nullptr;
    eng::Label* moreFindingsLine = nullptr;
    eng::Label* reportName = nullptr;  // the child's name beside the avatar, when it has one
    eng::Sprite* printButton = nullptr;
    eng::Label* sheetResult = nullptr;

    bool leaving = false;
};
