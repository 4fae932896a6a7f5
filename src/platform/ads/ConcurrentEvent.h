#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// An event whose handler list may be changed from any thread while it is raised from another,
// as an advertising SDK's callbacks are. Once Unsubscribe returns, the handler is not running
// and will not be called again, so an object may unsubscribe and then go away safely. A
// handler may subscribe or unsubscribe from inside a raise on the same thread: one added then
// waits for the next raise.
template <class... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;
    struct Subscription {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Subscription Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        auto entry = std::make_shared<Entry>(++lastId_, std::move(handler));
        handlers_.push_back(entry);
        return {entry->id};
    }

    void Unsubscribe(Subscription subscription) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->id != subscription.id) continue;
            (*it)->live = false;
            handlers_.erase(it);
            return;
        }
    }

    // Handlers run on the raising thread, one raise at a time.
    void Raise(Args... args) const {
        std::lock_guard lock(mutex_);
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }

    size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    struct Entry {
        Entry(uint64_t id, Handler handler) : id(id), handler(std::move(handler)) {}
        uint64_t id;
        Handler handler;
        std::atomic<bool> live{true};
    };
    mutable std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<Entry>> handlers_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
