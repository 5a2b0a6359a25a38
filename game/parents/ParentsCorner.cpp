/*
 * Builds the settings screen and paints it from the settings store. init runs the shell's set-up,
 * places the controls row by row, and then calls the refresh methods, which light the choices and
 * fill in the volumes and counts. The touch methods change the store and call the same refresh
 * methods, so the screen keeps no copy of a setting that could drift from it. The reset question
 * is different: resetAsking lives only in this object, and refreshProgress shows it along with the
 * counts.
 */
#include "game/parents/ParentsCorner.h"

#include <string>

#include "engine/runtime/Director.h"
#include "game/app/Version.h"
#include "game/letters/LetterCatalogue.h"
#include "game/parents/CentredLayout.h"
#include "game/parents/ParentsLook.h"
#include "game/parents/ParentsPage.h"

namespace {

// Design x of a row's parts; rows are laid out top to bottom.
constexpr float kCaptionX = 92;
// The ten segments stand at 612, 644 and so on up to 612 + 9 * 32 = 900, which leaves 66 before
// the + key. A wider pitch or more steps would eat into that gap.
constexpr float kMinusX = 540, kFirstBarX = 612, kBarPitch = 32, kPlusX = 966, kValueX = 1050;
// y grows upwards, so lower rows have smaller values. These six rows are 66 apart.
constexpr float kMusicY = 528, kEffectsY = 462, kKeepY = 396, kTracingY = 330;
constexpr float kWriteStepY = 264, kStrictOrderY = 198;
// Four pills fit in a row, at 556, 710, 864 and 1018. The left-hand pill takes the fourth place of
// a row whose own choice needs two.
constexpr float kChoiceX = 556, kChoicePitch = 154;
// Thirteen tiles run from 392 to 392 + 12 * 56 = 1064. With two row heights there is room for 26
// tiles; more letters would need a third height.
constexpr float kTileX = 392, kTilePitch = 56, kTileRowY[2] = {130, 56};
constexpr eng::Vec2 kVersionAt{1040, 600};
// A name's index is the mode that a tap on its pill stores, so reordering the names would change
// what is saved.
constexpr const char* kTracingNames[] = {"Off", "Gentle", "Careful", "Strict"};
constexpr const char* kWriteStepNames[] = {"Never", "Pencil", "By itself"};
constexpr const char* kStrictOrderNames[] = {"Relaxed", "Strict"};

}  // namespace

using parents::CentredLayout;

ParentsCorner* ParentsCorner::create() {
    return scene_base::create<ParentsCorner>();
}

eng::Label* ParentsCorner::addCaption(const std::string& name, const char* text, float y) {
    const CentredLayout at{winSize, minScale};
    eng::Label* label = parents::addText(this, name, text, 34, minScale, at.at(kCaptionX, y));
    // Anchored at the middle of its left edge, so captions of different lengths all start at the
    // same x.
    label->setAnchor({0.0f, 0.5f});
    return label;
}

// The text is a child of the pill, centred in the pill's own content size at scale 1, so it
// shrinks and moves with the pill. No tint is set here: refreshChoices does that once every pill
// exists.
eng::Sprite* ParentsCorner::addChoice(const std::string& name, const char* text,
                                      eng::Vec2 designAt) {
    const CentredLayout at{winSize, minScale};
    eng::Sprite* choice = scene_base::addSprite(this, parents::kChoicePicture, name);
    choice->setScale(kChoiceScale * minScale);
    choice->setPosition(at.at(designAt.x, designAt.y));
    const eng::Size size = choice->contentSize();
    parents::addText(choice, "", text, 32, 1.0f, {size.width / 2, size.height / 2});
    return choice;
}

// Fills in the row's node pointers, which refreshVolume and touchVolume use without a null check,
// so a row must be built before either sees it. The prefix keeps node names apart: "music" gives
// "musicMinus", "musicBars[1]" and "musicValue".
void ParentsCorner::buildVolumeRow(VolumeRow& row, const char* prefix, const char* caption,
                                   float y) {
    const CentredLayout at{winSize, minScale};
    const std::string p = prefix;
    addCaption(p + "Caption", caption, y);
    auto key = [&](const char* suffix, const char* text, float x) {
        eng::Sprite* s = scene_base::addSprite(this, parents::kKeyPicture, p + suffix);
        // touchVolume passes the same 0.7 * minScale to pressPop for these keys, so the two must
        // change together.
        s->setScale(0.7f * minScale);
        s->setPosition(at.at(x, y));
        const eng::Size size = s->contentSize();
        parents::addText(s, "", text, 72, 1.0f, {size.width / 2, size.height / 2});
        return s;
    };
    row.minus = key("Minus", "-", kMinusX);
    for (int k = 0; k < kVolumeSteps; ++k) {
        eng::Sprite* bar = scene_base::addSprite(this, parents::kSegmentPicture,
                                                 p + "Bars[" + std::to_string(k + 1) + "]");
        // The uniform scale has to come before the height, which it would otherwise overwrite. The
        // height factor runs from 0.55 for the first segment to 0.55 + 0.05 * 9 = 1 for the last.
        bar->setScale(minScale);
        // Segments grow from left to right, as a volume does.
        bar->setScaleY(minScale * (0.55f + 0.05f * k));
        bar->setPosition(at.at(kFirstBarX + k * kBarPitch, y));
        row.bars[k] = bar;
    }
    row.plus = key("Plus", "+", kPlusX);
    // Empty until refreshVolume writes the percentage.
    row.value = parents::addText(this, p + "Value", "", 32, minScale, at.at(kValueX, y));
}

