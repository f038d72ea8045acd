// Clock times read from the names FET gives its hours: "08:30", "08:30 - 09:10", "1 (8:00)",
// "1º 07:30-08:10", "02:05p" ... A name may carry a label beside its times; a 12-hour clock is read from
// a/p after a time or, without one, from an hour that comes before the one above it.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace torvik {

struct LessonTime {
    QString start; // "HH:MM"
    QString end;   // "HH:MM", empty when the name gives the start only
    bool operator==(const LessonTime&) const = default;
};

// The times of every hour in order, or nothing when some name holds no time at all (labels such as
// "Period 3"), so that no hour gets a time it does not have.
std::optional<QVector<LessonTime>> lessonTimes(const QStringList& hourNames);

} // namespace torvik
