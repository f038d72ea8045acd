// Solving the week's formula, and explaining a refutation by a minimised set of failed assumptions.
#include "exact/ExactStage.h"

#include "Diagnostics.h"
#include "DiagnosticsText.h"

#include <algorithm>
#include <chrono>

namespace torvik::exact {

namespace {

using SteadyClock = std::chrono::steady_clock;

double since(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// A shrinking step of the explanation may take this many conflicts; a harder one keeps its member.
constexpr int kShrinkConflicts = 20000;

// Used to assume only the lesson selectors when a formula carries selectors for lessons as well as
// for rules.
bool isLesson(const RuleGroup& g) {
    return g.kind == RuleKind::Lesson;
}

// Deletion-based shrinking: drop each member in turn and keep the refutation's own failed set when the
// rest still conflicts.
std::vector<int> shrink(SatSolver& solver, std::vector<int> core, const SatSolver::Poll& poll,
                        bool& minimal) {
    // Holds until a member is kept without proof that it is needed, either because the poll ended
    // the run or because a step came back Unknown.
    minimal = true;
    // The index moves on only when a member is kept. With {a, b, c}, if {b, c} still conflicts and
    // its failed set is {c}, the core becomes {c} and i stays 0; if the empty set is then
    // satisfiable, c is kept and the loop ends with minimal still true.
    for (std::size_t i = 0; i < core.size();) {
        if (poll && poll()) {
            minimal = false;
            break;
        }
        std::vector<int> rest = core;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        const Outcome o = solver.solve(rest, poll, kShrinkConflicts);
        if (o == Outcome::Unsatisfiable) {
            // Taking the failed set can drop several members in one step. It cannot lose a member
            // already shown to be needed, because no conflicting subset of the core lacks it.
            // Whichever set is taken, the core gets shorter by at least one, so the loop ends.
            std::vector<int> failed = solver.failed(rest);
            // The failed set keeps the members' order; it lies within `rest`.
            core = failed.empty() ? rest : failed;
            continue; // the member at i is now another one
        }
        // The conflict limit or the poll cut the step off, so the member stays in the set although
        // nobody showed that it must.
        if (o == Outcome::Unknown) minimal = false;
        ++i;
    }
    return core;
}

// Joins names the Turkish way, with "ile" before the last one: A, B and C give "A, B ile C", a
// single name stands alone and an empty list gives an empty string.
std::string joinItems(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += (i + 1 == items.size()) ? " ile " : ", ";
        out += items[i];
    }
    return out;
}

} // namespace

// The result is indexed by block slot like the model's own tables, so entry 0 is present but
// unused, and unplaced blocks keep the default position.
std::vector<Position> placementsOf(const Model& m) {
    std::vector<Position> out(static_cast<std::size_t>(m.blockCount) + 1);
    for (int e = 1; e <= m.blockCount; ++e) {
        const Block& el = m.blocks[e];
        if (el.placed)
            out[static_cast<std::size_t>(e)] = {static_cast<std::int8_t>(el.day),
                                                static_cast<std::int8_t>(el.hour)};
    }
    return out;
}

// Only the model is copied here. The formula and the solver are built on first use, so their cost
// falls on the thread that calls solve() and not on the one that constructs the stage.
ExactStage::ExactStage(const Model& model, EncodingOptions options, std::string configuration, int solverSeed)
    : copy_(std::make_unique<Model>()), options_(options), configuration_(std::move(configuration)),
      solverSeed_(solverSeed) {
    copyUsedSlots(*copy_, model);
}

// Members go in reverse order of declaration: the solver first, then the encoding it was built on,
// then the model copy that the encoding was built from. Reordering the fields in the header would
// change that.
ExactStage::~ExactStage() = default;

Encoding& ExactStage::encoding() {
    if (!encoding_) encoding_ = std::make_unique<Encoding>(*copy_, options_);
    return *encoding_;
}

// Asks encoding() for the formula, so calling this first also builds the encoding, and the solver
// never exists without one.
SatSolver& ExactStage::solver() {
    if (!solver_) solver_ = std::make_unique<SatSolver>(encoding(), configuration_, solverSeed_);
    return *solver_;
}

ExactResult ExactStage::solve(const SatSolver::Poll& poll, std::span<const Position> guess) {
    // Taken before encoding() is called, so on the first solve the reported seconds include
    // building the formula.
    const auto start = SteadyClock::now();
    ExactResult result;
    Encoding& enc = encoding();
    SatSolver& sat = solver();
    // Only sets which value the solver tries first; a guess rules nothing out. A zero entry has no
    // variable and is passed over.
    for (int var : enc.startVars(guess))
        if (var) sat.phase(var);
    // A formula whose building was stopped may lack rules, so it is not solved: the outcome stays
    // Unknown and the variable and clause counts stay 0.
    if (enc.cancelled()) {
        result.seconds = since(start);
        return result;
    }
    result.outcome = enc.empty() ? Outcome::Unsatisfiable : sat.solve({}, poll);
    result.variables = enc.variables();
    result.clauses = enc.clauseCount();
    // Positions are filled only for a solution; for the other outcomes the vector stays empty, so
    // callers must look at the outcome before indexing it.
    if (result.outcome == Outcome::Satisfiable)
        result.positions = enc.decode([&](int v) { return sat.value(v) ? 1 : -1; });
    result.seconds = since(start);
    return result;
}

// Each rule's clauses carry the negation of its selector, so a rule binds only while its selector
// is assumed. Assuming all of them and asking which ones the refutation used gives the first set,
// which shrink() then reduces. Every early return leaves `found` false, which means no
// explanation, not that the week is possible.
Explanation explainImpossible(const Model& model, const RunControl* control) {
    Explanation out;
    const SatSolver::Poll poll = [control] { return control && control->shouldEnd(); };
    EncodingOptions options;
    options.explain = true;
    options.control = control;
    Encoding rules(model, options);
    if (rules.cancelled()) return out;
    SatSolver solver(rules, ExactStage::kConfiguration);
    std::vector<int> all;
    for (const RuleGroup& g : rules.groups()) all.push_back(g.selector);
    const Outcome first = solver.solve(all, poll);
    if (first != Outcome::Unsatisfiable) return out; // not proved in time (or, with every rule, solvable)
    // An empty failed set means that the formula conflicts with no selector assumed, so no
    // switchable rule takes part in the refutation.
    std::vector<int> core = solver.failed(all);
    std::vector<RuleGroup> items;
    bool minimal = false;
    bool lessons = false;
    if (!core.empty()) {
        core = shrink(solver, core, poll, minimal);
        for (int sel : core)
            if (const RuleGroup* g = rules.groupOf(sel)) items.push_back(*g);
    } else {
        // No rule is to blame: the lessons themselves do not fit. Name a small set of them.
        options.lessons = true;
        // A second formula in which lessons have selectors too. Only the lesson selectors are
        // assumed below, so the solver is free to switch the rules off and the blame can fall on
        // lessons alone.
        Encoding withLessons(model, options);
        if (withLessons.cancelled()) return out;
        SatSolver lessonSolver(withLessons, ExactStage::kConfiguration);
        std::vector<int> picks;
        for (const RuleGroup& g : withLessons.groups())
            if (isLesson(g)) picks.push_back(g.selector);
        if (lessonSolver.solve(picks, poll) != Outcome::Unsatisfiable) return out;
        core = shrink(lessonSolver, lessonSolver.failed(picks), poll, minimal);
        for (int sel : core)
            if (const RuleGroup* g = withLessons.groupOf(sel)) items.push_back(*g);
        lessons = true;
    }
    // Reached with nothing to name, for instance when the lesson formula is refuted without any
    // lesson's selector. It returns before `minimal` and `lessons` are copied, so the caller sees
    // a plain "not found".
    if (items.empty()) return out;
    out.found = true;
    out.minimal = minimal;
    out.lessons = lessons;
    out.items = items;
    std::vector<std::string> names;
    for (const RuleGroup& g : items) names.push_back(ruleText(model, g));
    out.text = std::string(kTextCannotComplete) + ": ";
    if (lessons) {
        out.text += "şu dersler birlikte yerleşemiyor: ";
        for (std::size_t i = 0; i < names.size(); ++i) out.text += (i ? "; " : "") + names[i];
        out.text += ".";
    } else {
        // "birlikte" (together) makes sense only for two or more rules. Rules A and B read "A ile
        // B birlikte bütün derslerin yerleşmesine izin vermiyor."
        out.text += joinItems(names) + (names.size() > 1 ? " birlikte" : "") +
                    " bütün derslerin yerleşmesine izin vermiyor.";
    }
    return out;
}

// The group says only which rule is meant; limits, hours and names are read from the model, so it
// must be the same week that the group was made from.
std::string ruleText(const Model& m, const RuleGroup& g) {
    using namespace diag;
    const auto shortName = [&](int slot) {
        return slot >= 1 && slot <= kMaxCourses ? m.courses[slot].shortName : std::string("?");
    };
    switch (g.kind) {
    case RuleKind::ClosedHours:
        return teacherName(m, g.teacher) + " öğretmenin kapalı saatleri";
    case RuleKind::CourseHour:
        return courseName(m, g.course) + " dersinin saat kısıtlaması (" +
               restrictionText(m.courses[g.course]) + ")";
    case RuleKind::PairRule: {
        std::string a, b;
        // A group that points into the pair table uses the names stored there; any other group is
        // named by its two course slots, with "?" for a slot out of range.
        if (g.pair >= 1 && g.pair <= kMaxPairs) {
            a = m.constraints.consecutive.names[g.pair][0];
            b = m.constraints.consecutive.names[g.pair][1];
        } else {
            a = shortName(g.courseA);
            b = shortName(g.courseB);
        }
        // Kind 1 is "on different days", 2 is "back to back", and every other value reads as "not
        // consecutive".
        const char* kind = g.pairKind == 1   ? " farklı gün kuralı"
                           : g.pairKind == 2 ? " arka arkaya kuralı"
                                             : " ardışık olmama kuralı";
        return className(m, g.klass) + " sınıfında " + a + "/" + b + kind;
    }
    case RuleKind::Pin: {
        const Block& el = m.blocks[g.block];
        // The last hour is inclusive: a block of length 2 at hour 3 covers hours 3 to 4.
        return lessonOwnerText(m, g.block) + " sabitlenmiş yeri (" + dayName(el.day) + " saat " +
               hoursText(hourRange(el.hour, el.hour + el.length - 1)) + ")";
    }
    case RuleKind::DailyMaximum:
        return teacherName(m, g.teacher) + " öğretmenin " + dayName(g.day) + " günü en fazla " +
               std::to_string(rules::dailyMaximumOf(m, g.teacher)) + " saat" +
               (rules::ownDailyMaximum(m, g.teacher) ? " (öğretmene özel)" : "") + " kuralı";
    case RuleKind::DayMaximum:
        return teacherName(m, g.teacher) + " öğretmenin haftada en çok " +
               std::to_string(rules::dayMaximumOf(m, g.teacher)) + " gün kuralı";
    case RuleKind::TeacherGaps:
        return teacherName(m, g.teacher) + " öğretmenin haftada en çok " +
               std::to_string(m.teachers[g.teacher].gapMaximum) + " boş (karnıyarık) saat kuralı";
    case RuleKind::FreeHours: {
        const FreeHours& f = m.classes[g.klass].freeHours;
        // With no holes allowed, free hours can only lie at the start or end of the day, which is
        // what the text for 0 says. A negative limit means that holes are not limited and adds no
        // text. A limit of 2 with the entry rule gives "en çok 2 boş saat (hafta), gün giriş
        // saatinde başlar".
        std::string form = f.holeLimit == 0   ? "başta/sonda boş saat"
                           : f.holeLimit > 0 ? "en çok " + std::to_string(f.holeLimit) + " boş saat (hafta)"
                                              : "";
        if (f.startsAtEntry) form += std::string(form.empty() ? "" : ", ") + "gün giriş saatinde başlar";
        return className(m, g.klass) + " sınıfının boş saat kuralı (" + form + ")";
    }
    case RuleKind::Lesson: {
        const Assignment& s = m.assignments[g.assignments];
        // A lesson is named after its first block; block lists count from 1, and a lesson without
        // blocks becomes "?".
        const int e = s.blockCount > 0 ? s.blocks[1] : 0;
        if (e == 0) return "?";
        const Block& el = m.blocks[e];
        return lessonText(m, e) + " (" + teachersText(m, el) + ")";
    }
    }
    return {};
}

} // namespace torvik::exact
