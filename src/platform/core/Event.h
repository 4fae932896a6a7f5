#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Names one subscription so it can be taken back.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A class-level event. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: a handler added during a raise waits for the next one, a handler
// removed during a raise is not called afterwards.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), true});
        handlers_.push_back(entry);
        return {entry->id};
    }

    void Unsubscribe(Subscription subscription) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->id == subscription.id) {
                (*it)->live = false;
                handlers_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }

    void Clear() {
        for (auto& entry : handlers_) entry->live = false;
        handlers_.clear();
    }
    size_t handlerCount() const { return handlers_.size(); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
