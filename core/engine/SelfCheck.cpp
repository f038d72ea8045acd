// The engine's self-check: after every move, the model's bookkeeping worked out again from the placed
// blocks and the rules. The placement primitives keep the blocked matrices and the grids step by step;
// a fault there (a neighbour missed, a cell not freed) shows only much later as a wrong refusal or a clash,
// so a test switches this on to catch it at the move that made it.
#include "Engine.h"
#include "ModelIndex.h"
#include "Rules.h"

#include <bit>

namespace torvik {

namespace {

std::string at(int d, int h) {
    return std::to_string(d) + "/" + std::to_string(h);
}

// What the placed lessons forbid block e, counted as place() counts them: each placed lesson with a part
// of a class or a teacher in common with e (e itself included) once at every hour it forbids e.
DayHour<int> forbiddenCounts(const Model& m, int e) {
    DayHour<int> counts{};
    const Block& target = m.blocks[e];
    const auto add = [&](int f) {
        const Block& source = m.blocks[f];
        if (!source.placed) return;
        const rules::Placed p = rules::placedAt(m, source, source.day, source.hour);
        for (rules::HourMask mask = rules::forbiddenBy(m, target, p); mask != 0; mask &= mask - 1)
            ++counts[source.day][std::countr_zero(mask)];
    };
    for (int f : neighbourBlocks(m, e)) add(f);
    return counts;
}

// The grids against the placed blocks: a placed block holds every cell of its span in its class's and its
// teacher's grids, no two blocks share a cell, and no other cell names a lesson.
std::string gridFault(const Model& m) {
    std::vector<DayHour<int>> teacherCover(static_cast<std::size_t>(m.teacherCount) + 1, DayHour<int>{});
    std::vector<DayHour<int>> classCover(static_cast<std::size_t>(m.classCount) + 1, DayHour<int>{});
    std::vector<DayHour<int>> unitCover(static_cast<std::size_t>(m.unitCount) + 1, DayHour<int>{});
    for (int e = 1; e <= m.blockCount; ++e) {
        const Block& el = m.blocks[e];
        if (!el.placed) continue;
        const std::string block = "block " + std::to_string(e);
        if (!rules::inWeek(el.day, el.hour, el.length)) return block + " is placed outside the week";
        if (el.teacherSlot < 1 || el.teacherSlot > m.teacherCount || el.classSlot < 1 ||
            el.classSlot > m.classCount)
            return block + " is placed without its teacher or class";
        const int classId = m.classes[el.classSlot].id;
        for (int h = el.hour; h < el.hour + el.length; ++h) {
            const int d = el.day;
            const std::string where = block + " at " + at(d, h) + ": ";
            for (int ts : rules::teachersOf(m, el)) {
                const Teacher& t = m.teachers[ts];
                if (teacherCover[ts][d][h]++) return where + "a teacher of it has another lesson there";
                if (t.blockGrid[d][h] != e) return where + "the teacher's block grid names another";
                if (t.classGrid[d][h] != classId) return where + "the teacher's class grid names another class";
                if (t.freeGrid[d][h] != 0) return where + "a free grid has the cell free";
            }
            for (int u : rules::unitsOf(m, el)) {
                if (unitCover[static_cast<std::size_t>(u)][d][h]++)
                    return where + "a part of its class has another lesson there";
                if (!(rules::unitBusyMask(m, u, d) & rules::hourBit(h)))
                    return where + "its part's busy hours have the hour free";
            }
            for (int cs : rules::classesOf(m, el)) {
                const SchoolClass& c = m.classes[cs];
                ++classCover[cs][d][h];
                // A class divided into groups may hold several lessons at one hour; its grid shows one.
                if (c.parts == 1 && (c.blockGrid[d][h] != e || c.courseGrid[d][h] != el.courseId))
                    return where + "the class's grids name another lesson";
                if (c.blockGrid[d][h] == 0 || c.freeGrid[d][h] != 0) return where + "a free grid has the cell free";
            }
        }
    }
    for (int i = 1; i <= m.teacherCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const Teacher& t = m.teachers[i];
                if (!teacherCover[i][d][h] && (t.blockGrid[d][h] != 0 || t.classGrid[d][h] != 0))
                    return "teacher " + std::to_string(i) + " at " + at(d, h) +
                           ": a lesson no placed block holds";
            }
    for (int i = 1; i <= m.classCount; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                const SchoolClass& c = m.classes[i];
                if (!classCover[i][d][h] && (c.blockGrid[d][h] != 0 || c.courseGrid[d][h] != 0))
                    return "class " + std::to_string(i) + " at " + at(d, h) +
                           ": a lesson no placed block holds";
            }
    return {};
}

} // namespace

void Engine::setSelfCheck(bool on) {
    selfCheck_ = on;
    selfCheckFault_.clear();
    residue_.clear();
    if (on) restartSelfCheck("when switched on");
}

void Engine::restartSelfCheck(const char* when) {
    if (!selfCheck_ || !selfCheckFault_.empty()) return;
    if (std::string fault = gridFault(m_); !fault.empty()) {
        selfCheckFault_ = std::string(when) + ": " + fault;
        return;
    }
    takeResidue();
}

// What each blocked matrix holds beyond what the placed lessons forbid: the closed hours' weights after a
// grid reset, and whatever an edit outside the primitives added. Every move must leave it as it is.
void Engine::takeResidue() {
    residue_.resize(static_cast<std::size_t>(m_.blockCount) + 1);
    for (int e = 1; e <= m_.blockCount; ++e) {
        const DayHour<int> counts = forbiddenCounts(m_, e);
        for (int d = 0; d <= kDays; ++d)
            for (int h = 0; h <= kHours; ++h) residue_[e][d][h] = m_.blocks[e].blocked[d][h] - counts[d][h];
    }
}

void Engine::checkAfter(const char* move, int e, int d, int h) {
    if (!selfCheck_ || selfCheckPaused_ || !selfCheckFault_.empty()) return;
    const std::string when =
        std::string("after ") + move + " of block " + std::to_string(e) + " at " + at(d, h) + ": ";
    if (residue_.size() != static_cast<std::size_t>(m_.blockCount) + 1) {
        selfCheckFault_ = when + "the week's blocks changed since the self-check was switched on";
        return;
    }
    if (std::string fault = gridFault(m_); !fault.empty()) {
        selfCheckFault_ = when + fault;
        return;
    }
    for (int f = 1; f <= m_.blockCount; ++f) {
        const DayHour<int> counts = forbiddenCounts(m_, f);
        for (int x = 1; x <= kDays; ++x)
            for (int y = 1; y <= kHours; ++y) {
                const int expected = residue_[f][x][y] + counts[x][y];
                if (m_.blocks[f].blocked[x][y] == expected) continue;
                selfCheckFault_ = when + "block " + std::to_string(f) + "'s blocked count at " + at(x, y) +
                                  " is " + std::to_string(m_.blocks[f].blocked[x][y]) + ", the rules give " +
                                  std::to_string(expected);
                return;
            }
    }
}

// After resetGrids every matrix holds its closed hours' weights and what the placed lessons forbid, and
// nothing else.
void Engine::checkRebuild() {
    if (!selfCheck_ || !selfCheckFault_.empty()) return;
    if (std::string fault = gridFault(m_); !fault.empty()) {
        selfCheckFault_ = "after a grid reset: " + fault;
        return;
    }
    takeResidue();
    for (int e = 1; e <= m_.blockCount; ++e) {
        const Block& el = m_.blocks[e];
        for (int d = 0; d <= kDays; ++d)
            for (int h = 0; h <= kHours; ++h) {
                bool open = true;
                for (int t : rules::teachersOf(m_, el)) open = open && m_.teachers[t].openHours[rules::weekOf(m_)][d][h];
                const int closed = open ? 0 : kClosedHourWeight;
                if (residue_[e][d][h] == closed) continue;
                const int expected = el.blocked[d][h] - residue_[e][d][h] + closed;
                selfCheckFault_ = "after a grid reset: block " + std::to_string(e) + "'s blocked count at " +
                                  at(d, h) + " is " + std::to_string(el.blocked[d][h]) + ", the rules give " +
                                  std::to_string(expected);
                return;
            }
    }
}

} // namespace torvik
