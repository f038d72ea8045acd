// The editor's commands on the model; every grid change goes through the engine's primitives.
#include "EditorCommands.h"

#include "Engine.h"
#include "Rules.h"

#include <algorithm>

namespace torvik {

namespace {

// Days and hours count from 1, so the day 0 and hour 0 of a lesson taken out are refused here,
// before they can index a grid.
bool validCell(int day, int hour) {
    return day >= 1 && day <= kDays && hour >= 1 && hour <= kHours;
}

// Compares slots (positions in the model's tables), not row ids; a block has one of each for its
// teacher and for its class.
bool belongsTo(const Block& el, EditorPage page, int slot) {
    return page == EditorPage::Teacher ? el.teacherSlot == slot : el.classSlot == slot;
}

// Slot 0 fails as well, since the tables are used from 1. The upper bound depends on the page, so
// a slot valid for teachers may be out of range for classes.
bool validSlot(const Model& m, EditorPage page, int slot) {
    return slot >= 1 && slot <= (page == EditorPage::Teacher ? m.teacherCount : m.classCount);
}

// Both ends are included: a block at hour 3 with length 2 covers 3 and 4, because 3 + 2 - 1 = 4.
bool covers(const Block& el, int day, int hour) {
    return el.day == day && el.hour <= hour && hour <= el.hour + el.length - 1;
}

// Takes each placed block of the teacher out and puts it back where it was, adds one block at every
// given hour that is now closed, and recomputes the candidates.
void refreshTeacherBlocks(Model& m, int t, int day, int firstHour, int lastHour) {
    // The callers toggle the hours before coming here, so `open` below already shows the new
    // state.
    Engine engine(m);
    const auto& open = m.teachers[t].openHours[rules::weekOf(m)][day];
    for (int e = 1; e <= m.blockCount; ++e) {
        Block& el = m.blocks[e];
        if (el.teacherSlot != t) continue;
        if (el.placed) {
            // Copied first because `el` refers to the live record: the start must survive whatever
            // remove writes there.
            const int d = el.day, h = el.hour;
            engine.remove(e, d, h);
            engine.place(e, d, h);
        }
        // `blocked` is a counter, raised for placed and unplaced blocks alike. Closing hour 3 adds
        // one at [day][3]; opening it adds nothing.
        for (int x = firstHour; x <= lastHour; ++x)
            if (open[x] == 0) ++el.blocked[day][x];
        // Comes last so that the candidates are worked out with the raised counters.
        engine.computeCandidates(e);
    }
}

// An hour in which the teacher has a class is left alone. `freeGrid` has no week index, so `week`
// must be the current week or the two grids would describe different weeks.
void toggleOpenHour(Teacher& t, int week, int day, int hour) {
    if (t.classGrid[day][hour] != 0) return;
    std::uint8_t& byte = t.openHours[week][day][hour];
    // 1 becomes 0, and anything else becomes 1.
    byte = byte == 1 ? 0 : 1;
    t.freeGrid[day][hour] = byte;
}

} // namespace

// The slot that the filter does not use is ignored, and with None both are.
std::vector<int> remainingBlocks(const Model& model, RemainingFilter filter, int teacherSlot, int classSlot) {
    std::vector<int> out;
    for (int e = 1; e <= model.blockCount; ++e) {
        const Block& el = model.blocks[e];
        if (el.placed) continue;
        if (filter == RemainingFilter::Class && el.classSlot != classSlot) continue;
        if (filter == RemainingFilter::Teacher && el.teacherSlot != teacherSlot) continue;
        out.push_back(e);
    }
    return out;
}

// The grid is read first, so an empty cell is answered without a scan. The cell holds a row id and
// not a block, so the blocks are then searched for one that matches the id, the slot and the hour.
int lessonAt(const Model& model, EditorPage page, int slot, int day, int hour) {
    if (!validCell(day, hour) || slot < 1) return 0;
    if (page == EditorPage::Class) {
        if (slot > model.classCount) return 0;
        // Blocks of one course share this id; `covers` tells them apart by their place in the
        // week.
        const RowId course = model.classes[slot].courseGrid[day][hour];
        if (course == 0) return 0;
        for (int e = 1; e <= model.blockCount; ++e) {
            const Block& el = model.blocks[e];
            if (el.placed && el.courseId == course && el.classSlot == slot && covers(el, day, hour)) return e;
        }
        return 0;
    }
    if (slot > model.teacherCount) return 0;
    // On the teacher page the cell names the class, so the id is compared with the block's class
    // and the slot with its teacher.
    const RowId klass = model.teachers[slot].classGrid[day][hour];
    if (klass == 0) return 0;
    for (int e = 1; e <= model.blockCount; ++e) {
        const Block& el = model.blocks[e];
        if (el.placed && el.classId == klass && el.teacherSlot == slot && covers(el, day, hour)) return e;
    }
    return 0;
}

// Does not check the slot; callers must pass 1 to teacherCount. Cells are counted, not lessons, so
// a two-hour lesson adds 2.
int busyCells(const Model& model, int teacherSlot) {
    const auto& grid = model.teachers[teacherSlot].classGrid;
    int n = 0;
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) n += grid[d][h] != 0;
    return n;
}

