// Writing iCalendar files (RFC 5545): a calendar of weekly recurring lessons in Istanbul's local time,
// with the time zone described in the file, lines folded at 75 octets and ended with CRLF.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVector>

#include <optional>

namespace torvik {

// One lesson of the week, recurring every week from its first date.
struct WeeklyEvent {
    QString uid;      // stable across publications, so a subscribed calendar updates the lesson
    QDate firstDate;  // the first day the lesson takes place
    QTime start, end; // local clock times in Europe/Istanbul
    QString summary;
    QString description;
};

struct CalendarRecurrence {
    int count = 16;             // occurrences of each lesson, when no last day is given
    std::optional<QDate> until; // the last day of the term: the lessons recur up to and including it
};

// The whole calendar in UTF-8 with CRLF line ends. `stamp` is the moment of publishing (DTSTAMP).
QByteArray weeklyCalendar(const QString& name, const QVector<WeeklyEvent>& events, const CalendarRecurrence& recurrence,
                       const QDateTime& stamp);

// A text value with the characters RFC 5545 reserves escaped (backslash, semicolon, comma, line break).
QString icalText(const QString& text);
// A content line folded to 75 octets per line as RFC 5545 asks, never inside a UTF-8 character.
QByteArray foldedLine(const QString& line);

// The first date on or after `from` that falls on weekday `day` (1 Monday ... 7 Sunday).
QDate firstWeekday(const QDate& from, int day);

} // namespace torvik
