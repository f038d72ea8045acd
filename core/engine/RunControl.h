// One run's stop request and deadline, read by every stage of the run on any thread: the driver's levels,
// the completion search, the exact stage's formula building and solving, the explanation of an impossible
// week and the gap stage. A control may hang under another (a portfolio member under the run): it ends
// when asked itself or when the one above it ends.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

namespace torvik {

class RunControl {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The clock the deadline is read by; tests give their own so that a budget is tested without waiting.
    using Clock = std::function<TimePoint()>;

    // No deadline, no parent: ends only when asked.
    RunControl() = default;
    explicit RunControl(TimePoint deadline, Clock clock = {}) : deadline_(deadline), clock_(std::move(clock)) {}
    // Ends when `parent` does, or when asked itself; the parent's deadline and clock hold.
    explicit RunControl(const RunControl* parent) : parent_(parent) {}
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    // From any thread.
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const {
        return stop_.load(std::memory_order_relaxed) || (parent_ && parent_->stopRequested());
    }
    bool expired() const {
        if (parent_) return parent_->expired();
        return deadline_ != TimePoint::max() && now() >= deadline_;
    }
    // Whether the work under this control should end now: asked to stop, or past the deadline.
    bool shouldEnd() const { return stopRequested() || expired(); }

    TimePoint now() const {
        if (parent_) return parent_->now();
        return clock_ ? clock_() : std::chrono::steady_clock::now();
    }
    TimePoint deadline() const { return parent_ ? parent_->deadline() : deadline_; }
    double secondsLeft() const {
        const TimePoint d = deadline();
        if (d == TimePoint::max()) return 1e9;
        return std::max(0.0, std::chrono::duration<double>(d - now()).count());
    }

private:
    const RunControl* parent_ = nullptr;
    TimePoint deadline_ = TimePoint::max();
    Clock clock_;
    std::atomic<bool> stop_{false};
};

} // namespace torvik
