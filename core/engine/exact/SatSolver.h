// A CaDiCaL solver holding one week's formula: clauses are fed from the encoding as it grows, a solve call
// takes assumptions and a poll that may end it early (a stop flag, a deadline), and the values and failed
// assumptions are read back.
#pragma once

#include "exact/Encoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace torvik::exact {

enum class Outcome { Satisfiable, Unsatisfiable, Unknown };

class SatSolver {
public:
    // `configuration` is one of CaDiCaL's ("default", "plain", "sat", "unsat"); empty keeps the default.
    // `seed` is CaDiCaL's random seed.
    explicit SatSolver(Encoding& encoding, const std::string& configuration = {}, int seed = 0);
    ~SatSolver();
    SatSolver(const SatSolver&) = delete;
    SatSolver& operator=(const SatSolver&) = delete;

    Encoding& encoding() { return enc_; }

    // Polled often while solving; true ends the solve with Unknown.
    using Poll = std::function<bool()>;
    // Solves under `assumptions` after feeding the clauses the encoding added since the last call.
    // `conflicts` bounds the search (negative: no bound).
    Outcome solve(std::span<const int> assumptions, const Poll& poll, int conflicts = -1);

    bool value(int var) const;
    // Which of the last solve's assumptions its refutation used.
    std::vector<int> failed(std::span<const int> assumptions) const;
    // Suggests the value the solver tries first for var.
    void phase(int lit);
    void addClause(std::span<const int> lits);
    // Clauses and variables fed so far.
    std::size_t clauses() const { return fedClauses_; }
    // The solver's polls so far: a measure of its work that, unlike time, repeats exactly.
    std::uint64_t work() const { return work_; }
    // Clauses learned by every solve so far, one per conflict but a few: the portfolio's measure of work,
    // also read during a solve (from the poll).
    std::uint64_t conflicts() const;
    // CaDiCaL's statistics on stdout, for measurements.
    void printStatistics();

private:
    void feed();

    Encoding& enc_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    std::size_t fed_ = 0;
    std::size_t fedClauses_ = 0;
    int reserved_ = 0;
    std::uint64_t work_ = 0;
    class ConflictCounter;
    std::unique_ptr<ConflictCounter> counter_;
};

} // namespace torvik::exact