// Works from the grids as they stand, so call it after a change, not before.
void recountTeacher(Model& model, int teacherSlot) {
    if (teacherSlot < 1 || teacherSlot > model.teacherCount) return;
    Teacher& t = model.teachers[teacherSlot];
    const int w = rules::weekOf(model);
    t.placedHours[w] = busyCells(model, teacherSlot);
    // The figure the run left behind goes stale with every manual change; the shown one must not.
    t.gapCount[w] = rules::teacherGaps(model, teacherSlot);
}

PlaceOutcome placeAndFix(Model& model, int block, int day, int hour) {
    if (block < 1 || block > model.blockCount || model.blocks[block].placed)
        return PlaceOutcome::NotApplicable;
    Engine engine(model);
    engine.computeCandidates(block);
    if (!engine.canPlace(block, day, hour)) return PlaceOutcome::Refused;
    Block& el = model.blocks[block];
    // An unplaced block may still carry the fixed flag, so a failed place brings back the old
    // value instead of clearing it.
    const int wasFixed = el.fixed;
    el.fixed = 1;
    if (!engine.place(block, day, hour)) {
        el.fixed = wasFixed;
        return PlaceOutcome::Refused;
    }
    return PlaceOutcome::Placed;
}

PlaceOutcome dropListedLesson(Model& model, int block, int day, int hour) {
    if (block < 1 || block > model.blockCount || model.blocks[block].placed)
        return PlaceOutcome::NotApplicable;
    // Tested before placeAndFix is entered, because that function recomputes the candidates even
    // when it then refuses.
    if (!Engine(model).canPlace(block, day, hour)) return PlaceOutcome::Refused;
    return placeAndFix(model, block, day, hour);
}

namespace {

// Puts a lesson that was taken out at (day, hour) back, then its own record as it was before: remove and
// place touch the grids and the neighbours' blocks symmetrically, and the record brings back the flags
// and candidates that taking it out changed.
void putBackExactly(Model& m, int e, int day, int hour, const Block& saved) {
    Block& el = m.blocks[e];
    // Some callers arrive with the flag already cleared and others straight after remove; clearing
    // it gives place the same starting point for all.
    el.placed = 0;
    Engine(m).place(e, day, hour);
    // Must follow place, so that anything place wrote into this record is overwritten by the saved
    // one.
    el = saved;
}

} // namespace

PlaceOutcome moveLesson(Model& model, int block, int day, int hour) {
    if (block < 1 || block > model.blockCount) return PlaceOutcome::NotApplicable;
    // A copy, not a reference: deleteLesson clears the fixed flag, the day and the hour that the
    // way back needs.
    const Block saved = model.blocks[block];
    if (!saved.placed || (saved.day == day && saved.hour == hour)) return PlaceOutcome::NotApplicable;
    // Taken out before the new start is tested, since the two spans may overlap: a two-hour lesson
    // moved from hour 3 to hour 4 would otherwise meet itself at hour 4.
    deleteLesson(model, block);
    if (placeAndFix(model, block, day, hour) == PlaceOutcome::Placed) return PlaceOutcome::Placed;
    putBackExactly(model, block, saved.day, saved.hour, saved);
    return PlaceOutcome::Refused;
}

