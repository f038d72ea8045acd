// What an automatic run reports while it works, and the hook through which the caller's message loop runs.
// The engine sends figures, stages, codes and slots only; the run window and the command-line tool make
// their texts of them (RunTexts.h of torvik_runtexts). SilentObserver ignores everything.
#pragma once

#include <string>

namespace torvik {

// The driver's repair strategies; each keeps the short code the run window shows in its hidden strategy
// label (strategyCode() of RunTexts.h).
enum class Strategy {
    ExchangeWithTeacher,   // "e3": takes lessons of the same teacher away to make room, then moves them on
    ExchangeWithClass,     // "e2": the same with the lessons of the same class
    DisplaceClassLesson,   // "e7": takes a class lesson and the teacher's lesson at its hour away
    FreeClassHours,        // "e8": frees the class's hours one by one until the lesson fits
    MakeRoomForLongLesson, // "e9": takes one-hour lessons away until a longer lesson fits, then fixes it
};

// The figures of the run after every statistics step.
struct RunFigures {
    int blockCount = 0;
    int bestUnplacedCount = 0;
    int assignedCount = 0; // block count - best unplaced count
    int percent = 0;       // assigned share, whole-number percent
    int unplacedHours = 0; // of the current state
    int totalHours = 0;
    int bestGapCount = 0;
    int level = 0;           // 0 before the level loop
    bool completing = false; // during the completion search after the levels
};

// Which part of the run is at work.
enum class StageKind {
    Level,         // a level of the driver's loop begins (`level`)
    Completion,    // the completion search reached a better state (`lessonsLeft` in it)
    ExactSearch,   // the exact stage is at work (beside the completion search, which may still report)
    ExactSolution, // the exact stage's solution is in the timetable (`lessonsLeft` still unplaced)
    Impossible,    // the exact stage proved that the week cannot be completed with its rules
    ExactStopped,  // the exact stage stopped without giving the week: the search's was taken, or time ran out
    GapReduction,  // the gap stage of a complete week
};

struct RunStage {
    StageKind kind = StageKind::Level;
    int level = 0;
    int lessonsLeft = 0;

    bool operator==(const RunStage&) const = default;
};

class RunObserver {
public:
    virtual ~RunObserver();

    // The run begins with this many blocks; until runEnded the caller must not leave it.
    virtual void runStarted(int blockCount);
    // After every statistics step.
    virtual void figures(const RunFigures& figures);
    // The teachers' gaps in the current state, whenever the engine counts them.
    virtual void gaps(int total);
    // The greedy pass is over; from here on the best state's gap count means something.
    virtual void greedyPassDone();
    virtual void stage(const RunStage& stage);
    // During the stages after the driver: the seconds spent of the run's budget, so far and in all.
    virtual void stageClock(double spentSeconds, double budgetSeconds);
    // A repair strategy starts on a block.
    virtual void strategy(Strategy strategy);
    // Every place call, before the feasibility test: the block, its candidate count and which candidate
    // the position is (0 when none of them).
    virtual void placing(int blockSlot, int candidateCount, int candidateIndex);
    // Every fourth placement of an automatic run: the block to show (teacher, class, course, time).
    virtual void showBlock(int blockSlot);
    // A step of the run is done; a display may catch up with what it was told.
    virtual void stepDone();
    // The point where the caller's message loop may run; the Esc handler sets the stop flag here
    // (Engine::requestStop()). Called at every placement and between the steps of the driver.
    virtual void letMessagesRun();
    // The run is over, stopped by the user or not.
    virtual void runEnded(bool stopped);
};

class SilentObserver final : public RunObserver {};

} // namespace torvik
