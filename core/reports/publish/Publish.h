// Publishing the loaded week: a static, self-contained HTML site (an index, a page per teacher and per
// class, the two overall tables) that reads on a phone without scripts or network, and an iCalendar
// file per teacher and per class with the lessons as weekly recurring events, for a phone to subscribe.
#pragma once
#include "Model.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvik {

struct PublishOptions {
    QString schoolName;
    int week = 1; // the published week, as the windows number it
    QDate printDate = QDate::currentDate();
    QDate termStart;             // the calendars' first day (the report window's date, --date)
    int weeks = 16;              // how many weeks the lessons recur without a term end
    std::optional<QDate> termEnd; // the term calendar's last day, when one is set: recur up to it
    bool colors = true;          // a colour per course from a fixed palette
    QDateTime stamp = QDateTime::currentDateTimeUtc();
};

struct PublishResult {
    bool ok = false;
    QString error; // Turkish, when not ok
    int pages = 0;
    int calendars = 0;
    int events = 0;
    // The lesson hours left out of the calendars because they have no clock times, each once:
    // "Pazartesi 3. saat (4 ders)".
    QStringList hoursWithoutTimes;
};

// The last day of the term the model's calendar sets (start day, month, year offset and its number of
// weeks), or none when the calendar was never set.
std::optional<QDate> termEndOf(const Model& model);

// Writes the site into `folder`: index.html, ogretmen/*.html, sinif/*.html, carsaf-ogretmen.html,
// carsaf-sinif.html and takvim/*.ics. Everything is written into a new folder beside it first and put in
// place at the end, so a failure leaves what was there. A folder that holds something other than an
// earlier publication is left alone and refused.
PublishResult publishWeek(const Model& model, const QString& folder, const PublishOptions& options);

} // namespace torvik
