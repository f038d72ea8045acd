// The portfolio's race: the pure choice of its winner, and the turns of its members on the threads.
#include "exact/Portfolio.h"

#include <algorithm>
#include <chrono>

namespace torvik::exact {

namespace {

// Members of the race report their work under one mutex, and the answers to enter and progress
// tell them whether to go on. These two hand out a limited number of threads through acquire and
// release, while finish and leave record how a member ended and give its thread back. The choice
// of the winner reads nothing but the members' states, so it can be made again from the same
// states at any time. PortfolioCopy::run takes one solver through this order: enter, progress from
// the solver's poll, then finish or leave.
constexpr auto kPumpInterval = std::chrono::milliseconds(10);

// (work, index) in lexicographic order: less work first, the lower member on a tie.
bool before(std::uint64_t workA, int a, std::uint64_t workB, int b) {
    return workA < workB || (workA == workB && a < b);
}

int bestFinished(std::span<const MemberState> members) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        const MemberState& m = members[static_cast<std::size_t>(i)];
        if (m.finished && (best < 0 || before(m.work, i, members[static_cast<std::size_t>(best)].work, best)))
            best = i;
    }
    return best;
}

} // namespace

int reproducibleWinner(std::span<const MemberState> members) {
    const int best = bestFinished(members);
    // Example: member 0 finished at 500 and member 1 is working at 500. Member 1 would lose the
    // tie, so 0 wins now. With the roles swapped, member 0 could still finish at 500 and win the
    // tie, so the answer stays -1.
    if (best < 0) return -1;
    const std::uint64_t w = members[static_cast<std::size_t>(best)].work;
    for (int j = 0; j < static_cast<int>(members.size()); ++j) {
        const MemberState& m = members[static_cast<std::size_t>(j)];
        if (j == best || m.finished || m.out) continue;
        // Still working: it may finish at its present work or later, and would win if that came first.
        if (before(m.work, j, w, best)) return -1;
    }
    return best;
}

bool raceDecided(std::span<const MemberState> members) {
    if (reproducibleWinner(members) >= 0) return true;
    return std::all_of(members.begin(), members.end(), [](const MemberState& m) { return m.out; });
}

WorkRace::WorkRace(int members, int threads, bool reproducible)
    : reproducible_(reproducible), threads_(std::max(1, threads)),
      state_(static_cast<std::size_t>(std::max(0, members))), running_(state_.size(), 0),
      waiting_(state_.size(), 0), nextTurn_(state_.size(), 0) {
    // With 4 members and 2 threads, the reproducible mode starts with 2 free threads and the
    // fastest mode with 4, so nobody queues there.
    free_ = reproducible_ ? std::min(threads_, members) : members;
}

bool WorkRace::over() const {
    if (cancelled_) return true;
    if (!reproducible_)
        return first_ >= 0 ||
               std::all_of(state_.begin(), state_.end(), [](const MemberState& m) { return m.out; });
    return raceDecided(state_);
}

// In the reproducible mode, progress never lowers a member's work, so a member that has fallen
// behind the best finished one cannot come back and may stop for good.
bool WorkRace::canStillWin(int i) const {
    if (!reproducible_) return first_ < 0;
    const int best = bestFinished(state_);
    return best < 0 || before(state_[static_cast<std::size_t>(i)].work, i,
                              state_[static_cast<std::size_t>(best)].work, best);
}

bool WorkRace::myTurn(int i) const {
    // Only waiting members are compared below; a running one does not hold back a waiter as long
    // as a thread is free.
    if (free_ <= 0) return false;
    // The waiting member with least work goes first, the lower member on a tie.
    for (int j = 0; j < members(); ++j)
        if (j != i && waiting_[static_cast<std::size_t>(j)] &&
            before(state_[static_cast<std::size_t>(j)].work, j, state_[static_cast<std::size_t>(i)].work, i))
            return false;
    return true;
}

void WorkRace::release(int i) {
    // The flag makes a second release harmless. leave also runs after a failed enter or a lost
    // turn, when the member holds no thread, and counting one then would let too many members run.
    if (!running_[static_cast<std::size_t>(i)]) return;
    running_[static_cast<std::size_t>(i)] = 0;
    ++free_;
}

// The caller holds the lock on entry and holds it again on return, with or without a thread
// granted.
bool WorkRace::acquire(int i, std::unique_lock<std::mutex>& lock, const std::function<bool()>& pump) {
    waiting_[static_cast<std::size_t>(i)] = 1;
    while (!over() && canStillWin(i) && !myTurn(i)) {
        if (pump) {
            // The mutex is not recursive, so the pump must run unlocked: it may call back into the
            // race, and other members can report meanwhile.
            lock.unlock();
            const bool stop = pump();
            lock.lock();
            if (stop) {
                cancelled_ = true;
                changed_.notify_all();
                break;
            }
            // The wait is timed so that the pump keeps turning even when no member notifies.
            changed_.wait_for(lock, kPumpInterval);
        } else {
            changed_.wait(lock);
        }
    }
    waiting_[static_cast<std::size_t>(i)] = 0;
    if (over() || !canStillWin(i)) {
        // This member no longer stands in the queue, so those that waited behind it must look
        // again.
        changed_.notify_all();
        return false;
    }
    --free_;
    running_[static_cast<std::size_t>(i)] = 1;
    // A member granted a thread at work 1500 keeps it until it reports 3500 or more, since
    // kTurnUnits is 2000.
    nextTurn_[static_cast<std::size_t>(i)] = state_[static_cast<std::size_t>(i)].work + kTurnUnits;
    return true;
}

