/*
 * Sets up the brush's sprite and node pointers, which are null until build() runs, so parking,
 * placing and overlap tests must follow it.
 */
#include "game/tracing/Brush.h"

namespace tracing {
namespace {

constexpr eng::Color3B kRed{255, 0, 0};

}  // namespace

void Brush::build(eng::Node* board, const eng::Node* paintArea, int z) {
    board_ = board;
    paintArea_ = paintArea;
    sprite_ = eng::Sprite::create(kPicture);
    sprite_->setName("brushSprite");
    sprite_->setPosition(kPark);
    sprite_->setScale(0.6f);
    sprite_->setOpacity(0);
    sprite_->setColor(kRed);
    board->addChild(sprite_, z);
}

}  // namespace tracing
