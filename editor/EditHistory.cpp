// Snapshots before a change, differences after it, and steps applied by swapping records.
#include "EditHistory.h"

#include <algorithm>

namespace torvik {

namespace {

// Copies slots 1..count into `to`, reusing its storage from one change to the next.
template <class T> void copySlots(const std::vector<T>& from, int count, std::vector<T>& to) {
    to.resize(std::size_t(count) + 1);
    std::copy(from.begin() + 1, from.begin() + 1 + count, to.begin() + 1);
}

// The slots whose record differs from the snapshot, with the snapshot's record moved out of it.
template <class T>
void collect(const std::vector<T>& now, std::vector<T>& before, int count,
             std::vector<std::pair<int, T>>& out) {
    for (int i = 1; i <= count; ++i)
        if (!(now[i] == before[i])) out.emplace_back(i, std::move(before[i]));
}

template <class T> void swapSlots(std::vector<T>& model, std::vector<std::pair<int, T>>& records) {
    for (auto& [slot, record] : records) std::swap(model[slot], record);
}

} // namespace

void EditHistory::begin(const Model& m) {
    elementCount_ = m.elementCount;
    teacherCount_ = m.teacherCount;
    classCount_ = m.classCount;
    copySlots(m.eleman, elementCount_, elements_);
    copySlots(m.ogretmen, teacherCount_, teachers_);
    copySlots(m.sinif, classCount_, classes_);
    run_ = m.run;
    pending_ = true;
}

bool EditHistory::commit(const Model& m) {
    if (!pending_) return false;
    pending_ = false;
    // Only a load changes the counts, and a loaded week starts a history of its own.
    if (m.elementCount != elementCount_ || m.teacherCount != teacherCount_ || m.classCount != classCount_) {
        clear();
        return false;
    }
    Step step;
    collect(m.eleman, elements_, elementCount_, step.elements);
    collect(m.ogretmen, teachers_, teacherCount_, step.teachers);
    collect(m.sinif, classes_, classCount_, step.classes);
    if (!(m.run == run_)) step.run = run_;
    if (step.elements.empty() && step.teachers.empty() && step.classes.empty() && !step.run) return false;
    undo_.push_back(std::move(step));
    redo_.clear();
    return true;
}

void EditHistory::apply(Model& m, Step& step) {
    swapSlots(m.eleman, step.elements);
    swapSlots(m.ogretmen, step.teachers);
    swapSlots(m.sinif, step.classes);
    if (step.run) std::swap(m.run, *step.run);
}

bool EditHistory::undo(Model& m) {
    if (undo_.empty()) return false;
    pending_ = false;
    apply(m, undo_.back());
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool EditHistory::redo(Model& m) {
    if (redo_.empty()) return false;
    pending_ = false;
    apply(m, redo_.back());
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

void EditHistory::clear() {
    pending_ = false;
    undo_.clear();
    redo_.clear();
}

} // namespace torvik
