// Default (silent) reactions of a run observer.
#include "RunObserver.h"

namespace torvik {

// Empty bodies instead of pure virtuals let an observer override just the reports it needs, and
// let SilentObserver be created with none.
RunObserver::~RunObserver() = default;
void RunObserver::runStarted(int) {}
void RunObserver::figures(const RunFigures&) {}
void RunObserver::gaps(int) {}
void RunObserver::greedyPassDone() {}
void RunObserver::stage(const RunStage&) {}
void RunObserver::stageClock(double, double) {}
void RunObserver::strategy(Strategy) {}
void RunObserver::placing(int, int, int) {}
void RunObserver::showBlock(int) {}
void RunObserver::stepDone() {}
// Without an override, the caller's message loop gets no turn from this call.
void RunObserver::letMessagesRun() {}
void RunObserver::runEnded(bool) {}

} // namespace torvik
