// The pages of the published site, made from the week's timetables as plain data: HTML5 with the style
// in each page, a table that scrolls sideways and, on a narrow screen, a list per day instead.
#pragma once
#include "tables/SchoolWeek.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace torvik::site {

// One cell of a member's day: a lesson over `span` hours, or a free hour.
struct Cell {
    int hour = 0;
    int span = 1;
    bool lesson = false;
    bool available = true; // a free hour that is lesson time of the member
    QString course;        // short name
    QString other;         // the class (on a teacher's page) or the teacher (on a class's page)
};

struct Member {
    WeekOwner owner = WeekOwner::Teacher;
    qint64 id = 0;
    QString name;
    QString file;     // "ogretmen/12-ayse-celik.html"
    QString calendar; // "takvim/ogretmen-12-ayse-celik.ics"
    std::array<QVector<Cell>, kDays + 1> days; // the school's days; the others empty
    int weeklyHours = 0;
    int gaps = 0;
};

struct Site {
    QString schoolName;
    int week = 1;
    QString printDate; // dd.MM.yyyy
    bool colors = true;
    QVector<int> days, hours;
    // [h][1..4] the weekday entry, weekday exit, weekend entry and weekend exit of hour h.
    std::array<std::array<QString, 5>, kHours + 1> times;
    QVector<Member> teachers, classes;
    QVector<QPair<QString, QString>> courses;  // short name, name
    QVector<QPair<QString, QString>> teacherCodes; // code, name
};

QString dayName(int day);
// "08:30–09:10" for hour h on day d, empty when not entered.
QString hourSpan(const Site& site, int day, int firstHour, int lastHour);

QString indexPage(const Site& site);
QString memberPage(const Site& site, const Member& member);
QString overallPage(const Site& site, WeekOwner owner);

// A fixed pastel colour for a course's short name: the same course has the same colour on every page
// and in every publication.
QString courseColor(const QString& shortName);

} // namespace torvik::site
