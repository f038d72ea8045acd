// The exact stage alone per planted school and seed: formula size, seconds to build and solve it, the
// outcome, and whether the solution goes back into the model without a refusal and keeps every rule.
// TORVIK_EXACT_CONFIG picks CaDiCaL's configuration ("default", "plain", "sat", "unsat"); TORVIK_PAIRWISE,
// TORVIK_SLACK, TORVIK_NOCOVER and TORVIK_NOSYM change the encoding; TORVIK_GREEDY solves after the greedy
// pass, TORVIK_SEARCH after the bounded completion search, whose placements are the solver's first guess.
// Arguments: planted school names (bench_plant's), or a seed count for the generator's benchmark set.
#include "Engine.h"
#include "PlantedSchool.h"
#include "RuleChecker.h"
#include "SchoolGenerator.h"
#include "WeekLoad.h"
#include "exact/ExactStage.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace torvik;
using namespace torvik::bench;

namespace {

struct Named {
    std::string name;
    int seed;
    WeekData data;
    WeekData witness; // planted schools: the rows with the witness stored as placements
};

// The planted schools named on the command line (bench_plant's names, e.g. p80-tight-fet-s1), or the
// generator's benchmark set for seeds 1..N when the only argument is a number.
std::vector<Named> schools(int argc, char** argv) {
    std::vector<Named> out;
    if (argc == 2 && std::atoi(argv[1]) > 0) {
        for (int seed = 1; seed <= std::atoi(argv[1]); ++seed)
            for (const SchoolOptions& o : benchmarkSchools(static_cast<std::uint64_t>(seed)))
                out.push_back({generateSchool(o).name, seed, generateSchool(o).data, {}});
        return out;
    }
    for (int i = 1; i < argc; ++i) {
        plant::Options o;
        if (!plant::parseSchoolName(argv[i], o)) continue;
        const plant::School school = plant::generate(o);
        out.push_back({argv[i], static_cast<int>(o.seed), school.data, plant::withWitness(school)});
    }
    return out;
}

// CaDiCaL's own conflict and decision counts, read from its statistics (which it prints on stdout only).
std::pair<long long, long long> solverCounts(exact::SatSolver& solver) {
    std::fflush(stdout);
    char path[] = "/tmp/bench_exact_statsXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {-1, -1};
    const int saved = dup(1);
    dup2(fd, 1);
    solver.printStatistics();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    long long conflicts = -1, decisions = -1;
    if (FILE* f = std::fopen(path, "r")) {
        char line[512];
        const bool echo = std::getenv("TORVIK_STATS") != nullptr; // CaDiCaL's whole statistics on stderr
        while (std::fgets(line, sizeof line, f)) {
            if (echo) std::fputs(line, stderr);
            long long v = 0;
            if (std::sscanf(line, "c conflicts: %lld", &v) == 1) conflicts = v;
            if (std::sscanf(line, "c decisions: %lld", &v) == 1) decisions = v;
        }
        std::fclose(f);
    }
    close(fd);
    unlink(path);
    return {conflicts, decisions};
}

} // namespace

