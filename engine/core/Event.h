#pragma once
// Multicast callbacks: `Event<int> OnCoinAmountUpdated;`
//
//   engine::Subscription token = OnCoinAmountUpdated.Add([](int coins) { ... });
//   OnCoinAmountUpdated.Invoke(120);
//
// A handler stays subscribed while its token lives; destroying or resetting the token
// unsubscribes. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: ones added during a raise are first called by the next raise,
// ones removed during a raise are not called again.
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) { Reset(); unsubscribe_ = std::exchange(o.unsubscribe_, nullptr); }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() { if (auto u = std::exchange(unsubscribe_, nullptr)) u(); }
    explicit operator bool() const { return bool(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Add(Handler handler) {
        uint64_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](auto& e) { return e.id == id; });
        });
    }

    void Invoke(Args... args) const {
        auto state = state_;               // the event may be destroyed by a handler
        auto snapshot = state->handlers;   // stable against changes made by handlers
        for (auto& entry : snapshot) {
            bool stillThere = false;
            for (auto& e : state->handlers) if (e.id == entry.id) { stillThere = true; break; }
            if (stillThere) (*entry.handler)(args...);
        }
    }

    size_t count() const { return state_->handlers.size(); }
    void Clear() { state_->handlers.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        uint64_t nextId = 0;
        std::vector<Entry> handlers;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
