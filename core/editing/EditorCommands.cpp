// The editor's commands on the model; every grid change goes through the engine's primitives.
#include "EditorCommands.h"

#include "Engine.h"
#include "Rules.h"

#include <algorithm>

namespace torvik {

namespace {

int currentWeek(const Model& m) {
    const int w = m.run.currentWeek;
    return (w >= 0 && w < kWeeks) ? w : 0;
}

bool validCell(int day, int hour) {
    return day >= 1 && day <= kDays && hour >= 1 && hour <= kHours;
}

bool belongsTo(const Eleman& el, EditorPage page, int slot) {
    return page == EditorPage::Teacher ? el.ogretmenSlot == slot : el.sinifSlot == slot;
}

bool validSlot(const Model& m, EditorPage page, int slot) {
    return slot >= 1 && slot <= (page == EditorPage::Teacher ? m.teacherCount : m.classCount);
}

bool covers(const Eleman& el, int day, int hour) {
    return el.GUN_ID == day && el.SAAT_ID <= hour && hour <= el.SAAT_ID + el.SURE - 1;
}

// Takes each placed element of the teacher out and puts it back where it was, adds one block at every
// given hour that is now closed, and recomputes the candidates.
void refreshTeacherElements(Model& m, int t, int day, int firstHour, int lastHour) {
    Engine engine(m);
    const auto& open = m.ogretmen[t].openHours[currentWeek(m)][day];
    for (int e = 1; e <= m.elementCount; ++e) {
        Eleman& el = m.eleman[e];
        if (el.ogretmenSlot != t) continue;
        if (el.YERLESTIMI) {
            const int d = el.GUN_ID, h = el.SAAT_ID;
            engine.remove(e, d, h);
            engine.place(e, d, h);
        }
        for (int x = firstHour; x <= lastHour; ++x)
            if (open[x] == 0) ++el.blocked[day][x];
        engine.computeCandidates(e);
    }
}

void toggleOpenHour(Ogretmen& t, int week, int day, int hour) {
    if (t.classGrid[day][hour] != 0) return;
    std::uint8_t& byte = t.openHours[week][day][hour];
    byte = byte == 1 ? 0 : 1;
    t.freeGrid[day][hour] = byte;
}

} // namespace

std::vector<int> remainingElements(const Model& model, RemainingFilter filter, int teacherSlot,
                                   int classSlot) {
    std::vector<int> out;
    for (int e = 1; e <= model.elementCount; ++e) {
        const Eleman& el = model.eleman[e];
        if (el.YERLESTIMI) continue;
        if (filter == RemainingFilter::Class && el.sinifSlot != classSlot) continue;
        if (filter == RemainingFilter::Teacher && el.ogretmenSlot != teacherSlot) continue;
        out.push_back(e);
    }
    return out;
}

int lessonAt(const Model& model, EditorPage page, int slot, int day, int hour) {
    if (!validCell(day, hour) || slot < 1) return 0;
    if (page == EditorPage::Class) {
        if (slot > model.classCount) return 0;
        const int course = model.sinif[slot].courseGrid[day][hour];
        if (course == 0) return 0;
        for (int e = 1; e <= model.elementCount; ++e) {
            const Eleman& el = model.eleman[e];
            if (el.YERLESTIMI && el.DERS_ID == course && el.sinifSlot == slot && covers(el, day, hour))
                return e;
        }
        return 0;
    }
    if (slot > model.teacherCount) return 0;
    const int klass = model.ogretmen[slot].classGrid[day][hour];
    if (klass == 0) return 0;
    for (int e = 1; e <= model.elementCount; ++e) {
        const Eleman& el = model.eleman[e];
        if (el.YERLESTIMI && el.SINIF_ID == klass && el.ogretmenSlot == slot && covers(el, day, hour))
            return e;
    }
    return 0;
}

int busyCells(const Model& model, int teacherSlot) {
    const auto& grid = model.ogretmen[teacherSlot].classGrid;
    int n = 0;
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) n += grid[d][h] != 0;
    return n;
}

