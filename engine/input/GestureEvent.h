#pragma once
// A global event of the gesture recognizer that code subscribes to and
// unsubscribes from, also from inside a handler: a handler removed during a
// dispatch is not called any more, one added during a dispatch waits for the
// next. Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dw {

template <class... Args>
class GestureEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove. `owner` (optional) lets RemoveAll(owner) drop all of one subscriber's handlers.
    int Add(Handler handler, const void* owner = nullptr) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->owner = owner;
        e->handler = std::move(handler);
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    void Remove(int id) {
        Drop([id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll(const void* owner) {
        if (owner) Drop([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        Drop([](const Entry&) { return true; });
    }
    int count() const { return int(entries_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->alive && e->handler) e->handler(args...);
    }

private:
    struct Entry {
        int id = 0;
        const void* owner = nullptr;
        Handler handler;
        bool alive = true;
    };
    template <class Pred> void Drop(Pred pred) {
        for (auto& e : entries_)
            if (pred(*e)) e->alive = false;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace dw
