/*
 * Builds the menu scene and starts its animations. init lays the sprites down from back to front,
 * sends the two big buttons out of the book through runEntrance, and creates the parent gate last.
 * The gate is a separate layer, so init only holds it; addGateTo has to attach it once the menu
 * has a scene, as createScene does. Sizes and positions derive from the shell's winSize, axisScale
 * and minScale.
 */
#include "game/menu/MainMenu.h"

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/host/InterfaceJNI.h"
#include "game/menu/MenuStars.h"
#include "game/profiles/MenuAvatar.h"

namespace {

// Tablet windows get the design raised by this many pixels.
constexpr float kTabletLift = 80.0f;

// Either dimension alone is enough for a match, and the comparison is exact, so a window 1023 wide
// and 700 high gets no lift.
bool isTabletWindow(eng::Size s) {
    return s.width == 1024 || s.width == 2048 || s.height == 768 || s.height == 1536;
}

}  // namespace

MainMenu* MainMenu::create() {
    return scene_base::create<MainMenu>();
}

eng::Scene* MainMenu::createScene() {
    MainMenu* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    layer->addGateTo(scene);
    return scene;
}

void MainMenu::addGateTo(eng::Scene* scene) {
    // The parent test keeps a gate that already stands in a scene from being added a second time.
    if (scene && parentGate && !parentGate->parent()) scene->addChild(parentGate.get());
    MenuAvatar::addTo(scene, parentGate.get());
}

eng::Vec2 MainMenu::GetPositionCompres(float x, float y) const {
    // 568 is half the design width, so the spare width is split evenly between both sides: with
    // axisScale.x 1.25 and minScale 1 the shift is 0.25 * 568 = 142.
    const float shiftX = axisScale.x > minScale ? (axisScale.x - minScale) * 568.0f : 0.0f;
    const float liftY = isTabletWindow(winSize) ? kTabletLift : 0.0f;
    return {x * minScale + shiftX, y * minScale + liftY};
}

// Expects the button to stand at its starting point with scale 0 already; the flight and the
// growth begin from whatever is set there.
void MainMenu::runEntrance(eng::Sprite* button, eng::Vec2 target) {
    using namespace eng;
    // Three actions side by side: the flight, the pulse every 6 s, and the first growth with
    // its bounce.
    button->run(MoveTo::create(0.5f, target));
    // Waiting comes first in the loop because the growth below also drives the scale. That growth
    // ends after 1 s, well before the first pulse at 5 s, so the two do not pull against each
    // other.
    button->run(RepeatForever::create(Sequence::create({
        DelayTime::create(5.0f),
        ScaleTo::create(0.5f, 0.85f * minScale),
        ScaleTo::create(0.5f, minScale),
    })));
    button->run(Sequence::create({
        ScaleTo::create(0.5f, minScale),
        ScaleTo::create(0.25f, 0.85f * minScale),
        ScaleTo::create(0.25f, minScale),
    }));
}

bool MainMenu::init() {
    using namespace eng;
    // The layout fields read below belong to the shell, so its init has to come first.
    if (!SceneShell::init()) return false;
    NEXT = 1;

    menuBackground = scene_base::addSprite(this, "Splash_BG.png", "menuBackground");
    menuBackground->setScaleX(axisScale.x);
    menuBackground->setScaleY(axisScale.y);
    menuBackground->setPosition(winSize.width / 2, winSize.height / 2);

    likeButton = scene_base::addSprite(this, "Spl_BT_Like.png", "likeButton");
    likeButton->setScale(minScale);
    likeButton->setPosition(placed(1061, 581));

    moreButton = scene_base::addSprite(this, "Spl_BT_MOre.png", "moreButton");
    moreButton->setScale(minScale);
    moreButton->setPosition(placed(88, 581));

    bookSprite = scene_base::addSprite(this, "Spl_Book.png", "bookSprite");
    bookSprite->setScale(minScale);
    bookSprite->setPosition(GetPositionCompres(567, 325));

    tracingButton = scene_base::addSprite(this, "Spl_BT_Tracing.png", "tracingButton");
    tracingButton->setScale(0);
    // Uses the same mapping as the book, so the button starts over the book even where the window
    // is wider than the design or raised for a tablet.
    tracingButton->setPosition(GetPositionCompres(436, 357));
    runEntrance(tracingButton, placed(346, 200));

    learningButton = scene_base::addSprite(this, "Spl_BT_Learning.png", "learningButton");
    learningButton->setScale(0);
    learningButton->setPosition(GetPositionCompres(675, 350));
    runEntrance(learningButton, placed(799, 200));

    titleSprite = scene_base::addSprite(this, "Title.png", "titleSprite");
    titleSprite->setScale(minScale);
    titleSprite->setPosition(GetPositionCompres(562, 447));
    // Height and width shrink in turn, which makes the title sway. The last step brings the width
    // back to minScale, so the next round, 4.75 s after the previous one began, starts without a
    // jump.
    titleSprite->run(RepeatForever::create(Sequence::create({
        ScaleTo::create(1.5f, minScale, 0.95f * minScale),
        ScaleTo::create(1.5f, 0.95f * minScale, minScale),
        DelayTime::create(0.25f),
        ScaleTo::create(1.5f, minScale),
    })));

    for (int i = 0; i < kStarCount; ++i) {
        const MenuStar& star = kMenuStars[i];
        Sprite* sprite =
            scene_base::addSprite(this, "Star_2.png", "starSprites[" + std::to_string(i + 1) + "]");
        sprite->setScale(minScale);
        sprite->setPosition(placed(star.x, star.y));
        // One round lasts twice star.seconds: growth with a half turn, then shrinking to nothing.
        // The star starts at full size, so in the first round the growing half shows just the
        // turn.
        sprite->run(RepeatForever::create(Sequence::create({
            Spawn::create(
                {ScaleTo::create(star.seconds, minScale), RotateBy::create(star.seconds, 180.0f)}),
            ScaleTo::create(star.seconds, 0.0f),
        })));
        starSprites[i] = sprite;
    }

    // Built after the menu's own listener, so the menu hears each touch first.
    parentGate.reset(ParentGate::create(touchListener));

    InterfaceJNI::BannerHide();
    return true;
}