void recountTeacher(Model& model, int teacherSlot) {
    if (teacherSlot < 1 || teacherSlot > model.teacherCount) return;
    Ogretmen& t = model.ogretmen[teacherSlot];
    const int w = currentWeek(model);
    t.placedHours[w] = busyCells(model, teacherSlot);
    // The figure the run left behind goes stale with every manual change; the shown one must not.
    t.gapCount[w] = rules::teacherGaps(model, teacherSlot);
}

PlaceOutcome placeAndFix(Model& model, int element, int day, int hour) {
    if (element < 1 || element > model.elementCount || model.eleman[element].YERLESTIMI)
        return PlaceOutcome::NotApplicable;
    Engine engine(model);
    engine.computeCandidates(element);
    if (!engine.canPlace(element, day, hour)) return PlaceOutcome::Refused;
    Eleman& el = model.eleman[element];
    const int wasFixed = el.CAKILDIMI;
    el.CAKILDIMI = 1;
    if (!engine.place(element, day, hour)) {
        el.CAKILDIMI = wasFixed;
        return PlaceOutcome::Refused;
    }
    return PlaceOutcome::Placed;
}

PlaceOutcome dropListedLesson(Model& model, int element, int day, int hour) {
    if (element < 1 || element > model.elementCount || model.eleman[element].YERLESTIMI)
        return PlaceOutcome::NotApplicable;
    if (!Engine(model).canPlace(element, day, hour)) return PlaceOutcome::Refused;
    return placeAndFix(model, element, day, hour);
}

namespace {

// Puts a lesson that was taken out at (day, hour) back, then its own record as it was before: remove and
// place touch the grids and the neighbours' blocks symmetrically, and the record brings back the flags
// and candidates that taking it out changed.
void putBackExactly(Model& m, int e, int day, int hour, const Eleman& saved) {
    Eleman& el = m.eleman[e];
    el.YERLESTIMI = 0;
    Engine(m).place(e, day, hour);
    el = saved;
}

} // namespace

PlaceOutcome moveLesson(Model& model, int element, int day, int hour) {
    if (element < 1 || element > model.elementCount) return PlaceOutcome::NotApplicable;
    const Eleman saved = model.eleman[element];
    if (!saved.YERLESTIMI || (saved.GUN_ID == day && saved.SAAT_ID == hour))
        return PlaceOutcome::NotApplicable;
    deleteLesson(model, element);
    if (placeAndFix(model, element, day, hour) == PlaceOutcome::Placed) return PlaceOutcome::Placed;
    putBackExactly(model, element, saved.GUN_ID, saved.SAAT_ID, saved);
    return PlaceOutcome::Refused;
}

DayHour<std::uint8_t> feasibleStarts(Model& model, int element) {
    DayHour<std::uint8_t> out{};
    if (element < 1 || element > model.elementCount) return out;
    Engine engine(model);
    const Eleman saved = model.eleman[element];
    // Outside an automatic run remove takes a fixed lesson out as well.
    const bool lifted = saved.YERLESTIMI && engine.remove(element, saved.GUN_ID, saved.SAAT_ID);
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) out[d][h] = engine.canPlace(element, d, h) ? 1 : 0;
    if (lifted) putBackExactly(model, element, saved.GUN_ID, saved.SAAT_ID, saved);
    return out;
}

std::vector<Reason> startReasons(Model& model, int element, int day, int hour) {
    if (element < 1 || element > model.elementCount) return reasonsAt(model, element, day, hour);
    Engine engine(model);
    const Eleman saved = model.eleman[element];
    const bool lifted = saved.YERLESTIMI && engine.remove(element, saved.GUN_ID, saved.SAAT_ID);
    if (lifted) model.eleman[element].YERLESTIMI = 0;
    std::vector<Reason> reasons = reasonsAt(model, element, day, hour);
    if (lifted) putBackExactly(model, element, saved.GUN_ID, saved.SAAT_ID, saved);
    return reasons;
}

bool onlyOutsideHourRestriction(const std::vector<Reason>& reasons) {
    return !reasons.empty() && std::all_of(reasons.begin(), reasons.end(),
                                           [](const Reason& r) { return r.kind == ReasonKind::CourseHour; });
}

std::string firstRefusal(const std::vector<Reason>& reasons) {
    for (const Reason& r : reasons)
        if (r.kind != ReasonKind::CourseHour) return r.text;
    return {};
}

