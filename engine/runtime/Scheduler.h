#pragma once
// Repeating timers keyed by (target, key). Run after the actions of each frame.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    // First call once `interval` seconds have accumulated (counting from the next update),
    // then every `interval`. An existing (target, key) timer is replaced. A timer of a node
    // that is not on stage does not accumulate time.
    void schedule(const Node* target, const std::string& key, float interval,
                  std::function<void(float)> callback);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAllFor(const Node* target);
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t size() const;
    // Frame step 2b. Timers scheduled or unscheduled from a callback take effect at once for
    // removal and from the next update for addition.
    void update(float dt);

private:
    struct Timer {
        const Node* target;
        std::string key;
        double interval;
        double accumulated;
        std::function<void(float)> callback;
        bool removed;
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    // Marks a live timer removed; it leaves the lists at the next compact().
    void retire(Timer& t);
    void compact();
    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // scheduled during update(): joins at its end
    std::size_t removed_ = 0;
    bool updating_ = false;
};

}  // namespace eng
