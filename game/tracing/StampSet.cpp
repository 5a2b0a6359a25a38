#include "game/tracing/StampSet.h"

#include <cstddef>

namespace tracing {

eng::Sprite* StampSet::add(eng::Node* board, eng::Vec2 at, const eng::Color3B* colour) {
    eng::Sprite* stamp = eng::Sprite::create(kPicture);
    stamp->setName(kName);
    stamp->setScale(0.9f);
    stamp->setPosition(at);
    stamp->setTag(count_);
    sprites_.pushBack(stamp);
    ++count_;
    if (colour) stamp->setColor(*colour);
    board->addChild(stamp, 1);
    return stamp;
}

// Each stamp is held once, so releasing the whole vector afterwards is the same as erasing
// them one by one, and returns its storage.
void StampSet::wipe() {
    for (int32_t i = count_ - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) < sprites_.size())
            sprites_.at(static_cast<std::size_t>(i))->removeFromParent();
    }
    sprites_.clear();
    count_ = 0;
}

}  // namespace tracing
