// The week as a propositional formula: one variable per start a lesson may take, per day it may take and per
// hour it may cover, and clauses for every rule of the placement primitives. Built from a model, read by
// the exact stage's solver; in explanation mode each rule group of the school hangs on a selector literal
// that the solver assumes.
#pragma once

#include "Model.h"
#include "RunControl.h"
#include "Rules.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace torvik::exact {

struct EncodingOptions {
    // Selectors for the school's rule groups (closed hours, course-hour restrictions, pair rules, pins,
    // the daily maximum of one teacher on one day); pinned lessons become lessons with a selector.
    bool explain = false;
    // With explain: a selector per lesson (class-teacher-course row) on the placement of its blocks.
    bool lessons = false;
    // Identical blocks of one lesson take their starts in a fixed order.
    bool symmetry = true;
    // A class whose lessons fill its attendance exactly has a lesson at each attended hour.
    bool cover = true;
    // At most one lesson at a class-hour or teacher-hour (over the lessons' cell literals): pairwise up to
    // this many, which propagates best, and by a ladder of helper variables beyond.
    int pairwiseLimit = 48;
    // A teacher whose booked hours come within this many hours of the hours the rules leave usable gets
    // a count of them; negative turns the count off.
    int countingSlack = 8;
    // At most one start within a day: pairwise up to this many starts, by a chain of helpers beyond.
    int dayPairwiseLimit = 6;
    // A full class's lessons on each day sum to the hours it attends that day, as a count over the
    // lessons' day variables (weighted by length).
    bool classDaySums = false;
    // A teacher within this many hours of capacity gets, per day, a count of the lesson hours on that
    // day over the lessons' day variables, at most the hours the day can take; negative: none.
    int teacherDaySlack = -1;
    // How the variables are numbered, which the solver's first choices follow. By default in the week's
    // class order, the classes shuffled by `classShuffle` when it is not 0 (a copy of the stage differs
    // from another by this and its seed). With `byTeacher`, lesson by lesson of each teacher, the teachers
    // with least slack first (the hours their lessons can take, at most the daily maximum a day, less the
    // hours booked): a fifth fewer conflicts on the tight 200-class weeks, but each dearer, so one of the
    // two weeks took longer (bench/RESULTS.md); an option, off.
    bool byTeacher = false;
    std::uint32_t classShuffle = 0;
    // When set, building stops early once the run should end (a stop request, the deadline) and the formula
    // is left incomplete (cancelled()).
    const RunControl* control = nullptr;
};

// A group of the school's rules that an explanation can name.
enum class RuleKind {
    ClosedHours,  // teacher: the teacher's closed hours
    CourseHour,   // course: the course-hour restriction
    PairRule,     // klass, pairKind (1 different day, 2 consecutive, 3 not consecutive), pair / names
    Pin,          // block: a lesson the user fixed
    DailyMaximum, // teacher, day
    Lesson,       // the blocks of one lesson must all be placed
    DayMaximum,   // teacher: the teacher's days a week
    TeacherGaps,  // teacher: the teacher's gap hours a week
    FreeHours,    // klass: the class's free-hour form (holes, the day from the entry hour)
};

struct RuleGroup {
    RuleKind kind = RuleKind::ClosedHours;
    int selector = 0; // the variable the solver assumes to keep the rule
    int teacher = 0, course = 0, klass = 0, block = 0, day = 0, assignments = 0;
    int pairKind = 0;             // KISITLAMA_TIPI of a pair rule
    int pair = 0;                 // consecutive: its pair number; the others: 0
    int nameA = 0, nameB = 0;     // not-consecutive / different day: the interned short names, nameA <= nameB
    int courseA = 0, courseB = 0; // a course slot of each name, for the texts
};

struct Start {
    std::int8_t day = 0;
    std::int8_t hour = 0;
    int var = 0;
};

class Encoding {
public:
    Encoding(const Model& model, const EncodingOptions& options);

    const Model& model() const { return m_; }
    const EncodingOptions& options() const { return options_; }
    int variables() const { return vars_; }
    // Clauses one after the other, each ended by 0.
    const std::vector<int>& clauses() const { return clauses_; }
    std::size_t clauseCount() const { return clauseCount_; }
    // Whether an empty clause was produced: the formula is unsatisfiable as it stands.
    bool empty() const { return empty_; }
    // Whether building was cancelled: the formula is then incomplete and must not be solved.
    bool cancelled() const { return cancelled_; }

    // Blocks that are variables (every encodable block but the user's pins outside explain mode).
    const std::vector<int>& freeBlocks() const { return free_; }
    bool isFree(int e) const { return e >= 1 && e < static_cast<int>(info_.size()) && info_[e].free; }
    // Blocks the formula cannot hold (broken links, a length outside 1-16); the week is then incomplete.
    const std::vector<int>& unencodable() const { return unencodable_; }
    std::span<const Start> starts(int e) const;

