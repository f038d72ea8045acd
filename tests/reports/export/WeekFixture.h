// A week written as database rows and loaded through the engine's own loader and re-placement, so
// the grids are exactly what the program holds. Ids differ from slots to catch one used for the other.
#pragma once
#include "Engine.h"
#include "WeekLoad.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace torvik::fixture {

struct Lesson {
    int teacher; // slot, 1-based
    int cls;     // slot
    int course;  // slot
    int day;
    int hour;
    int length = 1;
};

struct Week {
    int teachers = 0;
    int classes = 0;
    std::vector<std::string> courses; // short names, slot order
    std::vector<Lesson> lessons;
};

inline int teacherId(int slot) {
    return 100 + slot;
}
inline int classId(int slot) {
    return 1000 + slot;
}
inline int courseId(int slot) {
    return 5000 + slot;
}
inline QString teacherCode(int slot) {
    return QStringLiteral("Ö%1Ş").arg(slot);
}
inline QString className(int slot) {
    return QStringLiteral("%1-İ").arg(slot);
}
// Distinct texts per column of the lesson-hour table show which one a cell took.
inline QString weekdayEntry(int h) {
    return QStringLiteral("%1:00").arg(7 + h, 2, 10, QLatin1Char('0'));
}
inline QString weekendEntry(int h) {
    return QStringLiteral("%1:15").arg(7 + h, 2, 10, QLatin1Char('0'));
}

inline WeekData weekData(const Week& w) {
    WeekData d;
    d.dailyMaximum = kHours;
    for (int t = 1; t <= w.teachers; ++t) {
        WeekData::Teacher x;
        x.id = teacherId(t);
        x.name = "Öğretmen " + std::to_string(t);
        x.code = teacherCode(t).toStdString();
        x.closedHours.fill(std::string(kDays * kHours, '1'));
        d.teachers.push_back(x);
    }
    for (int k = 1; k <= w.classes; ++k) {
        WeekData::Class x;
        x.id = classId(k);
        x.name = className(k).toStdString();
        x.attendanceFound = true;
        for (int day = 1; day <= kDays; ++day) x.attendance[day] = {1, kHours};
        d.classes.push_back(x);
    }
    for (std::size_t c = 0; c < w.courses.size(); ++c) {
        WeekData::Course x;
        x.id = courseId(int(c) + 1);
        x.name = w.courses[c] + " dersi";
        x.shortName = w.courses[c];
        x.weeklyHours = 4;
        d.courses.push_back(x);
    }
    int key = 1;
    for (const Lesson& l : w.lessons) {
        d.assignments.push_back({700 + key, courseId(l.course), classId(l.cls), teacherId(l.teacher), 0});
        WeekData::Block e;
        e.id = 20000 + key;
        e.assignmentId = 700 + key;
        e.length = l.length;
        e.placed = true;
        e.day = l.day;
        e.hour = l.hour;
        e.courseId = courseId(l.course);
        e.teacherId = teacherId(l.teacher);
        e.classId = classId(l.cls);
        d.blocks.push_back(e);
        ++key;
    }
    // Records 1-16 weekday entry, 17-32 weekday exit, 33-48 weekend entry, 49-64 weekend exit.
    for (int i = 1; i <= kLessonHourRows; ++i) {
        const int h = (i - 1) % kHours + 1;
        const int group = (i - 1) / kHours;
        const QString t = group == 0   ? weekdayEntry(h)
                          : group == 2 ? weekendEntry(h)
                                       : QStringLiteral("%1:%2").arg(7 + h).arg(group == 1 ? 40 : 55);
        d.lessonHours.push_back({i, t.toStdString(), group < 2});
    }
    return d;
}

// Fills model with the week; returns the number of lessons that could not be put back (0 expected).
inline int load(Model& model, const Week& w) {
    if (!fillModel(model, weekData(w)).ok) return -1;
    Engine(model).replaceStoredPlacements();
    int unplaced = 0;
    for (int e = 1; e <= model.blockCount; ++e) unplaced += model.blocks[e].placed ? 0 : 1;
    return unplaced;
}

// Teacher t teaches class t at hours that differ per teacher, one lesson per day on days 1..days.
inline Week diagonal(int members, int days) {
    Week w;
    w.teachers = w.classes = members;
    w.courses = {"MAT", "TÜRKÇE", "FİZİK", "KİMYA"};
    for (int t = 1; t <= members; ++t)
        for (int d = 1; d <= days; ++d)
            w.lessons.push_back({t, t, (t + d) % 4 + 1, d, (t + d) % kHours + 1, 1});
    return w;
}

} // namespace torvik::fixture