// Letters are numbered from 1, as in the node names and the calls to letterText and tracedCount,
// while the arrays start at 0; hence the n - 1 at each store.
void ParentsCorner::buildProgress() {
    const CentredLayout at{winSize, minScale};
    addCaption("progressCaption", "Letters traced", kTileRowY[0]);
    for (int n = 1; n <= kLetters; ++n) {
        // Letter 13 gives row 0, column 12 and ends the first row; letter 14 gives row 1, column
        // 0.
        const int row = (n - 1) / 13, column = (n - 1) % 13;
        eng::Sprite* tile = scene_base::addSprite(this, parents::kTilePicture,
                                                  "progressTiles[" + std::to_string(n) + "]");
        tile->setScale(minScale);
        tile->setPosition(at.at(kTileX + column * kTilePitch, kTileRowY[row]));
        const eng::Size size = tile->contentSize();
        parents::addText(tile, "", letters::letterText(n), 30, 1.0f,
                         {size.width / 2, size.height * 0.64f});
        // The count sits in the lower part of the tile, below the letter, and the "0" is replaced
        // when refreshProgress runs.
        progressCounts[n - 1] =
            parents::addText(tile, "progressCounts[" + std::to_string(n) + "]", "0", 22, 1.0f,
                             {size.width / 2, size.height * 0.25f});
        progressTiles[n - 1] = tile;
    }
    // Uses the choices' picture at full minScale, without kChoiceScale; tapReset gives pressPop
    // that same scale.
    resetButton = scene_base::addSprite(this, parents::kChoicePicture, "resetButton");
    resetButton->setScale(minScale);
    resetButton->setPosition(at.at(170, kTileRowY[1]));
    const eng::Size size = resetButton->contentSize();
    resetLabel = parents::addText(resetButton, "resetLabel", "Reset", 32, 1.0f,
                                  {size.width / 2, size.height / 2});
}

