#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <deque>
#include <vector>

namespace lf {

// Move-only token of one subscription; unsubscribes when reset or destroyed.
// Outlives its event safely: it only holds a weak reference.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state, uint64_t id, void (*remove)(void*, uint64_t))
        : state(std::move(state)), id(id), remove(remove) {}
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            state = std::move(o.state);
            id = std::exchange(o.id, 0);
            remove = std::exchange(o.remove, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto s = state.lock(); s && remove) remove(s.get(), id);
        state.reset();
        id = 0;
        remove = nullptr;
    }
    bool Active() const { return !state.expired() && id != 0; }

private:
    std::weak_ptr<void> state;
    uint64_t id = 0;
    void (*remove)(void*, uint64_t) = nullptr;
};

// Multicast callback. Handlers may subscribe or unsubscribe during dispatch: a handler
// removed mid-dispatch is not called afterwards; one added mid-dispatch waits for the next.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = state->nextId++;
        state->slots.push_back({id, std::move(handler)});
        return Subscription(std::weak_ptr<void>(std::static_pointer_cast<void>(state)), id, &Remove);
    }

    void Invoke(Args... args) const {
        std::shared_ptr<State> keep = state;  // a handler may destroy the event's owner
        ++keep->dispatching;
        const size_t count = keep->slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (keep->slots[i].handler) {
                Handler& h = keep->slots[i].handler;
                h(args...);
            }
        }
        if (--keep->dispatching == 0 && keep->dirty) keep->Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& s : state->slots)
            if (s.handler) ++n;
        return n;
    }

    void Clear() {
        for (auto& s : state->slots) s.handler = nullptr;
        state->dirty = true;
        if (state->dispatching == 0) state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct State {
        std::deque<Slot> slots;  // push_back keeps references valid while a handler runs
        uint64_t nextId = 1;
        int dispatching = 0;
        bool dirty = false;
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
            dirty = false;
        }
    };

    static void Remove(void* raw, uint64_t id) {
        auto* s = static_cast<State*>(raw);
        for (auto& slot : s->slots) {
            if (slot.id == id) {
                // Clearing (not erasing) keeps indices stable for a dispatch in progress.
                slot.handler = nullptr;
                s->dirty = true;
                break;
            }
        }
        if (s->dispatching == 0 && s->dirty) s->Compact();
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace lf
