// The in-memory week: courses, classes, teachers, blocks, assignments, constraints and run state.
// Plain fixed-size records, 1-based with slot 0 unused, allocated once on the heap by Model's constructor.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace torvik {

// Bounds: the number of usable slots of each array. Arrays are declared one larger because slot 0 is
// never used, so a bound of 500 courses means slots 1 .. 500.
inline constexpr int kMaxCourses = 500;
inline constexpr int kMaxClasses = 500;
inline constexpr int kMaxTeachers = 500;
inline constexpr int kMaxBlocks = 10000;
inline constexpr int kMaxAssignments = 10000;
inline constexpr int kMaxLessonHours = 100;
inline constexpr int kMaxPairs = 200;              // pairs of each course-pair kind
inline constexpr int kMaxBlocksPerAssignment = 25; // blocks of one assignment
inline constexpr int kMaxCandidates = 140;         // candidate positions of one block
inline constexpr int kMaxEngineFixed = 200;
inline constexpr int kMaxShuffle = 5000; // the most blocks an automatic run can order
// The most parts one class is divided into by its groups: the meets of one group of each division.
inline constexpr int kMaxParts = 256;

inline constexpr int kWeeks = 6;
inline constexpr int kDays = 7;
inline constexpr int kHours = 16;
inline constexpr int kLessonHourRows = 64;

// A row's key as the database holds it: SQLite's keys are 64-bit, and a key cut to fewer bits would name
// another row. Ids of courses, classes, teachers, assignments and blocks, the references between them and
// the grids that hold class and course ids are all of this type.
using RowId = long long; // as wide as SQLite's keys; the same type as Qt's qint64

// A closed hour of a block's teacher weighs this much in the block's blocked matrix.
inline constexpr int kClosedHourWeight = 1000;
inline constexpr int kBestUnset = 10000;

