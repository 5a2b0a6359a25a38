// Stand-in for the game's application object and game-wide integers, built only while the
// game does not define them yet (see ../CMakeLists.txt): the runner then launches this small
// demo scene. Goes away once the game's own launch lands.
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApplication.h"
#include "game/app/GameState.h"

int32_t Level_Index = 0, DressUp_Index = 0, Learn_Next_BG = 0, Tool_Index = 0, NEXT = 0;

namespace {

class DemoLayer : public eng::Layer {
public:
    const char* typeName() const override { return "DemoLayer"; }
};

}  // namespace

bool GameApplication::onLaunch() {
    eng::Director& d = eng::director();
    if (!d.glView()) d.setGLView(std::make_unique<eng::GLView>("My Game"));
    Level_Index = DressUp_Index = Learn_Next_BG = Tool_Index = NEXT = 1;
    d.setFrameInterval(1.0 / 60);
    d.settings().setBool("SoundOn", true);
    d.settings().flush();
    d.audio().playMusic("MainSound.mp3", true);

    auto* layer = new DemoLayer();
    layer->init();
    layer->autorelease();
    eng::Sprite* book = eng::Sprite::create("BG1.png");
    book->setName("background");
    book->setPosition(d.winSize().width / 2, d.winSize().height / 2);
    layer->addChild(book);
    eng::Label* title = eng::Label::create("ABC Trail", "Arial Bold.ttf", 48);
    title->setName("title");
    title->setPosition(d.winSize().width / 2, d.winSize().height * 0.8f);
    layer->addChild(title);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    d.runWithScene(scene);
    return true;
}

void GameApplication::onBackground() { eng::director().stopAnimation(); }
void GameApplication::onForeground() { eng::director().startAnimation(); }
void GameApplication::setGLContextAttributes() {}