DayHour<std::uint8_t> feasibleStarts(Model& model, int block) {
    // Starts out all zero, so a block out of range has no feasible start, and row 0 and column 0
    // stay 0.
    DayHour<std::uint8_t> out{};
    if (block < 1 || block > model.blockCount) return out;
    Engine engine(model);
    const Block saved = model.blocks[block];
    // Outside an automatic run remove takes a fixed lesson out as well.
    const bool lifted = saved.placed && engine.remove(block, saved.day, saved.hour);
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) out[d][h] = engine.canPlace(block, d, h) ? 1 : 0;
    // Only when remove succeeded; otherwise the lesson never left the grids and placing it again
    // would be wrong.
    if (lifted) putBackExactly(model, block, saved.day, saved.hour, saved);
    return out;
}

namespace {

// The range test comes first because the records are indexed next. Equal lengths mean that each
// lesson needs exactly the span the other leaves: with length 2 and starts 3 and 6, hours 3-4 and
// 6-7 change hands.
bool swappable(const Model& m, int a, int b) {
    if (a < 1 || a > m.blockCount || b < 1 || b > m.blockCount || a == b) return false;
    const Block &x = m.blocks[a], &y = m.blocks[b];
    return x.placed && y.placed && !x.fixed && !y.fixed && x.length == y.length;
}

// Exchanges the starts of two swappable lessons as Del and F1 would, each placed only where no rule
// (the course-hour restriction included) is against it. With keep false, or when either does not fit,
// everything is put back exactly as it was. Returns whether the exchange was made.
bool exchangeStarts(Model& m, int a, int b, bool keep) {
    const Block savedA = m.blocks[a], savedB = m.blocks[b];
    const int ad = savedA.day, ah = savedA.hour, bd = savedB.day, bh = savedB.hour;
    // Both come out before either is placed, so neither stands in the other's way.
    deleteLesson(m, a);
    deleteLesson(m, b);
    bool ok = reasonsAt(m, a, bd, bh).empty() && placeAndFix(m, a, bd, bh) == PlaceOutcome::Placed;
    // Tested with the first lesson already at its new start, so a clash between the two in their
    // new places counts. Skipped when the first did not fit.
    ok = ok && reasonsAt(m, b, ad, ah).empty() && placeAndFix(m, b, ad, ah) == PlaceOutcome::Placed;
    if (ok && keep) return true;
    // Back as they were: out of wherever they went, into their own starts, and their own records, which
    // brings back the flags and candidates that taking them out changed (remove and place touch the
    // grids and the neighbours' blocks symmetrically).
    Engine engine(m);
    // If only the first lesson was placed, only that one is taken out; the second is still
    // unplaced from deleteLesson.
    for (int e : {a, b})
        if (m.blocks[e].placed) engine.remove(e, m.blocks[e].day, m.blocks[e].hour);
    m.blocks[a].placed = m.blocks[b].placed = 0;
    engine.place(a, ad, ah);
    engine.place(b, bd, bh);
    // Both records are restored after both place calls, since placing one lesson can touch the
    // other's record.
    m.blocks[a] = savedA;
    m.blocks[b] = savedB;
    // With `keep` false this can be true although everything was put back: it answers whether the
    // exchange would work.
    return ok;
}

} // namespace

PlaceOutcome swapLessons(Model& model, int block, int other) {
    // A missing, repeated or unplaced lesson is NotApplicable, while a fixed one or a different
    // length is Refused below. As a swap leaves both fixed, swapping the same pair again is
    // Refused until they are unfixed.
    if (block < 1 || block > model.blockCount || other < 1 || other > model.blockCount || block == other ||
        !model.blocks[block].placed || !model.blocks[other].placed)
        return PlaceOutcome::NotApplicable;
    if (!swappable(model, block, other) || !exchangeStarts(model, block, other, true))
        return PlaceOutcome::Refused;
    return PlaceOutcome::Swapped;
}

