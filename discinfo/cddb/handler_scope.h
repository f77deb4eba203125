#pragma once
// For an object shared between its owner and the handlers of its requests
// and timers. A handler may reach the owner (a hook, a signal) and the owner
// may go meanwhile: run inside handle(), the object outlives the handler,
// and once the owner has let it go (orphan()) it is freed from a later turn
// of the event loop, never inside the request whose handler is running.
#include <QTimer>

#include <memory>

class HandlerScope : public std::enable_shared_from_this<HandlerScope> {
public:
    virtual ~HandlerScope() = default;

protected:
    template <typename F>
    void handle(F&& f)
    {
        const std::shared_ptr<HandlerScope> keep = shared_from_this();
        ++depth_;
        f();
        --depth_;
        if (depth_ == 0 && orphaned_ && !released_) {
            released_ = true;
            QTimer::singleShot(0, [keep] {});
        }
    }

    // The owner is letting go: nothing is told from now on.
    void orphan() { orphaned_ = true; }

    // A handler for a later call (a timer's, a request's) that runs inside
    // handle() while the object is there, and not at all after.
    template <typename Self, typename F>
    static auto later(const std::shared_ptr<Self>& self, F f)
    {
        return [weak = std::weak_ptr<Self>(self), f = std::move(f)](auto&&... args) {
            if (const std::shared_ptr<Self> alive = weak.lock())
                alive->handle([&] { f(*alive, args...); });
        };
    }

private:
    int depth_ = 0;
    bool orphaned_ = false;
    bool released_ = false;
};
