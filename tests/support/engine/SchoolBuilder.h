// Small schools built in code for engine tests: teachers, classes, courses, assignments and constraints
// as WeekData rows, plus loading them into a fresh model.
#pragma once

#include "Engine.h"
#include "Model.h"
#include "WeekData.h"

#include <memory>
#include <string>
#include <vector>

namespace torvik::test {

class SchoolBuilder {
public:
    explicit SchoolBuilder(int week = 0);

    SchoolBuilder& dailyMaximum(int hours);
    // A teacher open every hour of every week; returns its id.
    int teacher(const std::string& name);
    void closeHour(int teacherId, int day, int hour);
    void setClosedText(int teacherId, int week, const std::string& text);
    // A class with no attendance yet; returns its id.
    int klass(const std::string& name);
    void attend(int classId, int day, int entry, int exit);
    // Attends every day of `days` (1 = Monday) from entry to exit.
    void attendDays(int classId, std::initializer_list<int> days, int entry, int exit);
    void noAttendanceRow(int classId);
    // The class's free hours: on, with holes up to holeLimit a week (-1 any, 0 none) and, with
    // startsAtEntry, days beginning at the entry hour.
    void freeHours(int classId, int holeLimit, bool startsAtEntry = false);
    // The teacher's own limits, -1 for none: the daily maximum, gap hours and days a week.
    void teacherLimits(int teacherId, int dailyMaximum, int gapMaximum = -1, int dayMaximum = -1,
                       bool gapsBetweenOpenHours = false);
    // Whether the blocks of a lesson may share a day (0 never, 1 side by side, 2 anywhere).
    void sameDay(int assignmentId, int mode);
    // A course with the given blocks; HDS is their sum. Returns its id.
    int course(const std::string& shortName, std::vector<int> blocks, bool divisible = false,
               bool joinable = false);
    // A class-teacher-course row with its placement rows: one-hour rows for a divisible or joinable
    // course, one row per block otherwise. Returns the assignment id; teacherId -1 adds no rows.
    int assign(int classId, int teacherId, int courseId);
    // Joins the member row to the lead row's lesson: the member's placement rows go, its class takes the
    // lead's blocks (TABLO_BIRLESIK_DERS).
    void join(int memberAssignmentId, int leadAssignmentId);
    // A group of a class within a division (TABLO_SINIF_GRUP); returns its id.
    int group(int classId, const std::string& name, int division = 1);
    // The groups of its class the row is for (TABLO_SOD_GRUP).
    void forGroups(int assignmentId, std::vector<int> groupIds);
    // A further teacher of the row's lesson (TABLO_SOD_OGRETMEN).
    void teachAlso(int assignmentId, int teacherId);
    // Block ids (TABLO_ATAMA INDEX) of an assignment, in order.
    std::vector<int> blocksOf(int assignmentId) const;
    void pair(int course1, int course2, int kind);
    void courseHour(int courseId, int day, int start, int end);
    // A stored placement of a block row.
    void stored(int blockId, int day, int hour, bool fixed = false);

    WeekData& data() { return data_; }
    const WeekData& build() const { return data_; }

private:
    WeekData::Teacher& teacherRow(int id);
    WeekData::Class& classRow(int id);
    const WeekData::Course& courseRow(int id) const;

    WeekData data_;
    std::vector<std::vector<int>> blocks_;
};

// A model filled from `data` for its week, with the stored placements put back. Throws on a refused load.
std::unique_ptr<Model> loadSchool(const WeekData& data);

// Block slot of a block id in a loaded model (0 when absent).
int slotOf(const Model& model, int blockId);

} // namespace torvik::test
