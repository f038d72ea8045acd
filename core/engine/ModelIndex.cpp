// Derived lookups of the model: built once per load so place and remove touch only the neighbours.
#include "ModelIndex.h"

#include "Rules.h"

#include <algorithm>
#include <unordered_map>

namespace torvik {

namespace {

// Counting sort of block slots by the keys each block lists into a CSR layout; a block under several keys
// (a joined lesson's classes, a shared lesson's teachers) is listed under each, in slot order.
template <class Keys>
void bucket(const Model& m, int keyCount, Keys keys, std::vector<int>& start, std::vector<int>& items) {
    // Counting key k at k + 1 makes start[k] and start[k + 1] bound k's items after the running
    // sum. With two keys, block 1 under key 2 and block 2 under both, start ends as 0, 0, 1, 3 and
    // items as 2, 1, 2.
    start.assign(static_cast<std::size_t>(keyCount) + 2, 0);
    for (int e = 1; e <= m.blockCount; ++e)
        for (int k : keys(m.blocks[e]))
            if (k >= 1 && k <= keyCount) ++start[static_cast<std::size_t>(k) + 1];
    for (int k = 1; k <= keyCount + 1; ++k) start[k] += start[k - 1];
    // The list grows but never shrinks here, so entries past start[keyCount + 1] can be left over
    // from an earlier load; readers must keep to the bounds in start.
    items.resize(std::max<std::size_t>(items.size(), static_cast<std::size_t>(start[keyCount + 1])));
    std::vector<int> fill(start.begin(), start.begin() + keyCount + 2);
    for (int e = 1; e <= m.blockCount; ++e)
        for (int k : keys(m.blocks[e]))
            if (k >= 1 && k <= keyCount) items[fill[k]++] = e;
}

// Per block, every block with a part or a teacher in common, itself included, in slot order.
void buildNeighbours(const Model& m, ModelIndex& ix) {
    const int n = m.blockCount;
    ix.neighbourStart.assign(static_cast<std::size_t>(n) + 2, 0);
    ix.neighbourBlocks.clear();
    // seen[f] is the last block f was collected for, so nothing needs clearing between blocks;
    // slots begin at 1, so the initial 0 matches none.
    std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0), found;
    for (int e = 1; e <= n; ++e) {
        const Block& el = m.blocks[e];
        found.clear();
        const auto take = [&](std::span<const int> list) {
            for (int f : list)
                if (seen[static_cast<std::size_t>(f)] != e) {
                    seen[static_cast<std::size_t>(f)] = e;
                    found.push_back(f);
                }
        };
        // The binary searches below need these units in ascending order. With firstUnit 5 and
        // parts 3, units 5, 6, 7 give a distance of 3, the whole class; unit 6 alone gives 1.
        const auto units = rules::unitsOf(m, el);
        for (int c : rules::classesOf(m, el)) {
            if (c < 1 || c > kMaxClasses) continue;
            const SchoolClass& k = m.classes[c];
            // A lesson for the whole class meets every lesson of it; a group's lesson those of its parts.
            const auto first = std::lower_bound(units.begin(), units.end(), k.firstUnit);
            const auto last = std::lower_bound(first, units.end(), k.firstUnit + k.parts);
            if (last - first == k.parts) {
                take(classBlocks(m, c));
                continue;
            }
            for (auto u = first; u != last; ++u) take(unitBlocks(m, *u));
        }
        for (int t : rules::teachersOf(m, el)) take(teacherBlocks(m, t));
        // A block without a valid class or teacher is in none of the lists above, yet must still
        // be its own neighbour.
        if (seen[static_cast<std::size_t>(e)] != e) found.push_back(e);
        std::sort(found.begin(), found.end());
        ix.neighbourStart[static_cast<std::size_t>(e)] = static_cast<int>(ix.neighbourBlocks.size());
        ix.neighbourBlocks.insert(ix.neighbourBlocks.end(), found.begin(), found.end());
    }
    // Closes the range of the last block, which is read as neighbourStart[n] to neighbourStart[n +
    // 1].
    ix.neighbourStart[static_cast<std::size_t>(n) + 1] = static_cast<int>(ix.neighbourBlocks.size());
}

} // namespace

