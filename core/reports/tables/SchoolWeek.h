// What the readable printouts, the readable workbooks and the published timetables know of the loaded
// week beyond the working tables: which days and hours are the school's, when each class attends and each
// teacher may teach, the lesson blocks with their lengths, and the names behind the codes. A copy of its
// own, taken once from the model, so a report built from it can be laid out long after, as a preview is.
#pragma once
#include "Model.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <vector>

namespace torvik {

// Whose timetable a view shows: a teacher's (the classes it teaches) or a class's (its teachers).
enum class WeekOwner { Teacher, Class };

class SchoolWeek {
public:
    explicit SchoolWeek(const Model& model);

    // The school's days: those some class attends in the current week, or that hold a lesson; its hours:
    // those some class attends on some day, or that hold a lesson. In order.
    const QVector<int>& days() const { return days_; }
    const QVector<int>& hours() const { return hours_; }
    bool isSchoolDay(int d) const { return d >= 1 && d <= kDays && schoolDay_[d]; }
    bool isSchoolHour(int h) const { return h >= 1 && h <= kHours && schoolHour_[h]; }

    // The slot of the loaded teacher (class) with this id; 0 when none is loaded.
    int slotOf(WeekOwner owner, RowId id) const;
    int memberCount(WeekOwner owner) const { return int(side(owner).blocks.size()) - 1; }

    // Whether the school holds lessons at that hour of that day: some class attends, or a lesson is there.
    bool isOpenAt(int d, int h) const;
    // Whether the member's hour is lesson time for it: the class attends; for a teacher, the school is
    // open then and the teacher is not closed.
    bool available(WeekOwner owner, int slot, int d, int h) const;
    // The lesson at the member's hour: a block number, 0 when free.
    int blockAt(WeekOwner owner, int slot, int d, int h) const;
    // Every lesson at the member's hour: a divided class may have one per group; none for a free hour.
    QVector<int> blocksAt(WeekOwner owner, int slot, int d, int h) const;
    // From hour h on, how many hours the lesson at h takes: 1 for a free hour, 0 when h continues the
    // lesson of the hour before.
    int runAt(WeekOwner owner, int slot, int d, int h) const;
    // runAt for each of the school's hours, in order.
    QVector<int> runsOf(WeekOwner owner, int slot, int d) const;

    // A block's course short name and its teacher's code, as the cells print them.
    const QString& courseOf(int block) const { return of(blockCourse_, block); }
    const QString& teacherCodeOf(int block) const { return of(blockTeacher_, block); }

    // The names behind the codes printed in the cells: a course's short name and a teacher's code; empty
    // when no loaded course (teacher) has it.
    QString courseName(const QString& shortName) const { return courseNames_.value(shortName); }
    QString teacherNameOfCode(const QString& code) const { return teacherNames_.value(code); }

private:
    struct Side {
        QHash<RowId, int> slots;
        std::vector<DayHour<int>> blocks;                         // [slot], slot 0 empty
        std::vector<std::array<std::uint32_t, kDays + 1>> open; // [slot][day]: bit h = lesson time
    };
    const Side& side(WeekOwner owner) const { return owner == WeekOwner::Teacher ? teachers_ : classes_; }
    static const QString& of(const std::vector<QString>& v, int i);

    QVector<int> days_, hours_;
    bool schoolDay_[kDays + 1] = {};
    bool schoolHour_[kHours + 1] = {};
    std::uint32_t openAt_[kDays + 1] = {}; // bit h: the school is open at hour h of the day
    Side teachers_, classes_;
    // A class's hours with lessons of several of its groups: all their blocks, by (slot, day, hour).
    QHash<int, QVector<int>> groupBlocks_;
    static int cellKey(int slot, int d, int h) { return (slot * (kDays + 1) + d) * (kHours + 1) + h; }
    std::vector<QString> blockCourse_, blockTeacher_;
    QHash<QString, QString> courseNames_, teacherNames_;
};

// "MAT: MATEMATİK; TÜR: TÜRKÇE": the keys of the codes, in the order given, each once; codes without a
// name and codes that are their name are left out.
QString codeLegend(const QStringList& codes, const std::function<QString(const QString&)>& nameOf);

} // namespace torvik