// Memory for the large arrays of plain records: calloc's zero-filled pages, and a slot is not written
// when the array is made (its zero bytes already are the record's start values), so the pages of slots a
// week does not use are never touched. Slots are written when copied or assigned as usual.
template <class T> struct ZeroFilled {
    using value_type = T;
    ZeroFilled() = default;
    template <class U> ZeroFilled(const ZeroFilled<U>&) noexcept {}
    T* allocate(std::size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    // Value-initialising a slot: calloc made it already (an aggregate of numbers, all zero).
    template <class U> void construct(U*) noexcept {
        static_assert(std::is_aggregate_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const ZeroFilled<U>&) const noexcept { return true; }
};
template <class T> using PlainArray = std::vector<T, ZeroFilled<T>>;

// [day][hour] with row 0 and column 0 unused.
template <class T> using DayHour = std::array<std::array<T, kHours + 1>, kDays + 1>;

struct Course {
    RowId id = 0;
    std::string name;
    std::string shortName;
    std::uint8_t maySplit = 0;
    std::uint8_t mayJoin = 0;
    int weeklyHours = 0;
    int hourRestricted = 0;
    int restrictedDay = 0;
    int restrictedFrom = 0;
    int restrictedTo = 0;
    bool operator==(const Course&) const = default;
};

// How a class may leave hours of its attendance free. Off (the described rule), its lessons fill its
// attendance exactly. On, they lie within it and need not fill it; the free hours follow the form:
// holes (free hours between two lessons of one day) at most holeLimit a week, where 0 leaves free hours
// only before the first and after the last lesson of a day and -1 allows any number, and with
// startsAtEntry every day with lessons begins at the entry hour (free hours only after the last lesson).
struct FreeHours {
    bool on = false;
    int holeLimit = 0;
    bool startsAtEntry = false;
    bool operator==(const FreeHours&) const = default;
};

// A group of a class (TABLO_SINIF_GRUP). The groups of one division share the class's students among them
// (halves by language, tracks by exam); a class's parts are the meets of one group of each division, and a
// group holds the parts of its own meets. Lessons of groups that hold no part in common may share an hour.
struct ClassGroup {
    RowId id = 0;
    std::string name;
    int division = 0;
    std::vector<int> parts; // part numbers 0 .. parts - 1 of the class, ascending
    bool operator==(const ClassGroup&) const = default;
};

struct SchoolClass {
    RowId id = 0;
    std::string name;
    std::array<int, kWeeks> listedCourses{};
    std::string streamName;
    std::string levelName;
    // [week][day][0] = entry hour, [week][day][1] = exit hour; 0 and 0 mean no lessons that day.
    std::array<std::array<std::array<int, 2>, kDays + 1>, kWeeks> attendance{};
    DayHour<RowId> courseGrid{}; // the course id taught at the hour, 0 when free
    DayHour<int> blockGrid{};
    DayHour<std::uint8_t> freeGrid{};
    FreeHours freeHours;
    // The class's parts are the units firstUnit .. firstUnit + parts - 1 of the model; a class without
    // groups is one part. A whole-class lesson occupies every part, a group lesson its group's.
    int firstUnit = 0;
    int parts = 1;
    std::vector<ClassGroup> groups;
    bool operator==(const SchoolClass&) const = default;
};

struct Teacher {
    RowId id = 0;
    std::string name;
    std::string branch;
    std::string code;
    int dutyDay = 0;
    int title = 0;
    std::array<int, kWeeks> bookedHours{};
    std::array<int, kWeeks> placedHours{};
    // The teacher's own limits ("Öğretmene Özel Parametreler"), -1 where none is set: the most hours a
    // day (else the general daily maximum), the most gap hours a week and the most days a week with
    // lessons (else no limit). With gapsBetweenOpenHours the gap limit counts only open hours, so a closed
    // hour between two lessons is no gap.
    int dailyMaximum = -1;
    int gapMaximum = -1;
    int dayMaximum = -1;
    bool gapsBetweenOpenHours = false;
    DayHour<RowId> classGrid{}; // the class id taught at the hour, 0 when free
    DayHour<int> blockGrid{};
    std::array<int, kWeeks> gapCount{};
    DayHour<std::uint8_t> freeGrid{};
    std::array<DayHour<std::uint8_t>, kWeeks> openHours{};
    bool operator==(const Teacher&) const = default;
};

struct Position {
    std::int8_t day = 0;
    std::int8_t hour = 0;
    bool operator==(const Position&) const = default;
};

struct Block {
    RowId id = 0;
    int assignmentSlot = 0;
    int courseSlot = 0;
    int classSlot = 0;
    int teacherSlot = 0;
    RowId assignmentId = 0;
    RowId courseId = 0;
    RowId classId = 0;
    RowId teacherId = 0;
    int length = 0;
    int candidateCount = 0;
    std::array<Position, kMaxCandidates + 1> candidates{}; // 1-based
    int flexible = 0;
    int placed = 0;
    int visited = 0;
    int fixed = 0;
    int day = 0;
    int hour = 0;
    int bestDay = 0;
    int bestHour = 0;
    int bestPlaced = 0;
    // The fixed flag as a run found it: the user's pin. The engine fixes lessons only for the length of a
    // run (hour-restricted ones it placed, the engine-fixed list); the aftermath gives every block this
    // back.
    int pinned = 0;
    // Its lesson is shared (Assignment::shared): several classes, groups or teachers.
    int shared = 0;
    DayHour<int> blocked{};
    bool operator==(const Block&) const = default;
};

// Whether the blocks of one lesson may share a day. Different days is the described rule (blocks of a
// divisible or joinable course may still lie directly side by side); the other two are options of a lesson.
enum class SameDay : std::uint8_t {
    Never = 0,      // different days
    SideBySide = 1, // directly side by side on one day, as for a divisible course
    Anywhere = 2,   // at any hours of one day
};

struct Assignment {
    RowId id = 0;
    RowId courseId = 0;
    RowId teacherId = 0;
    RowId classId = 0;
    int week = 0;
    SameDay sameDay = SameDay::Never;
    std::array<int, kMaxBlocksPerAssignment + 1> blocks{}; // 1-based block slots
    int blockCount = 0;
    // A class-course row joined to another class's lesson holds no blocks: its lesson's are the blocks of
    // the row at leadSlot, which occupy this row's class too.
    int leadSlot = 0;
    // Whose hours the lesson occupies beyond its own class as a whole and its own teacher: the other
    // classes of a joined lesson, the groups it is for, its further teachers. When shared, the lists in
    // the model name every part (unit), class and teacher it occupies, its own class and teacher first.
    int shared = 0;
    int unitBegin = 0, unitCount = 0;       // Model::lessonUnits, ascending
    int classBegin = 0, classCount = 0;     // Model::lessonClasses and lessonClassLabels
    int teacherBegin = 0, teacherCount = 0; // Model::lessonTeachers
    bool operator==(const Assignment&) const = default;
};

// Course pairs of one constraint kind, by course id, with the short names read for them.
struct CoursePairs {
    std::array<std::array<RowId, 2>, kMaxPairs + 1> pairs{}; // [k][0] = DERS_ID_1, [k][1] = DERS_ID_2
    std::array<std::array<std::string, 2>, kMaxPairs + 1> names{};
    int count = 0;
    bool operator==(const CoursePairs&) const = default;
};

struct Constraints {
    int dailyMaximum = 15;
    CoursePairs notConsecutive; // KISITLAMA_TIPI 3
    CoursePairs consecutive;    // KISITLAMA_TIPI 2: the first course lies directly before the second
    CoursePairs differentDay;   // KISITLAMA_TIPI 1
    std::array<std::uint8_t, 8> options{};
    bool operator==(const Constraints&) const = default;
};

// The model's copy of one TABLO_SAAT row.
struct LessonHourEntry {
    RowId id = 0;
    std::string label;
    bool weekday = false;
    bool operator==(const LessonHourEntry&) const = default;
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    bool operator==(const ClockTime&) const = default;
};

inline constexpr double kGeneratorStart = 0.37948538475873;

struct RunState {
    int currentWeek = 0;
    int termStartDay = 0;
    int termStartMonth = 0;
    int termStartYear = 0;
    int termLastWeek = 0;
    // Kept in extended precision: in doubles the shuffle sequence falls into a short cycle.
    long double generatorState = kGeneratorStart;
    std::array<int, kMaxShuffle + 1> shuffleOrder{}; // 1-based
    int currentUnplacedHours = 0;
    int bestUnplacedHours = 0;
    int bestUnplacedCount = 0;
    int bestGapCount = 0;
    ClockTime startTime;
    int automaticRun = 0;
    int firstPhase = 0;
    int firstPhasePosition = 0;
    int stop = 0;
    int placementCounter = 0;
    int runResult = 0;
    int engineFixedCount = 0;
    std::array<int, kMaxEngineFixed + 1> engineFixed{}; // 1-based block slots
    // The count of fixed hour-restricted lessons the run window last told the user of.
    int pinnedHintShown = 0;
    bool operator==(const RunState&) const = default;
};

// Lookups derived from the loaded slots and constraints so the primitives never scan the whole week.
// Rebuilt by Engine::reindex(), which the loader calls; call it again after changing slots or pairs by hand.
struct ModelIndex {
    // Blocks of each class, each teacher and each unit (a part of a class) in slot order (CSR layout): every
    // block a class, teacher or part takes part in, a joined or shared one under each of them.
    std::vector<int> classStart;
    std::vector<int> classBlocks;
    std::vector<int> teacherStart;
    std::vector<int> teacherBlocks;
    std::vector<int> unitStart;
    std::vector<int> unitBlocks;
    // Per block, the blocks that share a part or a teacher with it, itself included, in slot order: the
    // lessons its placement can forbid hours.
    std::vector<int> neighbourStart;
    std::vector<int> neighbourBlocks;
    // Relation kind between the short names of two courses, by interned name.
    std::vector<int> courseNameId; // per course slot
    int nameCount = 0;
    std::vector<std::uint8_t> relation; // nameCount x nameCount
    // Consecutive pairs by course id: (DERS_ID, pair number, role 0 = first / 1 = second), sorted.
    struct ConsecutiveRef {
        RowId courseId;
        int pair;
        int role;
    };
    std::vector<ConsecutiveRef> consecutive;
};

// Working lists of the strategies, sized once so a run allocates nothing.
struct Scratch {
    std::vector<int> sweep;
    std::vector<std::uint8_t> drawn;
    std::vector<int> taken;
    std::vector<std::uint8_t> takenMark;
};

struct Model {
    Model();

    std::vector<Course> courses;
    std::vector<SchoolClass> classes;
    std::vector<Teacher> teachers;
    PlainArray<Block> blocks;
    PlainArray<Assignment> assignments;
    Constraints constraints;

    std::vector<LessonHourEntry> lessonHours; // 1-based, kMaxLessonHours usable entries
    // [h][1..4]: weekday entry, weekday exit, weekend entry, weekend exit text of hour h.
    std::array<std::array<std::string, 5>, kHours + 1> lessonHourTexts{};

    RunState run;

    int teacherCount = 0;
    int courseCount = 0;
    int assignmentCount = 0;
    int classCount = 0;
    int blockCount = 0;

    // The parts of the classes, 1 .. unitCount: each unit's class slot, the identity (so that a class's
    // units are a span of it) and the hours of each day a placed lesson occupies it.
    int unitCount = 0;
    std::vector<int> unitClass;
    std::vector<int> unitIds;
    std::vector<std::array<std::uint32_t, kDays + 1>> unitBusy;
    // The lists of the shared lessons (Assignment::shared): units, classes with the label of the groups the
    // lesson is for in that class ("" for the whole class), teachers.
    std::vector<int> lessonUnits;
    std::vector<int> lessonClasses;
    std::vector<std::string> lessonClassLabels;
    std::vector<int> lessonTeachers;

    ModelIndex index;
    Scratch scratch;
};

// `to` gets what `from` holds in its used slots (1 to each count), its constraints, counts, run state and
// lookups; slots beyond the counts keep what `to` had. Cheaper than a copy of the whole bounds.
void copyUsedSlots(Model& to, const Model& from);

} // namespace torvik
