// A school as a FET file (.fet, the XML of the free timetabling program FET) describes it: days and
// hours, subjects, teachers, the students' years, groups and subgroups, activities and the time and
// space constraints, read with Qt's XML stream reader. Nothing is interpreted here.
#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace torvik {

struct FetSchool {
    QString institution;
    QStringList days, hours; // names in order

    struct Subject {
        QString name, longName, code;
    };
    QVector<Subject> subjects;

    struct Teacher {
        QString name;
        QStringList qualifiedSubjects;
    };
    QVector<Teacher> teachers;

    enum class SetKind { Year, Group, Subgroup };
    struct StudentsSet {
        QString name;
        SetKind kind = SetKind::Year;
        QString year;         // the year a group or subgroup belongs to
        bool divided = false; // a year with groups, a group with subgroups
        QStringList parents;  // every group a subgroup stands under (FET lets one stand under several)
    };
    QVector<StudentsSet> students; // in file order, a set named twice only once

    struct Activity {
        int id = 0;
        int groupId = 0; // the id of the first activity of a split lesson; 0 when not split
        QString subject;
        QStringList teachers, students;
        int duration = 1;
        int totalDuration = 1;
        bool active = true;
    };
    QVector<Activity> activities;

    struct NotAvailable {
        QString who; // a teacher or a students set
        double weight = 100;
        bool active = true;
        QVector<QPair<QString, QString>> times; // day name, hour name
    };
    QVector<NotAvailable> teacherNotAvailable, studentsNotAvailable;

    struct MaxHoursDaily {
        QString teacher; // empty: every teacher
        int maximum = 0;
        double weight = 100;
        bool active = true;
    };
    QVector<MaxHoursDaily> maxHoursDaily;

    // ConstraintBreakTimes: hours at which no activity may lie.
    struct Breaks {
        double weight = 100;
        QVector<QPair<QString, QString>> times; // day name, hour name
    };
    QVector<Breaks> breaks;

    // The students' limits on gaps and on beginning after the first hour, for every set or for one.
    enum class StudentsRule { GapsPerWeek, GapsPerDay, BeginningsAtSecondHour };
    struct StudentsLimit {
        StudentsRule rule = StudentsRule::GapsPerWeek;
        QString students; // empty: every students set
        int value = 0;
        double weight = 100;
    };
    QVector<StudentsLimit> studentsLimits;

    // The teachers' limits on days a week and on gaps, for every teacher or for one.
    enum class TeacherRule { DaysPerWeek, GapsPerWeek, GapsPerDay };
    struct TeacherLimit {
        TeacherRule rule = TeacherRule::DaysPerWeek;
        QString teacher; // empty: every teacher
        int value = 0;
        double weight = 100;
    };
    QVector<TeacherLimit> teacherLimits;

    // ConstraintMinDaysBetweenActivities: the activities lie at least minDays apart.
    struct MinDays {
        QVector<int> activities;
        int minDays = 1;
        bool consecutiveIfSameDay = false;
        double weight = 100;
    };
    QVector<MinDays> minDays;

    // ConstraintActivityPreferredStartingTime: the activity starts at this day and hour (FET's pinned or
    // locked activities).
    struct Pin {
        int activity = 0;
        QString day, hour;
        double weight = 100;
    };
    QVector<Pin> pins;

    // Every other constraint by its element name, with how many there are (active ones only), and
    // how many constraints of any kind were switched off.
    QMap<QString, int> otherTimeConstraints, otherSpaceConstraints;
    int inactiveConstraints = 0;
    int rooms = 0, buildings = 0, activityTags = 0;
};

struct FetReadResult {
    FetSchool school;
    QString error; // Turkish, names the file; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

FetReadResult readFetFile(const QString& path);
// The same from the file's bytes; path is only named in messages.
FetReadResult parseFet(const QByteArray& bytes, const QString& path);

} // namespace torvik
