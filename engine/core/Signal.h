#pragma once
// An event that code subscribes to. Every subscription has an owner that ends
// it, so a forgotten unsubscribe cannot leave a handler pointing at freed
// memory:
//
//     // Owned by a component (or any scene object): ends when it is destroyed.
//     void Dial::OnEnable() {
//         tap_ = FingerGestures::OnTap.Connect(this, [this](Vector2 at, int taps) { Spin(taps); });
//     }
//     // Optional: end it earlier, here while the component is disabled.
//     void Dial::OnDisable() { tap_.Disconnect(); }
//
//     // Owned by a handle, for code that is not a scene object: ends when `sub` goes.
//     dw::Subscription sub = Log::OnMessage.Subscribe([](const std::string& m, const std::string&, LogType) { ... });
//
//     FingerGestures::OnTap.Emit(position, 1);  // the owner of the signal raises it
//
// A handler runs only while its owner is alive. A handler that ends during an
// emit (disconnected, or its owner destroyed by an earlier handler) is not
// called any more; one added during an emit waits for the next. Copying a
// signal copies no subscriptions: they belong to the instance subscribed to.
// Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace dw {

namespace detail {
struct SignalSlot {
    std::shared_ptr<LifeToken> owner;  // null: owned by a Subscription handle
    bool ended = false;

    bool Live() const { return !ended && (!owner || (owner->target && owner->target->IsAlive())); }
};
// Logs a handler's exception with its owner's name; the emit goes on with the next handler.
void ReportHandlerException(const SignalSlot& slot, const char* what);
}  // namespace detail

// A subscription that ends with its owner object; Disconnect ends it earlier.
// Cheap to copy; an empty or ended one does nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SignalSlot> slot) : slot_(std::move(slot)) {}

    void Disconnect() {
        if (auto s = slot_.lock()) s->ended = true;
        slot_.reset();
    }
    // True while the handler would still be called.
    bool connected() const {
        auto s = slot_.lock();
        return s && s->Live();
    }

private:
    std::weak_ptr<detail::SignalSlot> slot_;
};

// A subscription owned by this handle: it ends when the handle is destroyed,
// reset or assigned over. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(Connection c) : c_(std::move(c)) {}
    Subscription(Subscription&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { c_.Disconnect(); }

    void reset() { c_.Disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // `owner` (a component or a scene object) ends the subscription when it is destroyed.
    // A null owner is refused: the returned connection is empty and nothing is called.
    Connection Connect(const Object* owner, Handler handler) {
        if (!owner || !owner->IsAlive() || !handler) return {};
        return Add(owner->lifeToken(), std::move(handler));
    }
    // The returned handle owns the subscription.
    Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        return Subscription(Add(nullptr, std::move(handler)));
    }

    void Emit(Args... args) const {
        if (entries_.empty()) return;
        // A snapshot: handlers may connect, disconnect or emit again.
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->Live()) continue;
            try {
                e->handler(args...);
            } catch (const std::exception& ex) {
                detail::ReportHandlerException(*e, ex.what());
            } catch (...) {
                detail::ReportHandlerException(*e, nullptr);
            }
        }
        Prune();
    }

    // Live subscriptions (owners alive, not disconnected).
    int count() const {
        int n = 0;
        for (const auto& e : entries_) n += e->Live() ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }
    // Ends every subscription (engine reset).
    void Clear() {
        for (auto& e : entries_) e->ended = true;
        entries_.clear();
    }

private:
    struct Entry : detail::SignalSlot {
        Handler handler;
    };

    Connection Add(std::shared_ptr<LifeToken> owner, Handler handler) {
        Prune();
        auto e = std::make_shared<Entry>();
        e->owner = std::move(owner);
        e->handler = std::move(handler);
        entries_.push_back(e);
        return Connection(std::weak_ptr<detail::SignalSlot>(std::static_pointer_cast<detail::SignalSlot>(e)));
    }
    void Prune() const {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }

    mutable std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace dw