bool WorkRace::enter(int i, const std::function<bool()>& pump) {
    std::unique_lock lock(mutex_);
    return acquire(i, lock, pump);
}

bool WorkRace::progress(int i, std::uint64_t work, const std::function<bool()>& pump) {
    std::unique_lock lock(mutex_);
    MemberState& me = state_[static_cast<std::size_t>(i)];
    me.work = std::max(me.work, work);
    if (over() || !canStillWin(i)) {
        changed_.notify_all();
        return false;
    }
    if (reproducible_ && threads_ < members() && me.work >= nextTurn_[static_cast<std::size_t>(i)]) {
        // A turn is over: the thread goes to the member with least work, which may be this one again.
        release(i);
        changed_.notify_all();
        return acquire(i, lock, pump);
    }
    return true;
}

void WorkRace::finish(int i, std::uint64_t work) {
    std::lock_guard lock(mutex_);
    MemberState& me = state_[static_cast<std::size_t>(i)];
    me.finished = true;
    me.work = work;
    // Kept in both modes, but only the fastest mode reads it; later finishers do not replace it.
    if (first_ < 0) first_ = i;
    release(i);
    changed_.notify_all();
}

void WorkRace::leave(int i) {
    std::lock_guard lock(mutex_);
    MemberState& me = state_[static_cast<std::size_t>(i)];
    // An answer already given stays valid when its member leaves afterwards.
    if (!me.finished) me.out = true;
    release(i);
    changed_.notify_all();
}

void WorkRace::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

void WorkRace::wait(const std::function<bool()>& pump) {
    std::unique_lock lock(mutex_);
    while (!over()) {
        lock.unlock();
        // Without a pump this loop only re-checks the race at each interval or notification.
        const bool stop = pump && pump();
        lock.lock();
        if (stop) {
            cancelled_ = true;
            changed_.notify_all();
            break;
        }
        changed_.wait_for(lock, kPumpInterval);
    }
}

int WorkRace::winner() const {
    std::lock_guard lock(mutex_);
    if (!reproducible_) return first_;
    return reproducibleWinner(state_);
}

int WorkRace::bestAnswer() const {
    std::lock_guard lock(mutex_);
    return bestFinished(state_);
}

bool WorkRace::decided() const {
    std::lock_guard lock(mutex_);
    // over() is also true after a cancel, so that case is excluded. A race in which every member
    // left counts as decided, with winner() at -1.
    return !cancelled_ && over();
}

bool WorkRace::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

std::vector<MemberState> WorkRace::states() const {
    std::lock_guard lock(mutex_);
    return state_;
}

namespace {

// A copy tells the race its work at most this often (learned clauses), which keeps the lock rare.
constexpr std::uint64_t kProgressUnits = 64;

EncodingOptions copyOptions(const RunControl* control, int member) {
    EncodingOptions o;
    o.control = control;
    o.classShuffle = copyVariant(member).classShuffle;
    return o;
}

} // namespace

// control_ is declared before stage_ and so is built first; the stage's options keep a pointer to
// it.
PortfolioCopy::PortfolioCopy(const Model& model, const RunControl& run, std::shared_ptr<WorkRace> race,
                             int member)
    : control_(&run), stage_(model, copyOptions(&control_, member), ExactStage::kConfiguration,
                             copyVariant(member).solverSeed),
      race_(std::move(race)), member_(member) {}

PortfolioCopy::~PortfolioCopy() {
    // Asking for the stop first keeps join from waiting for the whole solve. Destroying a thread
    // that is still joinable would end the program.
    stop();
    join();
}

void PortfolioCopy::start() {
    thread_ = std::thread([this] { run(); });
}

void PortfolioCopy::stop() {
    control_.requestStop();
}

void PortfolioCopy::join() {
    if (thread_.joinable()) thread_.join();
}

void PortfolioCopy::run() {
    WorkRace& race = *race_;
    if (!race.enter(member_)) {
        race.leave(member_);
        return;
    }
    SatSolver* solver = nullptr;
    std::uint64_t told = 0;
    const SatSolver::Poll poll = [&] {
        if (control_.shouldEnd()) return true;
        // While the formula is being built there is no solver yet and no work to report; only the
        // control can end the copy.
        if (!solver) return false;
        const std::uint64_t now = solver->conflicts();
        if (now - told < kProgressUnits) return false;
        told = now;
        // progress may block here until this member's next turn, which pauses the solver inside
        // its poll. Its false becomes true, the poll's signal to end the solve.
        return !race.progress(member_, now);
    };
    // The formula is built in the first call (it stops early once the control ends), then the solver
    // polls with its work.
    stage_.encoding();
    solver = &stage_.solver();
    result_ = stage_.solve(poll);
    // The final count is read again because the last one told may lag behind it by a few clauses.
    work_ = stage_.solver().conflicts();
    if (result_.outcome == Outcome::Unknown) {
        race.leave(member_);
        return;
    }
    // The explanation is part of this member's answer; the race waits for it.
    if (result_.outcome == Outcome::Unsatisfiable) explanation_ = explainImpossible(stage_.model(), &control_);
    race.finish(member_, work_);
}

} // namespace torvik::exact