// Carries out the exchange and reverses it, which is why the model is not const: nothing else may
// read the model meanwhile.
bool canSwap(Model& model, int block, int other) {
    return swappable(model, block, other) && exchangeStarts(model, block, other, false);
}

int swapPartner(Model& model, EditorPage page, int slot, int block, int day, int hour) {
    const int other = lessonAt(model, page, slot, day, hour);
    // A cell of the dragged block itself gives 0, as `swappable` refuses equal slots.
    return other != 0 && canSwap(model, block, other) ? other : 0;
}

DayHour<std::uint8_t> dragTargets(Model& model, int block, EditorPage page, int slot) {
    DayHour<std::uint8_t> out = feasibleStarts(model, block);
    if (block < 1 || block > model.blockCount || !model.blocks[block].placed) return out;
    // Each lesson of the page is tried once, however many hours it covers.
    std::vector<int> tried;
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) {
            // Reads the live grids, which works because feasibleStarts and each canSwap leave them
            // as they found them.
            const int other = lessonAt(model, page, slot, d, h);
            if (other == 0 || other == block || std::find(tried.begin(), tried.end(), other) != tried.end())
                continue;
            tried.push_back(other);
            if (!canSwap(model, block, other)) continue;
            const Block& o = model.blocks[other];
            // Marks the whole span over whatever feasibleStarts put there: a lesson at hour 3 with
            // length 2 marks 3 and 4. A lesson that cannot be swapped keeps the earlier marks.
            for (int x = o.hour; x < o.hour + o.length; ++x) out[o.day][x] = kDragSwaps;
        }
    return out;
}

std::vector<Reason> startReasons(Model& model, int block, int day, int hour) {
    if (block < 1 || block > model.blockCount) return reasonsAt(model, block, day, hour);
    Engine engine(model);
    const Block saved = model.blocks[block];
    const bool lifted = saved.placed && engine.remove(block, saved.day, saved.hour);
    // reasonsAt must see an unplaced block, the state deleteLesson would leave; putBackExactly
    // brings the flag back with the record.
    if (lifted) model.blocks[block].placed = 0;
    std::vector<Reason> reasons = reasonsAt(model, block, day, hour);
    if (lifted) putBackExactly(model, block, saved.day, saved.hour, saved);
    return reasons;
}

// The empty test is needed because all_of is true for an empty list, which would report a
// restriction where there is none.
bool onlyOutsideHourRestriction(const std::vector<Reason>& reasons) {
    return !reasons.empty() && std::all_of(reasons.begin(), reasons.end(),
                                           [](const Reason& r) { return r.kind == ReasonKind::CourseHour; });
}

// Empty text does not mean an empty list: a list holding only the course-hour restriction gives it
// too.
std::string firstRefusal(const std::vector<Reason>& reasons) {
    for (const Reason& r : reasons)
        if (r.kind != ReasonKind::CourseHour) return r.text;
    return {};
}

// Four numbers for each block in slot order, then the open hours teacher by teacher. The fixed
// order lets two states be compared as plain vectors.
std::vector<int> storedWeekState(const Model& model) {
    std::vector<int> out;
    out.reserve(std::size_t(model.blockCount) * 4 + std::size_t(model.teacherCount) * kDays * kHours);
    for (int e = 1; e <= model.blockCount; ++e) {
        const Block& el = model.blocks[e];
        // An unplaced block is written with day 0 and hour 0 whatever its record holds, so 0 left
        // by Del and -1 left by the model deletion compare equal.
        out.insert(out.end(), {el.placed, el.placed ? el.day : 0, el.placed ? el.hour : 0, el.fixed});
    }
    const int w = rules::weekOf(model);
    for (int t = 1; t <= model.teacherCount; ++t)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) out.push_back(model.teachers[t].openHours[w][d][h]);
    return out;
}

