// CaDiCaL behind the exact stage: feeding, solving with a terminator, reading values and failed assumptions.
#include "exact/SatSolver.h"

#include <cadical.hpp>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace torvik::exact {

namespace {

// TORVIK_SAT_OPTIONS="name=value,...": CaDiCaL options for measurements.
std::vector<std::pair<std::string, int>> options_() {
    std::vector<std::pair<std::string, int>> out;
    const char* env = std::getenv("TORVIK_SAT_OPTIONS");
    if (!env) return out;
    std::string s = env;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        const std::string item = s.substr(start, end - start);
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos) out.push_back({item.substr(0, eq), std::atoi(item.c_str() + eq + 1)});
        start = end + 1;
    }
    return out;
}

// Asks the poll every so many calls: CaDiCaL calls its terminator very often, and a poll reads the clock.
class PollTerminator final : public CaDiCaL::Terminator {
public:
    explicit PollTerminator(const SatSolver::Poll& poll) : poll_(poll) {}
    unsigned calls() const { return calls_; }
    bool terminate() override {
        if (stopped_) return true;
        if (++calls_ % 16 != 0) return false;
        stopped_ = poll_ && poll_();
        return stopped_;
    }

private:
    const SatSolver::Poll& poll_;
    unsigned calls_ = 0;
    bool stopped_ = false;
};

} // namespace

// Counts the clauses the solver learns, about one per conflict (CaDiCaL 1.5 learns one for 97-98 % of its
// conflicts): a measure of its work that repeats exactly, readable while it solves. No literal is asked for.
class SatSolver::ConflictCounter final : public CaDiCaL::Learner {
public:
    std::uint64_t count = 0;
    bool learning(int) override {
        ++count;
        return false;
    }
    void learn(int) override {}
};

SatSolver::SatSolver(Encoding& encoding, const std::string& configuration, int seed)
    : enc_(encoding), solver_(std::make_unique<CaDiCaL::Solver>()), counter_(std::make_unique<ConflictCounter>()) {
    if (!configuration.empty()) solver_->configure(configuration.c_str());
    // Variable elimination spends long on the large at-most-one sets and gains little here: without it
    // the planted weeks were decided in a third to a half of the solver's work (bench/RESULTS.md).
    solver_->set("elim", 0);
    solver_->set("quiet", 1);
    if (seed != 0) solver_->set("seed", seed);
    for (const auto& [name, value] : options_()) solver_->set(name.c_str(), value);
}

SatSolver::~SatSolver() = default;

void SatSolver::feed() {
    // Every variable the encoding made is valid for values and phases, also one no clause holds.
    if (enc_.variables() > reserved_) {
        solver_->reserve(enc_.variables());
        reserved_ = enc_.variables();
    }
    const std::vector<int>& all = enc_.clauses();
    const RunControl* control = enc_.options().control;
    for (; fed_ < all.size(); ++fed_) {
        // A formula no longer wanted is not fed to its end (it is then never solved: see solve()).
        if ((fed_ & 0xFFFF) == 0 && control && control->shouldEnd()) return;
        solver_->add(all[fed_]);
        if (all[fed_] == 0) ++fedClauses_;
    }
}

Outcome SatSolver::solve(std::span<const int> assumptions, const Poll& poll, int conflicts) {
    feed();
    if (fed_ < enc_.clauses().size()) return Outcome::Unknown;
    for (int lit : assumptions)
        if (lit != 0) solver_->assume(lit);
    if (conflicts >= 0) solver_->limit("conflicts", conflicts);
    // TORVIK_SAT_LOCALSEARCH=n: rounds of CaDiCaL's local search before the search, for measurements.
    if (const char* rounds = std::getenv("TORVIK_SAT_LOCALSEARCH")) solver_->limit("localsearch", std::atoi(rounds));
    PollTerminator terminator(poll);
    solver_->connect_terminator(&terminator);
    solver_->connect_learner(counter_.get());
    const int result = solver_->solve();
    solver_->disconnect_learner();
    solver_->disconnect_terminator();
    work_ += terminator.calls();
    if (result == 10) return Outcome::Satisfiable;
    if (result == 20) return Outcome::Unsatisfiable;
    return Outcome::Unknown;
}

bool SatSolver::value(int var) const {
    return solver_->val(var) > 0;
}

std::vector<int> SatSolver::failed(std::span<const int> assumptions) const {
    std::vector<int> out;
    for (int lit : assumptions)
        if (lit != 0 && solver_->failed(lit)) out.push_back(lit);
    return out;
}

void SatSolver::phase(int lit) {
    feed();
    solver_->phase(lit);
}

std::uint64_t SatSolver::conflicts() const {
    return counter_->count;
}

void SatSolver::printStatistics() {
    solver_->set("quiet", 0);
    solver_->statistics();
    solver_->set("quiet", 1);
}

void SatSolver::addClause(std::span<const int> lits) {
    feed();
    for (int l : lits)
        if (l != 0) solver_->add(l);
    solver_->add(0);
    ++fedClauses_;
}

} // namespace torvik::exact
