// Call-function, show, hide and remove-self.
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc(std::move(fn));
    a->autorelease();
    return a;
}

void CallFunc::fire() {
    // Calling an empty std::function throws std::bad_function_call, so an action without a
    // function does nothing.
    if (fn_) fn_();
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::fire() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::fire() {
    target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::fire() {
    // Nothing here touches the target or this action after the removal, so the method does not
    // rely on either outliving it.
    target_->removeFromParent(true);
}

}  // namespace eng
