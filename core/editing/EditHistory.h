// Undo and redo of the editor's changes to the week in memory: each step keeps only the records a change
// touched, so a step costs what it changed and taking it back is exact to the last counter; the steps
// kept are bounded by the memory they take.
#pragma once

#include "Model.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace torvik {

// The history works on the parts of the model a change can touch: blocks, teachers, classes and the
// run state. Courses, assignments, constraints and the counts stay as loaded while the week is open.
class EditHistory {
public:
    // Before a change: remembers the week as it is now.
    void begin(const Model& model);
    // After the change: keeps the records that differ from begin() as one step and drops every step that
    // could have been redone. Returns false, and keeps nothing, when nothing differs.
    bool commit(const Model& model);
    // Forgets begin() without keeping a step (the change was refused or did not happen).
    void cancel() { pending_ = false; }
    // Puts the records back as begin() saw them and forgets begin(): a change the user took back
    // before it counted. False when begin() was not called.
    bool rollback(Model& model);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    int undoSteps() const { return int(undo_.size()); }
    int redoSteps() const { return int(redo_.size()); }

    // Puts the records of the last step back as they were before it; false when there is none.
    bool undo(Model& model);
    // Applies again the last step taken back; false when there is none.
    bool redo(Model& model);
    // A week loaded afresh has no history.
    void clear();

    // The steps kept are bounded by the memory their records take: once a new step brings them over
    // the budget, the oldest steps go (the newest one always stays).
    static constexpr std::size_t kDefaultBudget = 64u << 20;
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const { return budget_; }
    std::size_t memoryUsed() const { return used_; }

private:
    // Records of one step as they are on the side of the step the model is not on. Applying a step swaps
    // them with the model's, which turns an undo step into its redo step and back.
    struct Step {
        std::vector<std::pair<int, Block>> blocks;
        std::vector<std::pair<int, Teacher>> teachers;
        std::vector<std::pair<int, SchoolClass>> classes;
        std::optional<RunState> run;
    };
    static void apply(Model& model, Step& step);
    static std::size_t sizeOf(const Step& step);
    void trim();

    bool pending_ = false;
    int blockCount_ = 0, teacherCount_ = 0, classCount_ = 0;
    std::vector<Block> blocks_;
    std::vector<Teacher> teachers_;
    std::vector<SchoolClass> classes_;
    RunState run_;
    std::deque<Step> undo_; // oldest first, so the budget drops from the front
    std::vector<Step> redo_;
    std::size_t budget_ = kDefaultBudget;
    std::size_t used_ = 0; // bytes of the records of every step kept, undo and redo
};

} // namespace torvik