std::vector<int> storedWeekState(const Model& model) {
    std::vector<int> out;
    out.reserve(std::size_t(model.elementCount) * 4 + std::size_t(model.teacherCount) * kDays * kHours);
    for (int e = 1; e <= model.elementCount; ++e) {
        const Eleman& el = model.eleman[e];
        out.insert(out.end(), {el.YERLESTIMI, el.YERLESTIMI ? el.GUN_ID : 0, el.YERLESTIMI ? el.SAAT_ID : 0,
                               el.CAKILDIMI});
    }
    const int w = currentWeek(model);
    for (int t = 1; t <= model.teacherCount; ++t)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) out.push_back(model.ogretmen[t].openHours[w][d][h]);
    return out;
}

int classWeeklyHours(const Model& model, int classSlot) {
    int hours = 0;
    for (int e = 1; e <= model.elementCount; ++e)
        if (model.eleman[e].sinifSlot == classSlot) hours += model.eleman[e].SURE;
    return hours;
}

bool deleteLesson(Model& model, int element) {
    if (element < 1 || element > model.elementCount) return false;
    Eleman& el = model.eleman[element];
    if (!el.YERLESTIMI) return false;
    Engine engine(model);
    el.CAKILDIMI = 0;
    engine.remove(element, el.GUN_ID, el.SAAT_ID);
    el.YERLESTIMI = 0;
    el.visited = 0;
    el.GUN_ID = 0;
    el.SAAT_ID = 0;
    engine.computeCandidates(element);
    return true;
}

int deleteShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    const bool keepFixed = page == EditorPage::Teacher;
    for (int e = 1; e <= model.elementCount; ++e) {
        Eleman& el = model.eleman[e];
        if (!belongsTo(el, page, slot) || (keepFixed && el.CAKILDIMI)) continue;
        if (!el.YERLESTIMI && el.visited) el.visited = 0;
    }
    Engine engine(model);
    int taken = 0;
    for (int e = 1; e <= model.elementCount; ++e) {
        Eleman& el = model.eleman[e];
        if (!belongsTo(el, page, slot) || (keepFixed && el.CAKILDIMI)) continue;
        if (!el.YERLESTIMI || !el.visited) continue;
        engine.remove(e, el.GUN_ID, el.SAAT_ID);
        el.YERLESTIMI = 0;
        el.visited = 0;
        el.GUN_ID = 0;
        el.SAAT_ID = 0;
        ++taken;
    }
    return taken;
}

void toggleTeacherHour(Model& model, int teacherSlot, int day, int hour) {
    if (teacherSlot < 1 || teacherSlot > model.teacherCount || !validCell(day, hour)) return;
    toggleOpenHour(model.ogretmen[teacherSlot], currentWeek(model), day, hour);
    refreshTeacherElements(model, teacherSlot, day, hour, hour);
}

void toggleTeacherDay(Model& model, int teacherSlot, int day) {
    if (teacherSlot < 1 || teacherSlot > model.teacherCount || !validCell(day, 1)) return;
    Ogretmen& t = model.ogretmen[teacherSlot];
    for (int h = 1; h <= kHours; ++h) toggleOpenHour(t, currentWeek(model), day, h);
    refreshTeacherElements(model, teacherSlot, day, 1, kHours);
}

int fixShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    int n = 0;
    for (int e = 1; e <= model.elementCount; ++e) {
        Eleman& el = model.eleman[e];
        if (belongsTo(el, page, slot) && el.YERLESTIMI) {
            el.CAKILDIMI = 1;
            ++n;
        }
    }
    return n;
}

int unfixShownProgram(Model& model, EditorPage page, int slot) {
    if (!validSlot(model, page, slot)) return 0;
    int n = 0;
    for (int e = 1; e <= model.elementCount; ++e) {
        Eleman& el = model.eleman[e];
        if (belongsTo(el, page, slot)) {
            el.CAKILDIMI = 0;
            ++n;
        }
    }
    return n;
}

bool hasAssignmentWithoutTeacher(const Model& model) {
    for (int i = 1; i <= model.assignmentCount; ++i)
        if (model.sod[i].OGRETMEN_ID < 0) return true;
    return false;
}

} // namespace torvik