int main(int argc, char** argv) {
    const char* config = std::getenv("TORVIK_EXACT_CONFIG");
    std::printf("school\tseed\telements\tvars\tclauses\tsolve_s\tpolls\tconflicts\tdecisions\toutcome\trefusals\tviolations\n");
    for (const Named& named : schools(argc, argv)) {
        {
            struct {
                std::string name;
                WeekData data;
            } school{named.name, named.data};
            const int seed = named.seed;
            auto model = std::make_unique<Model>();
            if (!fillModel(*model, school.data).ok) return 2;
            const auto start = std::chrono::steady_clock::now();
            if (const char* v = std::getenv("TORVIK_STOP_AFTER")) {
                // A run with every stage, stopped from another thread after that many seconds, as Esc or
                // Ctrl-C would: how long the run takes to return once asked.
                Engine run(*model);
                RunOptions o;
                o.complete = true;
                std::atomic<bool> done{false};
                std::chrono::steady_clock::time_point asked{};
                std::thread stopper([&] {
                    const auto until =
                        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(v));
                    while (!done.load() && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    asked = std::chrono::steady_clock::now();
                    run.requestStop();
                });
                run.saveBestState();
                run.run(o);
                const auto returned = std::chrono::steady_clock::now();
                done.store(true);
                stopper.join();
                run.aftermath();
                std::printf("%s\tstopped\t%.1f ms from the request to the run's return\t%d unplaced\n",
                            school.name.c_str(),
                            std::chrono::duration<double, std::milli>(returned - asked).count(),
                            run.counts().unplaced);
                continue;
            }
            if (const char* v = std::getenv("TORVIK_RUN")) {
                // A whole run with every stage as torvik-cli solve makes it (60 s budget), on that many
                // threads; TORVIK_FASTEST takes the first answer in time; TORVIK_COPIES the exact copies.
                Engine run(*model);
                RunOptions o;
                o.complete = true;
                o.threads = std::atoi(v);
                o.reproducible = std::getenv("TORVIK_FASTEST") == nullptr;
                if (const char* c = std::getenv("TORVIK_COPIES")) o.exactCopies = std::atoi(c);
                if (const char* b = std::getenv("TORVIK_BUDGET")) o.budgetSeconds = std::atof(b);
                const auto t0 = std::chrono::steady_clock::now();
                const RunSummary rs = run.solve(o);
                const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                // FNV-1a over every block's placement: equal weeks print equal hashes.
                std::uint64_t hash = 1469598103934665603ull;
                for (int e = 1; e <= model->blockCount; ++e)
                    for (int x : {model->blocks[e].placed, model->blocks[e].day, model->blocks[e].hour})
                        hash = (hash ^ static_cast<std::uint64_t>(x)) * 1099511628211ull;
                const char* stage = rs.completedBy == CompletedBy::Exact    ? "exact"
                                    : rs.completedBy == CompletedBy::Search ? "search"
                                    : rs.completedBy == CompletedBy::Driver ? "driver"
                                                                            : "none";
                WeekData result = school.data;
                applyPlacements(result, *model);
                std::printf("%s\trun\tthreads %d\t%s\t%.2f s\tunplaced %d\tstage %s\tmember %d\twork %llu\t"
                            "search steps %lld\tweek %016llx\tviolations %zu\n",
                            school.name.c_str(), o.threads, o.reproducible ? "reproducible" : "fastest", secs,
                            run.counts().unplaced, stage, rs.portfolioWinner,
                            static_cast<unsigned long long>(rs.winnerWork), static_cast<long long>(rs.completion.steps),
                            static_cast<unsigned long long>(hash), test::checkTimetable(result).size());
                std::fflush(stdout);
                continue;
            }
            if (const char* v = std::getenv("TORVIK_SEARCH_ONLY")) {
                // The completion search alone for that many seconds, as a baseline.
                Engine search(*model);
                RunOptions o;
                o.complete = true;
                o.exact = false;
                o.budgetSeconds = std::atof(v);
                const auto t0 = std::chrono::steady_clock::now();
                const RunSummary rs = search.solve(o);
                std::printf("%s\tsearch alone\t%d unplaced\t%.3f s\t%lld steps\t%d elements\n",
                            school.name.c_str(), search.counts().unplaced,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                            static_cast<long long>(rs.completion.steps), model->blockCount);
                continue;
            }
            if (std::getenv("TORVIK_SEARCH")) {
                // The solver's first guess is the state the bounded completion search reached.
                Engine search(*model);
                RunOptions o;
                o.complete = true;
                o.exact = false;
                o.completionStepLimit = std::max(20000, 1000 * model->blockCount);
                search.run(o);
            } else if (std::getenv("TORVIK_GREEDY")) {
                Engine greedy(*model);
                for (int e = 1; e <= model->blockCount; ++e) {
                    greedy.computeCandidates(e);
                    const Block& el = model->blocks[e];
                    if (el.candidateCount > 0) greedy.place(e, el.candidates[1].day, el.candidates[1].hour);
                }
            }
            exact::EncodingOptions options;
            if (const char* v = std::getenv("TORVIK_PAIRWISE")) options.pairwiseLimit = std::atoi(v);
            if (const char* v = std::getenv("TORVIK_SLACK")) options.countingSlack = std::atoi(v);
            options.cover = std::getenv("TORVIK_NOCOVER") == nullptr;
            if (const char* v = std::getenv("TORVIK_DAYPAIRWISE")) options.dayPairwiseLimit = std::atoi(v);
            options.classDaySums = std::getenv("TORVIK_CLASSDAY") != nullptr;
            if (const char* v = std::getenv("TORVIK_TEACHERDAY")) options.teacherDaySlack = std::atoi(v);
            options.symmetry = std::getenv("TORVIK_NOSYM") == nullptr;
            // TORVIK_COPY=k: the classes shuffled by k and the solver seed k (copy k + 1 of a portfolio; 0 the
            // plain stage). TORVIK_BYTEACHER numbers the variables teacher by teacher instead (then k is the
            // seed alone).
            const int copy = std::getenv("TORVIK_COPY") ? std::atoi(std::getenv("TORVIK_COPY")) : 0;
            options.byTeacher = std::getenv("TORVIK_BYTEACHER") != nullptr;
            options.classShuffle = static_cast<std::uint32_t>(copy);
            exact::ExactStage stage(*model, options, config ? config : exact::ExactStage::kConfiguration, copy);
            if (std::getenv("TORVIK_WITNESS") && !named.witness.blocks.empty()) {
                // The witness, assumed start by start, must satisfy the formula of these options.
                auto planted = std::make_unique<Model>();
                if (!fillModel(*planted, named.witness).ok) return 2;
                exact::ExactStage check(*planted, options);
                std::vector<int> assumptions;
                for (int var : check.encoding().startVars(exact::placementsOf(*planted)))
                    if (var) assumptions.push_back(var);
                const bool ok = assumptions.size() == check.encoding().freeBlocks().size() &&
                                check.solver().solve(assumptions, {}) == exact::Outcome::Satisfiable;
                std::printf("%s\twitness %s\n", school.name.c_str(), ok ? "satisfies the formula" : "REFUTED");
                continue;
            }
            // TORVIK_PHASE: the model's state (the search's, with TORVIK_SEARCH) as the solver's first guess.
            const std::vector<Position> guess =
                std::getenv("TORVIK_PHASE") ? exact::placementsOf(*model) : std::vector<Position>{};
            const exact::ExactResult r = stage.solve({}, guess);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            int refusals = 0;
            std::size_t broken = 0;
            if (r.outcome == exact::Outcome::Satisfiable) {
                Engine engine(*model);
                for (int e = 1; e <= model->blockCount; ++e)
                    if (model->blocks[e].placed)
                        engine.remove(e, model->blocks[e].day, model->blocks[e].hour);
                for (int e = 1; e <= model->blockCount; ++e) {
                    const Position p = r.positions[static_cast<std::size_t>(e)];
                    if (p.day == 0) continue;
                    if (!engine.place(e, p.day, p.hour)) ++refusals;
                }
                WeekData result = school.data;
                applyPlacements(result, *model);
                broken = test::checkTimetable(result).size();
            }
            std::size_t startCount = 0;
            for (int e : stage.encoding().freeBlocks()) startCount += stage.encoding().starts(e).size();
            if (std::getenv("TORVIK_VERBOSE")) std::fprintf(stderr, "starts %zu\n", startCount);
            const char* outcome = r.outcome == exact::Outcome::Satisfiable     ? "sat"
                                  : r.outcome == exact::Outcome::Unsatisfiable ? "unsat"
                                                                               : "unknown";
            const auto [conflicts, decisions] = solverCounts(stage.solver());
            std::printf("%s\t%d\t%d\t%d\t%zu\t%.3f\t%llu\t%lld\t%lld\t%s\t%d\t%zu\n", school.name.c_str(), seed,
                        model->blockCount, r.variables, r.clauses, seconds,
                        static_cast<unsigned long long>(stage.solver().work()), conflicts, decisions, outcome,
                        refusals, broken);
            std::fflush(stdout);
        }
    }
    return 0;
}
