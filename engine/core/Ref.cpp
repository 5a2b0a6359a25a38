#include "engine/core/Ref.h"

#include <utility>

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    if (object) objects_.push_back(object);
}

void ReleasePool::drain() {
    // Objects released here may autorelease others; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(objects_);
    for (Ref* o : objects) o->release();
    if (objects_.empty()) {
        objects.clear();
        objects_.swap(objects);  // keep the capacity for the next frame
    }
}

}  // namespace eng
