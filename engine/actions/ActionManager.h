#pragma once
// Runs every node's actions once per frame, in the order they were started.
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    // Retains the action. It takes its first step (elapsed 0) in the next update() during
    // which its node is on stage.
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    void removeAll();
    std::size_t size() const;
    // Frame step 2a. Actions added during this call wait for the next one. Finished actions
    // are removed and released.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool started;
        bool removed;
    };
    // Marks a live entry removed (stopping its action if it is mid-way); it leaves the list
    // at the next compact().
    void retire(Entry& e, bool stopAction);
    void compact();
    std::vector<Entry> entries_;
    std::size_t removed_ = 0;  // entries marked removed, not yet compacted
    bool updating_ = false;
};

}  // namespace eng
