/*
 * Shows one child's progress as a symbol grid, two bar charts and lines of advice, and prints a
 * practice sheet on request. setChild stores the slot in a file-level variable, which init reads
 * to find the child. init computes figures once, and the grid, the charts, the texts and later the
 * sheet all draw on that result. Touches lead either back to the children page or to printSheet,
 * which writes its outcome into a label that init left empty.
 */
#include "game/parents/ChildReport.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Director.h"
#include "game/parents/CentredLayout.h"
#include "game/parents/ParentsLook.h"
#include "game/parents/PracticeSheet.h"
#include "game/profiles/Avatar.h"
#include "game/profiles/PlayHistory.h"
#include "game/profiles/ProfileSettings.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/SceneManager.h"

namespace {

constexpr eng::Color3B kTracedTint{255, 206, 84};
// Design units: the x of the first cell, the step to the next one, and the y of the first two rows
// at their widest spacing, 80 apart.
constexpr float kCellX = 100, kCellPitch = 56, kCellRowY[2] = {496, 416};
constexpr int kCellsPerRow = 13;
// With 21 per row, all 62 symbols of the three sets fit into three rows.
constexpr int kWideRow = 21;        // per row once there are more than 26 symbols
constexpr float kGridHeight = 130;  // design units the grid's rows share, above the charts
constexpr float kChartBottomY = 236, kChartHeight = 100;
constexpr float kBarWidthShare = 0.7f;
constexpr std::size_t kFirstLineFindings = 2;
constexpr float kLineWidth = 960;  // design units a findings line may take, from x 92

// Lives outside the class because the slot is chosen before the page object exists.
int reportSlot = 0;

// Looks the child up afresh on each call. If no child has the stored slot, the chosen child is
// reported instead.
const profiles::Child& reportChild() {
    for (const profiles::Child& c : profiles::children())
        if (c.slot == reportSlot) return c;
    return profiles::chosen();
}

// The legend in buildGrid repeats these three tints, so a change here has to be made there too.
eng::Color3B tintOf(report::Status status) {
    switch (status) {
        case report::Status::Written:
            return parents::kOnTint;
        case report::Status::Traced:
            return kTracedTint;
        default:
            return parents::kOffTint;
    }
}

}  // namespace

using scene_base::hits;

// Has to come before create(), since init picks the child; a page already built keeps the figures
// it was made with.
void ChildReport::setChild(int slot) {
    reportSlot = slot;
}

ChildReport* ChildReport::create() {
    return scene_base::create<ChildReport>();
}