    // The variable that is true when teacher t teaches at (d, h), created on first use (0 when no free
    // lesson of t can be there). Exact: true exactly when a start covering it is.
    int busyVar(int teacherSlot, int d, int h);
    // The cell literals of the teacher's free lessons at (d, h).
    std::vector<int> coveringLiterals(int teacherSlot, int d, int h) const;
    // The literal true exactly when class c has a lesson at (d, h), a pin included (0 when none can be
    // there), created on first use.
    int classBusyVar(int classSlot, int d, int h);
    // A variable that is true in every solution, made on first use.
    int trueVar();
    // Gap indicators of one day: for each hour of `hours` (a sequence of the day's hours in order) a
    // variable forced true when the hour is free with a busy hour of the sequence before and after it;
    // `busy` gives the literal of each hour (0 never busy). Empty when no gap can arise.
    std::vector<int> gapIndicators(const std::vector<int>& hours, const std::vector<int>& busy);
    // The literal true exactly when block e covers hour t of day d (0 when it never can).
    int cellVar(int e, int d, int t) const;
    // Hours of day d the user's pins keep busy for the teacher (0 in explain mode).
    rules::HourMask pinnedHours(int teacherSlot, int d) const;

    const std::vector<RuleGroup>& groups() const { return groups_; }
    const RuleGroup* groupOf(int selector) const;

    int newVar() { return ++vars_; }
    // Sum of `lits` (variables, none 0) at most k >= 0, by a sequential counter; the overflow clauses carry
    // `guards`.
    void atMost(const std::vector<int>& lits, int k, std::span<const int> guards);
    // Sum of weights[i] over the true lits[i] between lo and hi, by a sequential weight counter.
    void weightedSum(const std::vector<int>& lits, const std::vector<int>& weights, int lo, int hi);
    void addClause(std::initializer_list<int> lits);
    void addClause(std::span<const int> lits);

    // The start of each free block that the solver's values make true; `value(var)` > 0 means true.
    template <class Value> std::vector<Position> decode(Value&& value) const;

    // Per block slot, the variable of the start `at` gives it (0 when that is none of its starts),
    // identical blocks of one lesson relabelled into the symmetry order. `at` has one entry per slot.
    std::vector<int> startVars(std::span<const Position> at) const;

private:
    struct BlockInfo {
        bool free = false;
        bool pinnedConstant = false;
        int startBegin = 0, startEnd = 0;
        // Exact prefix variables over its starts, one per start but the last, made for the order among
        // identical blocks.
        int prefixBegin = 0;
        std::array<int, kDays + 1> dayVar{};
    };

    void collectBlocks();
    void orderFreeBlocks();
    void buildDomains();
    void exactlyOneByDay(int e);
    void amoSequential(const std::vector<int>& lits);
    void buildCells();
    int orderPrefix(int e);
    int lessonSelector(int e);
    static constexpr std::size_t kCellsPerBlock = (kDays + 1) * (kHours + 1);
    static std::size_t cellIndex(int e, int d, int t) {
        return static_cast<std::size_t>(e) * kCellsPerBlock + static_cast<std::size_t>(d) * (kHours + 1) + t;
    }
    void atMostOne(std::vector<int>& lits);
    void hourConstraints();
    void coverConstraints();
    void tieConstraints();
    void tiePair(int e, int f);
    void dailyMaximum();
    // The week rules and the days a week (EncodingWeekRules.cpp).
    void dayMaximum();
    void teacherGaps();
    void classFreeHours();
    void classDaySums(int c);
    void teacherDayCapacity();
    void teacherCounting();
    void symmetryBreaking();
    void pinSelectors();
    void lessonSelectors();
    int dayVar(int e, int d);
    int selector(const RuleGroup& key);
    bool restrictedOutside(const Block& el, int d, int h) const;
    bool closedAt(const Block& el, int d, int h) const;

    const Model& m_;
    EncodingOptions options_;
    int vars_ = 0;
    std::vector<int> clauses_;
    std::size_t clauseCount_ = 0;
    bool empty_ = false;
    bool cancelled_ = false;
    bool stopRequested();

    std::vector<BlockInfo> info_;
    std::vector<Start> starts_;
    std::vector<int> free_, unencodable_, pinned_;
    // Guard literal per start (0 none): the selector whose rule forbids it.
    std::vector<std::vector<int>> startGuards_;
    std::vector<int> busy_;                    // [teacher][day][hour] -> var, -1 not yet made
    std::vector<int> classBusy_;               // [class][day][hour] -> literal, -1 not yet made
    int true_ = 0;
    std::vector<int> cells_;                   // [block][day][hour] -> literal, 0 none
    std::vector<std::uint16_t> pinnedTeacher_; // [teacher][day] hour masks of pins
    std::vector<std::uint16_t> pinnedClass_;
    std::vector<RuleGroup> groups_;
    std::vector<int> groupOfVar_; // var -> index + 1 in groups_
    using GroupKey = std::tuple<int, int, int, int, int, int, int>;
    std::map<GroupKey, int> groupIndex_;
    // Identical blocks of one lesson in the order their starts must follow, as (earlier, later) pairs.
    std::vector<std::pair<int, int>> symmetric_;
};

template <class Value> std::vector<Position> Encoding::decode(Value&& value) const {
    std::vector<Position> out(info_.size());
    const auto taken = [&](const Start& s) { return value(s.var) > 0; };
    for (int e : free_) {
        const auto list = starts(e);
        const auto first = std::find_if(list.begin(), list.end(), taken);
        if (first == list.end()) continue;
        out[e] = {first->day, first->hour};
        // Exactly one start per block: no block takes two.
        assert(std::none_of(first + 1, list.end(), taken));
    }
    return out;
}

} // namespace torvik::exact
