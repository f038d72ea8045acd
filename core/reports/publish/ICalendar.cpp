// iCalendar text: escaping, folding, the Istanbul time zone and the weekly events.
#include "publish/ICalendar.h"

#include <QStringList>

namespace torvik {

// Assembles a calendar as a list of unfolded lines and turns them into bytes in one last pass.
// Names, summaries and descriptions are escaped before they are joined to their property name, so
// the property's own colon and semicolons stay intact. Folding comes last because it counts the
// octets of the complete line, property name included. Event times are written as local clock
// times and rely on the time zone block at the head of the calendar.
QString icalText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Each input character is looked at once, so backslashes added here are not escaped again.
        // A carriage return is dropped, which makes CRLF a single escaped line break.
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char(';'))
            out += QStringLiteral("\\;");
        else if (c == QLatin1Char(','))
            out += QStringLiteral("\\,");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

QByteArray foldedLine(const QString& line) {
    // The limit counts octets, not characters: a letter such as "ş" takes two, so cutting the
    // QString by length would give lines that are too long.
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    int limit = 75; // the first line holds 75 octets, the next ones a space and 74
    // A line of exactly 75 octets stays whole. One of 160 ASCII octets is split into 75, 74 and
    // 11, the last two each after a leading space.
    while (utf8.size() - start > limit) {
        qsizetype cut = start + limit;
        while (cut > start && (quint8(utf8[cut]) & 0xC0) == 0x80) --cut; // not inside a character
        out += utf8.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        limit = 74;
    }
    // The rest is written even when nothing was cut, so an empty line still yields its CRLF.
    out += utf8.mid(start);
    out += "\r\n";
    return out;
}

QDate firstWeekday(const QDate& from, int day) {
    // Adding 7 keeps the left side of % from going negative. From a Wednesday (3) to Monday (1):
    // (1 - 3 + 7) % 7 = 5 days on; the same weekday gives 0 and returns `from` itself.
    return from.addDays((day - from.dayOfWeek() + 7) % 7);
}

namespace {

// The text has no offset or Z; the TZID parameter in front of it supplies the zone.
QString localTime(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + time.toString(QStringLiteral("HHmmss"));
}

} // namespace

QByteArray weeklyCalendar(const QString& name, const QVector<WeeklyEvent>& events, const CalendarRecurrence& recurrence,
                       const QDateTime& stamp) {
    // The TZID declared here must stay identical to the one in DTSTART and DTEND below, or the
    // events refer to a zone the calendar does not define.
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"),
                      QStringLiteral("VERSION:2.0"),
                      QStringLiteral("PRODID:-//Torvik//Ders Programi//TR"),
                      QStringLiteral("CALSCALE:GREGORIAN"),
                      QStringLiteral("METHOD:PUBLISH"),
                      QStringLiteral("X-WR-CALNAME:") + icalText(name),
                      QStringLiteral("X-WR-TIMEZONE:Europe/Istanbul"),
                      // Turkey keeps UTC+3 all year since September 2016; one standard observance says so.
                      QStringLiteral("BEGIN:VTIMEZONE"),
                      QStringLiteral("TZID:Europe/Istanbul"),
                      QStringLiteral("BEGIN:STANDARD"),
                      QStringLiteral("DTSTART:19700101T000000"),
                      QStringLiteral("TZOFFSETFROM:+0300"),
                      QStringLiteral("TZOFFSETTO:+0300"),
                      QStringLiteral("TZNAME:+03"),
                      QStringLiteral("END:STANDARD"),
                      QStringLiteral("END:VTIMEZONE")};
    // With a local start time, the last day is given in UTC: its end in Istanbul is 20:59:59 UTC.
    const QString rule = recurrence.until
                             ? QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=") +
                                   recurrence.until->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("T205959Z")
                             : QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=%1").arg(std::max(1, recurrence.count));
    // The Z is a literal in the format, so it is true only because toUTC comes first.
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (const WeeklyEvent& e : events) {
        // The uid is written unescaped and must therefore hold no reserved characters or line
        // breaks.
        lines << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + e.uid
              << QStringLiteral("DTSTAMP:") + dtstamp
              << QStringLiteral("DTSTART;TZID=Europe/Istanbul:") + localTime(e.firstDate, e.start)
              << QStringLiteral("DTEND;TZID=Europe/Istanbul:") + localTime(e.firstDate, e.end) << rule
              << QStringLiteral("SUMMARY:") + icalText(e.summary);
        if (!e.description.isEmpty()) lines << QStringLiteral("DESCRIPTION:") + icalText(e.description);
        lines << QStringLiteral("TRANSP:OPAQUE") << QStringLiteral("END:VEVENT");
    }
    lines << QStringLiteral("END:VCALENDAR");
    QByteArray out;
    // foldedLine adds the CRLF, so the entries of `lines` carry no line ends of their own.
    for (const QString& l : lines) out += foldedLine(l);
    return out;
}

} // namespace torvik
