// Derived lookups of the model: built once per load so place and remove touch only the neighbours.
#include "ModelIndex.h"

#include <algorithm>
#include <unordered_map>

namespace torvik {

namespace {

// Counting sort of block slots by a per-block key into a CSR layout.
template <class Key>
void bucket(const Model& m, int keyCount, Key key, std::vector<int>& start, std::vector<int>& items) {
    std::fill(start.begin(), start.begin() + keyCount + 2, 0);
    for (int e = 1; e <= m.blockCount; ++e) {
        int k = key(m.blocks[e]);
        if (k >= 1 && k <= keyCount) ++start[k + 1];
    }
    for (int k = 1; k <= keyCount + 1; ++k) start[k] += start[k - 1];
    std::vector<int> fill(start.begin(), start.begin() + keyCount + 2);
    for (int e = 1; e <= m.blockCount; ++e) {
        int k = key(m.blocks[e]);
        if (k >= 1 && k <= keyCount) items[fill[k]++] = e;
    }
}

} // namespace

void rebuildIndex(Model& m) {
    ModelIndex& ix = m.index;
    bucket(
        m, kMaxClasses, [](const Block& e) { return e.classSlot; }, ix.classStart, ix.classBlocks);
    bucket(
        m, kMaxTeachers, [](const Block& e) { return e.teacherSlot; }, ix.teacherStart, ix.teacherBlocks);

    // Intern the short names of the loaded courses; slot 0 and every other slot share the table.
    std::unordered_map<std::string, int> names;
    auto intern = [&](const std::string& s) {
        auto [it, added] = names.emplace(s, static_cast<int>(names.size()));
        return it->second;
    };
    std::fill(ix.courseNameId.begin(), ix.courseNameId.end(), 0);
    ix.courseNameId[0] = intern(m.courses[0].shortName);
    for (int c = 1; c <= m.courseCount; ++c) ix.courseNameId[c] = intern(m.courses[c].shortName);
    const int n = static_cast<int>(names.size());
    ix.nameCount = n;
    ix.relation.assign(static_cast<std::size_t>(n) * n, 0);
    auto mark = [&](const CoursePairs& list, std::uint8_t kind) {
        for (int k = 1; k <= list.count; ++k) {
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
    std::sort(ix.consecutive.begin(), ix.consecutive.end(), [](const auto& a, const auto& b) {
        return a.courseId != b.courseId ? a.courseId < b.courseId
                                        : (a.pair != b.pair ? a.pair < b.pair : a.role < b.role);
    });
}

std::span<const int> classBlocks(const Model& m, int slot) {
    if (slot < 1 || slot > kMaxClasses) return {};
    const auto& ix = m.index;
    return {ix.classBlocks.data() + ix.classStart[slot], ix.classBlocks.data() + ix.classStart[slot + 1]};
}

std::span<const int> teacherBlocks(const Model& m, int slot) {
    if (slot < 1 || slot > kMaxTeachers) return {};
    const auto& ix = m.index;
    return {ix.teacherBlocks.data() + ix.teacherStart[slot],
            ix.teacherBlocks.data() + ix.teacherStart[slot + 1]};
}

} // namespace torvik
