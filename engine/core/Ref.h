#pragma once
// Reference counting, the release pool and the retaining vector.
#include <cstddef>
#include <vector>

namespace eng {

// Intrusively reference-counted base. A new object starts with one reference, owned by
// whoever created it; `create` functions hand that reference to the release pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when none are left.
    void release();
    // Hands one reference to the release pool, which drops it when it is drained.
    Ref* autorelease();
    int refCount() const { return refs_; }

protected:
    Ref() = default;

private:
    int refs_ = 1;
};

// Objects whose reference is dropped at the end of the current frame (the director drains the
// pool as the frame's last step; tests may drain it by hand).
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// A vector that retains every element while it holds it.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector&) = delete;
    RefVector& operator=(const RefVector&) = delete;
    ~RefVector() { clear(); }

    void pushBack(T* object) {
        object->retain();
        items_.push_back(object);
    }
    // Erases the first occurrence of `object` and releases it; false when it is not held.
    bool eraseObject(T* object) {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (*it == object) {
                items_.erase(it);
                object->release();
                return true;
            }
        }
        return false;
    }
    void clear() {
        auto items = std::move(items_);
        items_.clear();
        for (T* o : items) o->release();
    }
    T* at(std::size_t i) const { return items_.at(i); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void reserve(std::size_t n) { items_.reserve(n); }

private:
    std::vector<T*> items_;
};

}  // namespace eng
