#pragma once
// Keeps a handler from running inside itself: a modal box or the
// press-and-hold loop lets timer events through while a tick is on the stack.
class TickGuard {
public:
    explicit TickGuard(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~TickGuard()
    {
        if (entered_)
            running_ = false;
    }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

    // False when the handler was already running further up the stack.
    bool entered() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};
