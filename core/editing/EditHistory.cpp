// Snapshots before a change, differences after it, and steps applied by swapping records.
#include "EditHistory.h"

#include "ModelIndex.h"

#include <algorithm>

namespace torvik {

namespace {

// Copies slots 1..count into `to`, reusing its storage from one change to the next.
template <class From, class T> void copySlots(const From& from, int count, std::vector<T>& to) {
    to.resize(std::size_t(count) + 1);
    std::copy(from.begin() + 1, from.begin() + 1 + count, to.begin() + 1);
}

// The slots whose record differs from the snapshot, with the snapshot's record moved out of it.
template <class Now, class T>
void collect(const Now& now, std::vector<T>& before, int count, std::vector<std::pair<int, T>>& out) {
    for (int i = 1; i <= count; ++i)
        if (!(now[i] == before[i])) out.emplace_back(i, std::move(before[i]));
}

template <class Slots, class T> void swapSlots(Slots& model, std::vector<std::pair<int, T>>& records) {
    for (auto& [slot, record] : records) std::swap(model[slot], record);
}

} // namespace

void EditHistory::begin(const Model& m) {
    blockCount_ = m.blockCount;
    teacherCount_ = m.teacherCount;
    classCount_ = m.classCount;
    copySlots(m.blocks, blockCount_, blocks_);
    copySlots(m.teachers, teacherCount_, teachers_);
    copySlots(m.classes, classCount_, classes_);
    run_ = m.run;
    pending_ = true;
}

bool EditHistory::commit(const Model& m) {
    if (!pending_) return false;
    pending_ = false;
    // Only a load changes the counts, and a loaded week starts a history of its own.
    if (m.blockCount != blockCount_ || m.teacherCount != teacherCount_ || m.classCount != classCount_) {
        clear();
        return false;
    }
    Step step;
    collect(m.blocks, blocks_, blockCount_, step.blocks);
    collect(m.teachers, teachers_, teacherCount_, step.teachers);
    collect(m.classes, classes_, classCount_, step.classes);
    if (!(m.run == run_)) step.run = run_;
    if (step.blocks.empty() && step.teachers.empty() && step.classes.empty() && !step.run) return false;
    for (const Step& dropped : redo_) used_ -= sizeOf(dropped);
    redo_.clear();
    used_ += sizeOf(step);
    undo_.push_back(std::move(step));
    trim();
    return true;
}

bool EditHistory::rollback(Model& m) {
    if (!pending_) return false;
    pending_ = false;
    // Only a load changes the counts; after one there is nothing of this week to put back.
    if (m.blockCount != blockCount_ || m.teacherCount != teacherCount_ || m.classCount != classCount_)
        return false;
    std::copy(blocks_.begin() + 1, blocks_.begin() + 1 + blockCount_, m.blocks.begin() + 1);
    std::copy(teachers_.begin() + 1, teachers_.begin() + 1 + teacherCount_, m.teachers.begin() + 1);
    std::copy(classes_.begin() + 1, classes_.begin() + 1 + classCount_, m.classes.begin() + 1);
    m.run = run_;
    rebuildUnitBusy(m);
    return true;
}

std::size_t EditHistory::sizeOf(const Step& s) {
    return sizeof(Step) + s.blocks.capacity() * sizeof(s.blocks[0]) +
           s.teachers.capacity() * sizeof(s.teachers[0]) + s.classes.capacity() * sizeof(s.classes[0]) +
           (s.run ? sizeof(RunState) : 0);
}

void EditHistory::setMemoryBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

// The oldest undo steps go first; redo steps are newer than every undo step and stay.
void EditHistory::trim() {
    while (used_ > budget_ && undo_.size() > (redo_.empty() ? 1u : 0u)) {
        used_ -= sizeOf(undo_.front());
        undo_.pop_front();
    }
}

void EditHistory::apply(Model& m, Step& step) {
    swapSlots(m.blocks, step.blocks);
    swapSlots(m.teachers, step.teachers);
    swapSlots(m.classes, step.classes);
    if (step.run) std::swap(m.run, *step.run);
    // The parts' busy hours follow the blocks put back.
    rebuildUnitBusy(m);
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
    used_ = 0;
}

} // namespace torvik