bool ChildReport::init() {
    if (!SceneShell::init()) return false;
    const parents::CentredLayout at{winSize, minScale};

    const profiles::Child& child = reportChild();
    // A view of the shared store under this child's own prefix, made from slot and generation, so
    // the figures are those of the reported child even when another one is chosen.
    profiles::ProfileSettings childStore;
    childStore.setBase(&profiles::sharedStore());
    childStore.setPrefix(profiles::childPrefix(child.slot, child.generation));
    figures = report::figuresFor(childStore, history::today());
    // From the first report on, the weeks and days are kept for the charts.
    history::keep();

    frame = parents::addPageFrame(this, winSize, minScale, "Report");
    reportAvatar =
        profiles::addAvatar(this, "reportAvatar", child, 76 * minScale, at.at(1040, 578));
    // The grid and both charts read figures, so they can be built only after it is filled.
    buildGrid();
    buildChart("weekBars", "Stars per week", figures.weeklyStars.data(), report::kWeeks,
               {120, kChartBottomY}, 44, "8 weeks ago", "this week");
    buildChart("dayBars", "Minutes per day", figures.dailyMinutes.data(), report::kDays,
               {600, kChartBottomY}, 32, "2 weeks ago", "today");

    std::string practise = "Letters to practise:";
    for (const report::SymbolFigure& s : figures.toPractise) practise += " " + s.text;
    practiseLine = parents::addText(this, "practiseLine", practise, 30, minScale, at.at(92, 170));
    practiseLine->setAnchor({0.0f, 0.5f});
    // The findings on two lines: the first two sentences (the judge's, when the child wrote
    // from memory), then the rest smaller; each line narrowed to the panel if it is too wide.
    std::string findings, more;
    for (std::size_t k = 0; k < figures.findings.size(); ++k) {
        std::string& line = k < kFirstLineFindings ? findings : more;
        // The separator goes between sentences and not before the first. Three findings a, b, c
        // give "a. b" and "c"; with two or fewer the second line stays empty.
        line += (line.empty() ? "" : ". ") + figures.findings[k];
    }
    findingsLine = parents::addText(this, "findingsLine", findings, 24, minScale, at.at(92, 120));
    findingsLine->setAnchor({0.0f, 0.5f});
    moreFindingsLine =
        parents::addText(this, "moreFindingsLine", more, 20, minScale, at.at(92, 94));
    moreFindingsLine->setAnchor({0.0f, 0.5f});
    for (eng::Label* line : {findingsLine, moreFindingsLine}) {
        // The content size does not include the label's scale, so it is multiplied in to get the
        // width on screen.
        const float wide = line->contentSize().width * line->scaleX();
        if (wide > kLineWidth * minScale)
            line->setScale(line->scaleX() * kLineWidth * minScale / wide);
    }
    if (!child.name.empty()) {
        reportName =
            parents::addText(this, "reportName", child.name, 30, minScale, at.at(972, 578));
        // Anchored at its right edge, so a long name grows to the left, away from the avatar.
        reportName->setAnchor({1.0f, 0.5f});
    }

    printButton = parents::addPill(this, winSize, minScale, "printButton", "Print a practice sheet",
                                   {900, 170}, 2.3f);
    sheetResult = parents::addText(this, "sheetResult", "", 20, minScale, at.at(568, 70));
    parents::addText(this, "privacyLine", parents::kPrivacyLine, 20, minScale, at.at(568, 36));
    return true;
}

void ChildReport::buildGrid() {
    const parents::CentredLayout at{winSize, minScale};
    // The capitals fill two rows of 13; more sets make more, smaller rows in the same space.
    const int count = static_cast<int>(figures.symbols.size());
    // 26 symbols or fewer keep 13 to a row; 27 or more switch to the wide row.
    const int perRow = count <= 2 * kCellsPerRow ? kCellsPerRow : kWideRow;
    // Rounds up: 62 symbols give (62 + 20) / 21 = 3 rows. The minimum of 1 keeps the division by
    // rows below valid when there are no symbols.
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    // Keeps the width of a full row the same: 56 * 13 / 21 is about 34.7 units per cell.
    const float pitch = kCellPitch * kCellsPerRow / perRow;
    // Rows share the grid's height but are never more than 80 apart: two rows give 130 / 2 = 65,
    // three about 43.3.
    const float rowPitch = std::min(kCellRowY[0] - kCellRowY[1], kGridHeight / rows);
    // The tighter direction decides the cell size. For 62 symbols the columns allow 34.7 / 56 =
    // 0.62 and the rows 43.3 / 80 = 0.54, so cells are drawn at 0.54.
    const float shrink =
        std::min({1.0f, pitch / kCellPitch, rowPitch / (kCellRowY[0] - kCellRowY[1])});
    for (int k = 0; k < count; ++k) {
        const report::SymbolFigure& s = figures.symbols[static_cast<std::size_t>(k)];
        const int row = k / perRow;
        const int column = k % perRow;
        eng::Sprite* cell = scene_base::addSprite(this, parents::kTilePicture,
                                                  "symbolCells[" + std::to_string(k + 1) + "]");
        cell->setScale(minScale * shrink);
        // y points upwards, so later rows subtract from the first row's y.
        cell->setPosition(at.at(kCellX + column * pitch, kCellRowY[0] - row * rowPitch));
        cell->setColor(tintOf(s.status));
        const eng::Size size = cell->contentSize();
        // The texts are children of the cell and placed in its own units. Scale 1 is enough,
        // because the cell's scale, with minScale and shrink in it, applies to them as well.
        parents::addText(cell, "", s.text, 30, 1.0f, {size.width / 2, size.height * 0.64f});
        parents::addText(cell, "", std::to_string(s.stars), 22, 1.0f,
                         {size.width / 2, size.height * 0.25f});
        symbolCells.push_back(cell);
    }
    struct Key {
        const char* text;
        eng::Color3B tint;
    };
    const Key keys[] = {{"not tried", parents::kOffTint},
                        {"traced", kTracedTint},
                        {"written from memory", parents::kOnTint}};
    for (int k = 0; k < 3; ++k) {
        eng::Sprite* swatch = scene_base::addSprite(this, parents::kSegmentPicture,
                                                    "legend[" + std::to_string(k + 1) + "]");
        swatch->setScale(0.5f * minScale);
        swatch->setColor(keys[k].tint);
        swatch->setPosition(at.at(830, 500 - k * 36));
        eng::Label* text =
            parents::addText(this, "", keys[k].text, 22, minScale, at.at(848, 500 - k * 36));
        text->setAnchor({0.0f, 0.5f});
    }
}

