// Reading clock times out of FET's hour names.
#include "FetTimes.h"

#include <QRegularExpression>

namespace torvik {

namespace {

// Pulls clock times out of free-form hour names, giving each name a start and, where a dash leads
// to a second time, an end. timesIn gathers the valid times of a name as minutes from midnight;
// lessonTimes takes the first as the start and carries it to the next name, so that the order of
// the list settles the half of the day for unmarked times.
struct Found {
    int minutes = -1;  // from midnight
    bool marked = false; // an a/p mark said which half of the day
    qsizetype begin = 0, end = 0;
};

QVector<Found> timesIn(const QString& name) {
    // The digit guards on both sides keep a time from being cut out of a longer number: "108:30"
    // yields nothing.
    static const QRegularExpression time(
        QStringLiteral("(?<!\\d)(\\d{1,2})\\s*[:.h]\\s*(\\d{2})(?!\\d)\\s*(?:([aApP])\\.?\\s*[mM]?\\.?)?"));
    QVector<Found> out;
    for (auto it = time.globalMatch(name); it.hasNext();) {
        const auto m = it.next();
        int hour = m.captured(1).toInt();
        const int minute = m.captured(2).toInt();
        if (hour > 23 || minute > 59) continue;
        const QString half = m.captured(3).toLower();
        // Twelve needs its own case: "12:15a" is 00:15 and "12:15p" stays 12:15, while "02:05p"
        // becomes 14:05.
        if (half == QLatin1String("p") && hour < 12) hour += 12;
        if (half == QLatin1String("a") && hour == 12) hour = 0;
        out.push_back({hour * 60 + minute, !half.isEmpty(), m.capturedStart(), m.capturedEnd()});
    }
    return out;
}

QString clock(int minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QVector<LessonTime>> lessonTimes(const QStringList& hourNames) {
    QVector<LessonTime> out;
    int previous = -1;
    for (const QString& name : hourNames) {
        const QVector<Found> found = timesIn(name);
        if (found.isEmpty()) return std::nullopt;
        Found start = found.first();
        // Without a mark, an hour before the one above it is in the afternoon: "12:00" then "01:00".
        if (!start.marked && previous >= 0 && start.minutes < previous && start.minutes < 12 * 60)
            start.minutes += 12 * 60;
        LessonTime t{clock(start.minutes), QString()};
        if (found.size() > 1) {
            static const QRegularExpression dash(QStringLiteral("[-–—]"));
            const QString between = name.mid(start.end, found[1].begin - start.end);
            if (between.contains(dash)) {
                Found end = found[1];
                // A lesson may cross noon: in "12:30 - 01:10" the end, 70, is below the start,
                // 750, so it becomes 790, "13:10".
                if (!end.marked && end.minutes < start.minutes && end.minutes < 12 * 60) end.minutes += 12 * 60;
                t.end = clock(end.minutes);
            }
        }
        previous = start.minutes;
        out.push_back(t);
    }
    return out;
}

} // namespace torvik