// The three bucket calls must come before buildNeighbours, which reads their lists through
// classBlocks, unitBlocks and teacherBlocks.
void rebuildIndex(Model& m) {
    ModelIndex& ix = m.index;
    bucket(
        m, kMaxClasses, [&](const Block& e) { return rules::classesOf(m, e); }, ix.classStart, ix.classBlocks);
    bucket(
        m, kMaxTeachers, [&](const Block& e) { return rules::teachersOf(m, e); }, ix.teacherStart,
        ix.teacherBlocks);
    bucket(
        m, m.unitCount, [&](const Block& e) { return rules::unitsOf(m, e); }, ix.unitStart, ix.unitBlocks);
    buildNeighbours(m, ix);

    // Intern the short names of the loaded courses; slot 0 and every other slot share the table.
    std::unordered_map<std::string, int> names;
    // A new name gets the table's size before insertion as its id, so ids run from 0 without
    // holes; a known name keeps its first id.
    auto intern = [&](const std::string& s) {
        auto [it, added] = names.emplace(s, static_cast<int>(names.size()));
        return it->second;
    };
    // Slots beyond courseCount keep id 0, the id of slot 0's name, so a lookup by any slot stays
    // inside the relation table.
    std::fill(ix.courseNameId.begin(), ix.courseNameId.end(), 0);
    ix.courseNameId[0] = intern(m.courses[0].shortName);
    for (int c = 1; c <= m.courseCount; ++c) ix.courseNameId[c] = intern(m.courses[c].shortName);
    const int n = static_cast<int>(names.size());
    ix.nameCount = n;
    ix.relation.assign(static_cast<std::size_t>(n) * n, 0);
    auto mark = [&](const CoursePairs& list, std::uint8_t kind) {
        for (int k = 1; k <= list.count; ++k) {
            // Looked up, not interned: a new id would fall outside the n by n table already
            // allocated. Rows naming a course that is not loaded are skipped.
            auto a = names.find(list.names[k][0]);
            auto b = names.find(list.names[k][1]);
            if (a == names.end() || b == names.end()) continue;
            // Different day outranks not consecutive, whatever the order of the rows.
            auto& ab = ix.relation[static_cast<std::size_t>(a->second) * n + b->second];
            auto& ba = ix.relation[static_cast<std::size_t>(b->second) * n + a->second];
            ab = std::max(ab, kind);
            ba = std::max(ba, kind);
        }
    };
    mark(m.constraints.notConsecutive, 1);
    mark(m.constraints.differentDay, 2);

    ix.consecutive.clear();
    const CoursePairs& cons = m.constraints.consecutive;
    for (int k = 1; k <= cons.count; ++k) {
        ix.consecutive.push_back({cons.pairs[k][0], k, 0});
        ix.consecutive.push_back({cons.pairs[k][1], k, 1});
    }
    // rules::placedAt finds a course's entries by binary search, so they must be sorted by
    // courseId; pair and role only make the order within a course definite.
    std::sort(ix.consecutive.begin(), ix.consecutive.end(), [](const auto& a, const auto& b) {
        return a.courseId != b.courseId ? a.courseId < b.courseId
                                        : (a.pair != b.pair ? a.pair < b.pair : a.role < b.role);
    });
}

std::span<const int> classBlocks(const Model& m, int slot) {
    // bucket gives classStart kMaxClasses + 2 entries, so slot + 1 is a valid index for every slot
    // let through. The span views the index and must not be kept across a rebuild.
    if (slot < 1 || slot > kMaxClasses) return {};
    const auto& ix = m.index;
    return {ix.classBlocks.data() + ix.classStart[slot], ix.classBlocks.data() + ix.classStart[slot + 1]};
}

void rebuildUnitBusy(Model& m) {
    for (auto& busy : m.unitBusy) busy.fill(0);
    for (int e = 1; e <= m.blockCount; ++e) {
        const Block& el = m.blocks[e];
        // A stored position outside the week would index past the day's row or mark only part of
        // the block.
        if (!el.placed || !rules::inWeek(el.day, el.hour, el.length)) continue;
        for (int u : rules::unitsOf(m, el))
            if (u >= 1 && static_cast<std::size_t>(u) < m.unitBusy.size())
                m.unitBusy[static_cast<std::size_t>(u)][static_cast<std::size_t>(el.day)] |=
                    rules::blockHours(el.hour, el.length);
    }
}

std::span<const int> unitBlocks(const Model& m, int unit) {
    const auto& ix = m.index;
    // unitStart has unitCount + 2 entries, so this lets through units 1 to unitCount, and none
    // while the index is still empty.
    if (unit < 1 || static_cast<std::size_t>(unit) + 1 >= ix.unitStart.size()) return {};
    return {ix.unitBlocks.data() + ix.unitStart[unit], ix.unitBlocks.data() + ix.unitStart[unit + 1]};
}

std::span<const int> neighbourBlocks(const Model& m, int e) {
    const auto& ix = m.index;
    // Engine::neighbours walks this list to add counts on place and to take them off on remove, so
    // the lists must not change between the two unless the grids are rebuilt.
    if (e < 1 || static_cast<std::size_t>(e) + 1 >= ix.neighbourStart.size()) return {};
    return {ix.neighbourBlocks.data() + ix.neighbourStart[e], ix.neighbourBlocks.data() + ix.neighbourStart[e + 1]};
}

std::span<const int> teacherBlocks(const Model& m, int slot) {
    if (slot < 1 || slot > kMaxTeachers) return {};
    const auto& ix = m.index;
    return {ix.teacherBlocks.data() + ix.teacherStart[slot],
            ix.teacherBlocks.data() + ix.teacherStart[slot + 1]};
}

} // namespace torvik