// Counts unplaced blocks too: lengths 2, 2 and 1 give 5 wherever they stand.
int classWeeklyHours(const Model& model, int classSlot) {
    int hours = 0;
    for (int e = 1; e <= model.blockCount; ++e)
        if (model.blocks[e].classSlot == classSlot) hours += model.blocks[e].length;
    return hours;
}

bool deleteLesson(Model& model, int block) {
    if (block < 1 || block > model.blockCount) return false;
    Block& el = model.blocks[block];
    if (!el.placed) return false;
    Engine engine(model);
    el.fixed = 0;
    // Needs the start still in the record, so the day and hour are cleared only afterwards.
    engine.remove(block, el.day, el.hour);
    el.placed = 0;
    el.visited = 0;
    el.day = 0;
    el.hour = 0;
    // Runs once the grids are free and the record is unplaced, so the old hours no longer count
    // against the block.
    engine.computeCandidates(block);
    return true;
}

int deleteShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    const bool keepFixed = page == EditorPage::Teacher;
    for (int e = 1; e <= model.blockCount; ++e) {
        Block& el = model.blocks[e];
        if (!belongsTo(el, page, slot) || (keepFixed && el.fixed)) continue;
        if (!el.placed && el.visited) el.visited = 0;
    }
    Engine engine(model);
    int taken = 0;
    for (int e = 1; e <= model.blockCount; ++e) {
        Block& el = model.blocks[e];
        if (!belongsTo(el, page, slot) || (keepFixed && el.fixed)) continue;
        if (!el.placed || !el.visited) continue;
        // The start is read from the record, so this comes before the fields are cleared.
        engine.remove(e, el.day, el.hour);
        el.placed = 0;
        el.visited = 0;
        el.day = 0;
        el.hour = 0;
        ++taken;
    }
    return taken;
}

void toggleTeacherHour(Model& model, int teacherSlot, int day, int hour) {
    if (teacherSlot < 1 || teacherSlot > model.teacherCount || !validCell(day, hour)) return;
    toggleOpenHour(model.teachers[teacherSlot], rules::weekOf(model), day, hour);
    refreshTeacherBlocks(model, teacherSlot, day, hour, hour);
}

void toggleTeacherDay(Model& model, int teacherSlot, int day) {
    // Hour 1 is always valid, so only the day is really tested.
    if (teacherSlot < 1 || teacherSlot > model.teacherCount || !validCell(day, 1)) return;
    Teacher& t = model.teachers[teacherSlot];
    // Each hour flips on its own: a day with hours 1-2 open and the rest closed ends with 1-2
    // closed and the rest open, where there are no lessons.
    for (int h = 1; h <= kHours; ++h) toggleOpenHour(t, rules::weekOf(model), day, h);
    // One refresh for the whole day, so each placed block is lifted once and not once for every
    // hour.
    refreshTeacherBlocks(model, teacherSlot, day, 1, kHours);
}

// Lessons that were fixed already are counted too.
int fixShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    int n = 0;
    for (int e = 1; e <= model.blockCount; ++e) {
        Block& el = model.blocks[e];
        if (belongsTo(el, page, slot) && el.placed) {
            el.fixed = 1;
            ++n;
        }
    }
    return n;
}

// Counts every block of the page, fixed before or not. With five blocks of which three are placed,
// fixShownProgram returns 3 and this returns 5.
int unfixShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    int n = 0;
    for (int e = 1; e <= model.blockCount; ++e) {
        Block& el = model.blocks[e];
        if (belongsTo(el, page, slot)) {
            el.fixed = 0;
            ++n;
        }
    }
    return n;
}

bool hasAssignmentWithoutTeacher(const Model& model) {
    // Only negative ids count; a teacher id of 0 does not.
    for (int i = 1; i <= model.assignmentCount; ++i)
        if (model.assignments[i].teacherId < 0) return true;
    return false;
}

} // namespace torvik