// Draws count bars side by side, with origin as the foot of the first one in design units and
// pitch as the step between them. Heights are relative to the chart's own largest value, so bars
// of different charts cannot be compared by height. count must be at least 1, because the maximum
// is read from the array.
void ChildReport::buildChart(const char* name, const char* caption, const int* values, int count,
                             eng::Vec2 origin, float pitch, const char* oldest,
                             const char* newest) {
    const parents::CentredLayout at{winSize, minScale};
    // At least 1, so a chart holding nothing but zeros does not divide by zero.
    const int most = std::max(1, *std::max_element(values, values + count));
    eng::Label* title = parents::addText(this, std::string(name) + "Caption", caption, 24, minScale,
                                         at.at(origin.x - 20, origin.y + kChartHeight + 28));
    title->setAnchor({0.0f, 0.5f});
    for (int k = 0; k < count; ++k) {
        eng::Sprite* bar = scene_base::addSprite(
            this, parents::kSegmentPicture, std::string(name) + "[" + std::to_string(k + 1) + "]");
        const eng::Size size = bar->contentSize();
        // kChartHeight is a float, so nothing is lost to integer division: with a largest value of
        // 4, a 3 becomes 75 units high.
        const float height = kChartHeight * values[k] / most;
        // Standing on its lower edge, the bar grows upwards from the base line when it is
        // stretched.
        bar->setAnchor({0.5f, 0.0f});
        // Dividing by the picture's width turns the wanted width into a scale: at pitch 44 the bar
        // covers 0.7 * 44 = 30.8 units. The lower bound of 1 avoids dividing by an empty picture's
        // size.
        bar->setScaleX(minScale * kBarWidthShare * pitch / std::max(1.0f, size.width));
        // A zero still gets a bar 2 units high, so its week or day keeps a visible place in the
        // row.
        bar->setScaleY(minScale * std::max(2.0f, height) / std::max(1.0f, size.height));
        bar->setColor(values[k] > 0 ? parents::kOnTint : parents::kOffTint);
        bar->setPosition(at.at(origin.x + k * pitch, origin.y));
        if (values[k] > 0)
            parents::addText(this, "", std::to_string(values[k]), 18, minScale,
                             at.at(origin.x + k * pitch, origin.y + height + 12));
    }
    // Which end is which, under the first and the last bar.
    parents::addText(this, "", oldest, 16, minScale, at.at(origin.x, origin.y - 14));
    parents::addText(this, "", newest, 16, minScale,
                     at.at(origin.x + (count - 1) * pitch, origin.y - 14));
}

void ChildReport::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    // Once the page is being left, further touches are dropped, so a second tap on back cannot ask
    // for the scene change again.
    if (leaving || !scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (hits(frame.back, touchPoint)) {
        leaving = true;
        scene_base::callSound(parents::kClick);
        return SceneManager::OnChildrenPage();
    }
    if (hits(printButton, touchPoint)) printSheet();
}

// Uses the practice list worked out in init, but looks up the child and the date at the moment of
// the press. Each press overwrites the previous message and tint, so the page shows the latest
// outcome.
void ChildReport::printSheet() {
    scene_base::callSound(parents::kClick);
    const sheet::Result r =
        sheet::print(sheet::requestFor(figures.toPractise, reportChild(), history::today()));
    sheetResult->setText(r.ok ? "Saved: " + r.path : "Not saved: " + r.error);
    printButton->setColor(r.ok ? parents::kOnTint : parents::kWarnTint);
}
