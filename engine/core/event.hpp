#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/safe_list.hpp"

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
void LogEventHandlerError(const char* what);
}  // namespace detail

// A subscription. Releasing it (destruction, Disconnect) unsubscribes, so a subscriber that holds
// its connection as a member is never called after it is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> s, std::uint64_t id)
        : state_(std::move(s)), id_(id) {}
    Connection(Connection&& o) noexcept
        : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            state_ = std::move(o.state_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto s = state_.lock(); s && id_) s->Disconnect(id_);
        state_.reset();
        id_ = 0;
    }
    // Keeps the subscription for the event's whole life.
    void Detach() {
        state_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// A plain event: subscribers run in subscription order, a duplicate subscription runs twice,
// and subscribing or unsubscribing while it is raised is safe (the walk rule of SafeList).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Handler h) { return Add(std::move(h), nullptr); }
    // Skipped (and dropped) once owner is destroyed, even if the connection is detached.
    [[nodiscard]] Connection Subscribe(const Object& owner, Handler h) {
        return Add(std::move(h), owner.handle());
    }

    void Raise(Args... args) {
        auto keep = state_;  // an event destroyed by a handler stays valid until the raise ends
        keep->slots.ForEach([&](Slot* s) {
            if (s->removed) return;
            if (s->owner && !s->owner->object) {
                keep->Disconnect(s->id);
                return;
            }
            try {
                s->fn(args...);
            } catch (const std::exception& e) {
                detail::LogEventHandlerError(e.what());
            } catch (...) {
                detail::LogEventHandlerError("unknown exception");
            }
        });
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    bool HasSubscribers() const {
        bool any = false;
        state_->slots.Peek([&](Slot* s) {
            if (!s->removed && (!s->owner || s->owner->object)) any = true;
        });
        return any;
    }
    void Clear() {
        state_->slots.Peek([](Slot* s) { s->removed = true; });
        state_->slots.Clear();
        if (state_->slots.Walking()) {
            for (auto& o : state_->owned) state_->graveyard.push_back(std::move(o));
        }
        state_->owned.clear();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler fn;
        std::shared_ptr<detail::ObjectHandle> owner;
        bool removed = false;
    };
    struct State : detail::EventStateBase {
        SafeList<Slot*> slots;
        std::vector<std::unique_ptr<Slot>> owned;
        std::uint64_t nextId = 1;
        void Disconnect(std::uint64_t id) override {
            for (auto it = owned.begin(); it != owned.end(); ++it) {
                if ((*it)->id != id) continue;
                Slot* s = it->get();
                s->removed = true;
                slots.Remove(s);
                if (slots.Walking()) {
                    graveyard.push_back(std::move(*it));  // freed after the walk
                } else {
                    graveyard.clear();
                }
                owned.erase(it);
                return;
            }
        }
        std::vector<std::unique_ptr<Slot>> graveyard;
    };

    Connection Add(Handler h, std::shared_ptr<detail::ObjectHandle> owner) {
        auto slot = std::make_unique<Slot>(Slot{state_->nextId++, std::move(h), std::move(owner)});
        Slot* raw = slot.get();
        state_->owned.push_back(std::move(slot));
        state_->slots.Add(raw);
        if (!state_->slots.Walking()) state_->graveyard.clear();
        return Connection(std::weak_ptr<detail::EventStateBase>(state_), raw->id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