bool ParentsCorner::init() {
    if (!SceneShell::init()) return false;
    // Taken from winSize and minScale, so it must stay after the shell's init.
    const CentredLayout at{winSize, minScale};

    cornerBackground = scene_base::addSprite(this, parents::kBackgroundPicture, "cornerBackground");
    // Stretched separately along each axis to fit the window, while the panel and controls use
    // minScale on both axes and keep their proportions.
    cornerBackground->setScaleX(axisScale.x);
    cornerBackground->setScaleY(axisScale.y);
    cornerBackground->setPosition(winSize.width / 2, winSize.height / 2);

    cornerPanel = scene_base::addSprite(this, parents::kPanelPicture, "cornerPanel");
    cornerPanel->setScale(minScale);
    cornerPanel->setPosition(at.at(568, 320));

    cornerTitle =
        parents::addText(this, "cornerTitle", "Parents' corner", 46, minScale, at.at(568, 586));
    backButton = scene_base::addSprite(this, parents::kBackPicture, "backButton");
    backButton->setScale(0.8f * minScale);
    backButton->setPosition(at.at(84, 578));

    // The row must know its volume before refreshVolume or touchVolume runs, because both
    // dereference this pointer.
    music.volume = &stored::kMusic;
    buildVolumeRow(music, "music", "Music volume", kMusicY);
    effects.volume = &stored::kEffects;
    buildVolumeRow(effects, "effects", "Voice and sounds", kEffectsY);

    addCaption("keepMusicOffCaption", "Keep music off at start", kKeepY);
    // Index 0 is No and index 1 is Yes; the touch code stores choice == 1, so the order matters.
    // Node names count from 1.
    keepMusicOffChoices[0] = addChoice("keepMusicOffChoices[1]", "No", {kChoiceX, kKeepY});
    keepMusicOffChoices[1] =
        addChoice("keepMusicOffChoices[2]", "Yes", {kChoiceX + kChoicePitch, kKeepY});
    // At the free end of that row: the demonstration's hand for a left-handed child.
    leftHandedChoice =
        addChoice("leftHandedChoice", "Left hand", {kChoiceX + 3 * kChoicePitch, kKeepY});

    addCaption("tracingCaption", "Careful tracing", kTracingY);
    // The mode count comes from the settings, so a new mode needs a name in kTracingNames as well,
    // or this loop reads past its end.
    for (int m = 0; m < stored::kCarefulTracingModes; ++m)
        tracingChoices[m] = addChoice("tracingChoices[" + std::to_string(m + 1) + "]",
                                      kTracingNames[m], {kChoiceX + m * kChoicePitch, kTracingY});

    addCaption("writeStepCaption", "Write from memory", kWriteStepY);
    for (int step = 0; step < stored::kWriteStepModes; ++step)
        writeStepChoices[step] =
            addChoice("writeStepChoices[" + std::to_string(step + 1) + "]", kWriteStepNames[step],
                      {kChoiceX + step * kChoicePitch, kWriteStepY});
    addCaption("strictOrderCaption", "Stroke order counts", kStrictOrderY);
    for (int choice = 0; choice < 2; ++choice)
        strictOrderChoices[choice] =
            addChoice("strictOrderChoices[" + std::to_string(choice + 1) + "]",
                      kStrictOrderNames[choice], {kChoiceX + choice * kChoicePitch, kStrictOrderY});

    buildProgress();
    versionLabel = parents::addText(this, "versionLabel", std::string("Version ") + kGameVersion,
                                    24, minScale, at.at(kVersionAt.x, kVersionAt.y));
    // The top strip holds the back button, the privacy line, the title, the children button
    // and the version, left to right; the rows below are full.
    childrenButton =
        parents::addPill(this, winSize, minScale, "childrenButton", "Children", {845, 598}, 1.1f);
    privacyLine = parents::addText(this, "privacyLine", parents::kPrivacyShort, 16, minScale,
                                   at.at(262, 588));

    // Last, because the refresh methods touch every bar, pill, tile and label made above.
    refreshVolume(music);
    refreshVolume(effects);
    refreshChoices();
    refreshProgress();
    return true;
}

// A segment lights only when its whole tenth is reached: 75 lights seven segments and still reads
// "75%", and 0 lights none.
void ParentsCorner::refreshVolume(const VolumeRow& row) {
    const int percent = stored::volume(*row.volume);
    for (int k = 0; k < kVolumeSteps; ++k)
        row.bars[k]->setColor(percent >= (k + 1) * 10 ? parents::kOnTint : parents::kOffTint);
    row.value->setText(std::to_string(percent) + "%");
}

// Repaints all the choice rows whichever one changed, reading each value back from the store. In
// the tracing and write-step rows the pill whose index equals the stored mode is lit; the
// left-hand pill is a switch of its own.
void ParentsCorner::refreshChoices() {
    const bool keepOff = stored::get(stored::kKeepMusicOff);
    keepMusicOffChoices[0]->setColor(keepOff ? parents::kOffTint : parents::kOnTint);
    keepMusicOffChoices[1]->setColor(keepOff ? parents::kOnTint : parents::kOffTint);
    const bool left = stored::get(stored::kLeftHanded);
    leftHandedChoice->setColor(left ? parents::kOnTint : parents::kOffTint);
    const int mode = stored::carefulTracing();
    for (int m = 0; m < stored::kCarefulTracingModes; ++m)
        tracingChoices[m]->setColor(m == mode ? parents::kOnTint : parents::kOffTint);
    const int step = stored::writeStep();
    for (int k = 0; k < stored::kWriteStepModes; ++k)
        writeStepChoices[k]->setColor(k == step ? parents::kOnTint : parents::kOffTint);
    const bool strict = stored::strictOrder();
    strictOrderChoices[0]->setColor(strict ? parents::kOffTint : parents::kOnTint);
    strictOrderChoices[1]->setColor(strict ? parents::kOnTint : parents::kOffTint);
}

// Also draws the reset button, so it must run whenever resetAsking changes and not just when the
// counts do.
void ParentsCorner::refreshProgress() {
    for (int n = 1; n <= kLetters; ++n) {
        const int count = stored::tracedCount(n);
        progressCounts[n - 1]->setText(std::to_string(count));
        // One tracing is enough to light a tile; the number tells the rest.
        progressTiles[n - 1]->setColor(count > 0 ? parents::kOnTint : parents::kOffTint);
    }
    resetButton->setColor(resetAsking ? parents::kWarnTint : parents::kOffTint);
    resetLabel->setText(resetAsking ? "Sure?" : "Reset");
}
