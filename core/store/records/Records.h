// Record types that travel between the windows and the table operators, their "Result" forms with a
// found flag, and the list item that list-filling operations return instead of touching widgets.
#pragma once
#include "RowKey.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace torvik {

// One row of a report-style list: the caption is the first column, the sub-items the following
// columns, data the key the window reads back when a row is chosen. The grouped class list also
// attaches the keys of every row it folded into the item.
struct ListItem {
    QString caption;
    QStringList subItems;
    RowKey data = -1;
    QVector<RowKey> keys;
};
using ListItems = QVector<ListItem>;

// Entries 1..7 hold DAGILIM_1..DAGILIM_7; entry 0 carries nothing.
using Distribution = std::array<int, 8>;

struct CourseRecord {
    RowKey index = -1;
    QString name;        // DERS_ADI
    QString shortName;   // DERS_KISA_ADI
    int weeklyHours = 0; // HDS
    Distribution distribution{};
    bool mayBeSplit = false;  // BOLUNEBILIR
    bool mayBeJoined = false; // BIRLESEBILIR

    int distributionSum() const;
};
struct CourseRecordResult : CourseRecord {
    bool found = false;
};

struct ClassRecord {
    RowKey index = -1;
    QString name;   // SINIF_ADI
    int level = -1; // SUBE_ID
    int field = -1; // ALAN_ID
    int type = -1;  // SINIF_TIP_ID
};
struct ClassRecordResult : ClassRecord {
    bool found = false;
};

// A class's free hours (BOS_SAAT, BOS_SAAT_SINIRI, GIRISTE_BASLAR): off, its lessons fill its attendance;
// on, they lie within it with at most holeLimit free hours a week between two lessons (0 none, -1 any)
// and, with startsAtEntry, every day with lessons begins at the entry hour.
struct ClassFreeHours {
    bool on = false;
    int holeLimit = 0;
    bool startsAtEntry = false;
    bool operator==(const ClassFreeHours&) const = default;
};

// One weekly attendance row with its class. Days are addressed 1 (Monday) to 7 (Sunday); entry 0
// of both arrays is not used. A pair 0, 0 means the class does not come that day.
struct AttendanceRecord {
    RowKey index = -1;
    ClassRecord schoolClass;
    int week = -1; // HAFTA_NO
    std::array<int, 8> entryHour{};
    std::array<int, 8> exitHour{};

    void setDay(int day, int entry, int exit) {
        entryHour[day] = entry;
        exitHour[day] = exit;
    }
    // Hours present in the week, counting only days whose entry and exit are both set.
    int presenceHours() const;
};
struct AttendanceRecordResult : AttendanceRecord {
    bool found = false;
};

struct TeacherRecord {
    RowKey index = -1;
    QString name;    // ADI
    QString code;    // KODU
    QString subject; // BRANSI
    int title = 0;   // UNVAN_ID
    int dutyDay = 0; // NOBET_GUN_ID
    // Carried with the record only; the teacher operations neither read nor write them.
    int dailyMaximum = 16;
    int spare = -1;
};
struct TeacherRecordResult : TeacherRecord {
    bool found = false;
};

// A teacher's own limits (OZEL_MAX_SAAT, MAX_KARNIYARIK, MAX_GUN, KARNIYARIK_ACIK_SAAT), -1 where none is
// set: the most hours a day (else the general daily maximum), gap hours a week and days a week (else no
// limit), and whether the gap limit counts only open hours.
struct TeacherLimits {
    int dailyMaximum = -1;
    int gapMaximum = -1;
    int dayMaximum = -1;
    bool gapsBetweenOpenHours = false;
    bool operator==(const TeacherLimits&) const = default;
};

// One class-teacher-course row; teacher -1 while none is chosen.
struct AssignmentRecord {
    RowKey index = -1;
    RowKey classes = -1;  // SINIF_ID
    RowKey teachers = -1; // OGRETMEN_ID
    RowKey courses = -1;  // DERS_ID
    int week = 0;         // HAFTA_NO
};
struct AssignmentRecordResult : AssignmentRecord {
    bool found = false;
};

// The values of a new placement row.
struct PlacementRecord {
    RowKey assignments = -1; // SOD_ID
    int week = 0;            // HAFTA_NO
    int length = 0;          // SURE
    int day = -1;            // GUN_ID
    int hour = -1;           // SAAT_ID
    bool placed = false;     // YERLESTIMI
};

struct LessonHourRecord {
    qint64 index = 0;     // TABLO_SAAT is rewritten with keys 1..count, never referred to
    QString name;         // SAAT_ADI, a clock time such as 08:30
    bool weekday = false; // HAFTA_ICI
};
// The main window's lesson-hour array: entries 1..64 are used, entry 0 never.
using LessonHourRecords = std::array<LessonHourRecord, 100>;

// The class-name code and the weekly code of the class-with-week checks.
struct ClassWeekCodes {
    int nameCode = 0;
    int weekCode = 0;
    bool ok() const { return nameCode == 0 && weekCode == 0; }
};

// Presence and booked hours of one class for weeks 0..5.
struct WeekFigures {
    std::array<int, 6> presence{};
    std::array<int, 6> booked{};
};

// The week list of the class screen and the number of classes in the school.
struct WeekList {
    ListItems items;
    int classCount = 0;
};

// True when text is not empty and holds only the digits 0-9 (no sign, blank or point).
bool digitsOnly(const QString& text);

// The column names of the fourteen attendance hours, Monday entry first; day 1..7, exit or entry.
QString attendanceColumn(int day, bool exit);

// A teacher's closed-hours text with every hour open.
QString allOpenHours();

} // namespace torvik
