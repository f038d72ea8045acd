// The published week: the timetables gathered from the model once, the pages and calendars written into
// a new folder, and that folder put in the place of the old publication.
#include "publish/Publish.h"

#include "publish/ICalendar.h"
#include "Paths.h"
#include "Rules.h"
#include "publish/SitePages.h"
#include "tables/OverallTimetable.h"
#include "tables/ReportTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace torvik {

namespace {

// What marks a folder as a publication of ours, so a later one may replace it.
const QString kMarker = QStringLiteral(".torvik-yayin");

// "ayse-celik" for "AYŞE ÇELİK": a file name of letters, digits and hyphens only, whatever the name holds.
QString slug(const QString& name) {
    // The two strings pair up by position, so a letter added to one needs its partner at the same
    // place in the other. Replacing comes before lowercasing so that "İ" and "ı" are already plain
    // letters then, whatever rules lowercasing has for them.
    static const QString from = QStringLiteral("çğıöşüÇĞİÖŞÜâîûÂÎÛ");
    static const QString to = QStringLiteral("cgiosuCGIOSUaiuAIU");
    QString ascii;
    for (QChar c : name) {
        const qsizetype i = from.indexOf(c);
        ascii += i >= 0 ? to[i] : c;
    }
    QString out;
    // A run of other characters becomes one hyphen, and none is added while the result is empty: "
    // Ali--(B) " gives "ali-b" once the trailing hyphen is chopped. A name without usable
    // characters gives an empty string, which callers have to test for.
    for (QChar c : ascii.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += c;
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-'))) out.chop(1);
    // Long names that agree in their first 40 characters come out equal; the id in front of the
    // name keeps such files apart.
    return out.left(40);
}

std::optional<QTime> clockTime(const QString& text) {
    // Accepts "8.30" and " 08:30 " but not "8:5", since the minutes need two digits. Text that
    // fits the pattern but is no time of day, such as "25:10", is turned away by isValid below.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{2})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// Collects all that the pages and calendars show of one teacher or class. `i` is the member's
// position in the overall sheet, counted from 1; the week uses its own slot numbers, so the two
// are joined through the member's id.
site::Member gather(const SchoolWeek& week, const OverallTimetable& sheet, const Model& model, int i) {
    const WeekOwner owner = sheet.by() == OverallBy::Teacher ? WeekOwner::Teacher : WeekOwner::Class;
    const bool teacher = owner == WeekOwner::Teacher;
    site::Member m;
    m.owner = owner;
    m.id = sheet.memberId(i);
    m.name = sheet.memberName(i);
    const QString base = (teacher ? QStringLiteral("ogretmen") : QStringLiteral("sinif"));
    // With id 12 the file is "12-ayse-celik", or just "12" when the name leaves no slug. Page and
    // calendar use the same stem, so they differ only in folder, prefix and extension.
    const QString file = QString::number(m.id) + (slug(m.name).isEmpty() ? QString() : QLatin1Char('-') + slug(m.name));
    m.file = base + QLatin1Char('/') + file + QStringLiteral(".html");
    m.calendar = QStringLiteral("takvim/") + base + QLatin1Char('-') + file + QStringLiteral(".ics");
    const int slot = week.slotOf(owner, m.id);
    for (int d : week.days()) {
        for (int h : week.hours()) {
            // A run is the number of hours a cell covers from h on. Zero means that no cell begins
            // here, so the hour is skipped and a merged lesson gives one cell instead of one per
            // hour.
            const int run = week.runAt(owner, slot, d, h);
            if (run == 0) continue;
            site::Cell c;
            c.hour = h;
            c.span = run;
            c.lesson = sheet.busy(i, d, h);
            // Availability, course and partner are read at the first hour and stand for the whole
            // run.
            c.available = week.available(owner, slot, d, h);
            if (c.lesson) {
                c.course = sheet.courseName(i, d, h);
                c.other = teacher ? sheet.className(i, d, h) : sheet.teacherName(i, d, h);
                // Adds hours, not cells: a lesson merged over three hours counts as 3.
                m.weeklyHours += run;
            }
            m.days[d].append(c);
        }
    }
    // Gaps are worked out for teachers only, and only when the id was found in the week, as the
    // rule needs a real slot.
    if (teacher && slot > 0) m.gaps = rules::teacherGaps(model, slot);
    return m;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile f(path);
    // A short write is treated like a failed open. The error text is set only on failure, and the
    // pointer must not be null.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        *error = QStringLiteral("\"%1\" yazılamadı: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

// A member's lessons as weekly events: each lesson from its first hour's entry to its last hour's exit;
// a lesson whose hours have no clock times is left out and counted against those hours.
QVector<WeeklyEvent> eventsOf(const site::Site& s, const site::Member& m, const PublishOptions& options,
                              QMap<QPair<int, int>, int>& untimed) {
    QVector<WeeklyEvent> events;
    const QString who = m.owner == WeekOwner::Teacher ? QStringLiteral("ogretmen") : QStringLiteral("sinif");
    const QString school = slug(options.schoolName).isEmpty() ? QStringLiteral("torvik") : slug(options.schoolName);
    for (int d : s.days)
        for (const site::Cell& c : m.days[d]) {
            if (!c.lesson) continue;
            // Columns 1 and 2 hold the weekday entry and exit, 3 and 4 the weekend ones. A
            // Saturday lesson over hours 3 and 4 thus starts at times[3][3] and ends at
            // times[4][4].
            const int entry = d >= 6 ? 3 : 1;
            const std::optional<QTime> start = clockTime(s.times[c.hour][entry]);
            const std::optional<QTime> end = clockTime(s.times[c.hour + c.span - 1][entry + 1]);
            // Only the first entry and the last exit matter, so a missing time in a middle hour
            // does no harm. When either is unusable, or the end is not after the start, the whole
            // lesson is dropped and each hour it covers is counted: hours 3 and 4 on Monday raise
            // {1, 3} and {1, 4}.
            if (!start || !end || *end <= *start) {
                for (int h = c.hour; h < c.hour + c.span; ++h) ++untimed[{d, h}];
                continue;
            }
            WeeklyEvent e;
            // The uid depends on owner, week, weekday, first hour and school, but not on course or
            // clock times. A lesson whose course changes in the same place is updated in a
            // subscribed calendar; one moved to another hour becomes a new event.
            e.uid = QStringLiteral("%1-%2-h%3-g%4-s%5@%6").arg(who).arg(m.id).arg(options.week).arg(d).arg(c.hour).arg(school);
            // With a term starting on Sunday 28 September 2008, a Monday lesson first takes place
            // on the 29th and a Sunday lesson on the 28th itself.
            e.firstDate = firstWeekday(options.termStart, d);
            e.start = *start;
            e.end = *end;
            e.summary = c.course + QStringLiteral(" · ") + c.other;
            QString courseName;
            // Codes are unique in s.courses, so at most one entry matches; a code without a name
            // is shown as it is.
            for (const auto& [code, name] : s.courses)
                if (code == c.course) courseName = name;
            e.description = (courseName.isEmpty() ? c.course : courseName) + QStringLiteral(" · ") + c.other +
                            (options.schoolName.isEmpty() ? QString() : QStringLiteral(" · ") + options.schoolName);
            events.append(e);
        }
    return events;
}

} // namespace

std::optional<QDate> termEndOf(const Model& model) {
    const RunState& run = model.run;
    // A year, month or day below 1 means that no start is set, and the caller gets no end date.
    if (run.termStartYear < 1 || run.termStartMonth < 1 || run.termStartDay < 1) return std::nullopt;
    // The year is stored as an offset from 2004, so 1 stands for 2005.
    const QDate start(2004 + run.termStartYear, run.termStartMonth, run.termStartDay);
    if (!start.isValid()) return std::nullopt;
    // The last week counts from 0 and the start day belongs to the term: a last week of 2 gives 7
    // * 3 - 1 = 20 days after the start, the final day of the third week.
    return start.addDays(7 * (std::clamp(run.termLastWeek, 0, kWeeks - 1) + 1) - 1);
}

// Works in stages: check the target, gather the content, write it all to a staging folder, then
// swap folders. Failures before the swap leave the target untouched, so new checks and writes
// belong ahead of it.
PublishResult publishWeek(const Model& model, const QString& folder, const PublishOptions& options) {
    PublishResult result;
    // Returns the result with its counters as they stand, so after a failure `pages` and
    // `calendars` may be above zero although nothing was published.
    auto fail = [&](const QString& why) {
        result.ok = false;
        result.error = why;
        return result;
    };
    if (!options.termStart.isValid()) return fail(QStringLiteral("Takvimlerin başlangıç tarihi geçerli değil."));
    // Cleaning drops a trailing slash; with one left, absoluteDir would name the folder itself
    // instead of its parent.
    const QFileInfo target(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.exists() && !target.isDir()) return fail(QStringLiteral("\"%1\" bir dosya; yayın için bir klasör verin.").arg(shown));
    if (target.isDir()) {
        const QDir existing(target.absoluteFilePath());
        // Hidden entries count as content too, so a folder holding nothing but a dot file is
        // refused unless that file is the marker.
        const bool empty = existing.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
        if (!empty && !QFileInfo::exists(existing.filePath(kMarker)))
            return fail(QStringLiteral("\"%1\" klasörü boş değil ve önceki bir yayın değil; içindekileri silmemek "
                                       "için yayın yapılmadı. Boş ya da yeni bir klasör seçin.")
                            .arg(shown));
    }
    // The parent is not created here; it has to exist because the staging folder is made inside
    // it.
    const QDir parent = target.absoluteDir();
    if (!parent.exists()) return fail(QStringLiteral("\"%1\" klasörü yok.").arg(QDir::toNativeSeparators(parent.absolutePath())));

    // The site's content.
    const SchoolWeek week(model);
    // Filled completely before the first file is written, because the index and the overall pages
    // need all teachers and classes at once.
    site::Site s;
    s.schoolName = options.schoolName;
    s.week = options.week;
    s.printDate = options.printDate.toString(QStringLiteral("dd.MM.yyyy"));
    s.colors = options.colors;
    s.days = week.days();
    s.hours = week.hours();
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) s.times[h][c] = printedTime(model.lessonHourTexts[h][c]);
    const OverallTimetable byTeacher(model, OverallBy::Teacher), byClass(model, OverallBy::Class);
    for (int i = 1; i <= byTeacher.memberCount(); ++i) s.teachers.append(gather(week, byTeacher, model, i));
    for (int i = 1; i <= byClass.memberCount(); ++i) s.classes.append(gather(week, byClass, model, i));
    {
        // Empty codes are skipped and a repeated code keeps its first name, which gives the event
        // descriptions one name per code.
        QSet<QString> seen;
        for (int c = 1; c <= std::clamp(model.courseCount, 0, kMaxCourses); ++c) {
            const QString code = QString::fromStdString(model.courses[c].shortName);
            if (code.isEmpty() || seen.contains(code)) continue;
            seen.insert(code);
            s.courses.append({code, QString::fromStdString(model.courses[c].name)});
        }
    }
    // Two members with the same id and name would share a file: the second gets its position added.
    for (QVector<site::Member>* list : {&s.teachers, &s.classes}) {
        QSet<QString> files;
        for (int i = 0; i < list->size(); ++i) {
            site::Member& m = (*list)[i];
            if (files.contains(m.file)) {
                // The number goes in before ".html" (5 characters) and ".ics" (4): the fifth
                // member in the list turns "7-ali.html" into "7-ali-5.html". Both paths are
                // changed together so that page and calendar still match.
                m.file.insert(m.file.size() - 5, QStringLiteral("-%1").arg(i + 1));
                m.calendar.insert(m.calendar.size() - 4, QStringLiteral("-%1").arg(i + 1));
            }
            files.insert(m.file);
        }
    }

    // Everything into a new folder beside the target first.
    QTemporaryDir staging(parent.filePath(QStringLiteral(".torvik-yayin-XXXXXX")));
    // Staging sits beside the target, normally on the same file system, so that the folder can be
    // put in place by a rename instead of a copy.
    if (!staging.isValid())
        return fail(QStringLiteral("\"%1\" klasörüne yazılamıyor.").arg(QDir::toNativeSeparators(parent.absolutePath())));
    const QDir out(staging.path());
    // These are the folders used in the paths that gather builds; opening a file for writing does
    // not create its folder.
    for (const char* sub : {"ogretmen", "sinif", "takvim"})
        if (!out.mkpath(QString::fromLatin1(sub))) return fail(QStringLiteral("Yayın klasörleri oluşturulamadı."));
    QString error;
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        if (!writeFile(out.filePath(relative), bytes, &error)) return false;
        if (relative.endsWith(QLatin1String(".html"))) ++result.pages;
        return true;
    };
    // The marker is part of the staged content, so it arrives with the swap and lets the next
    // publication replace this one.
    if (!write(kMarker, QByteArrayLiteral("Torvik ders programi yayini\n")) || !write(QStringLiteral("index.html"), site::indexPage(s).toUtf8()) ||
        !write(QStringLiteral("carsaf-ogretmen.html"), site::overallPage(s, WeekOwner::Teacher).toUtf8()) ||
        !write(QStringLiteral("carsaf-sinif.html"), site::overallPage(s, WeekOwner::Class).toUtf8()))
        return fail(error);
    CalendarRecurrence recurrence;
    // The count applies only without a usable last day: weeklyCalendar prefers `until`, and an end
    // before the start is ignored below.
    recurrence.count = std::clamp(options.weeks, 1, 520);
    if (options.termEnd && *options.termEnd >= options.termStart) recurrence.until = options.termEnd;
    // Shared by the teacher and class passes, so one lesson usually counts twice per hour. The
    // report below halves it: 4 becomes 2 lessons, and a lesson seen from one side only still
    // shows as 1.
    QMap<QPair<int, int>, int> untimed;
    for (const QVector<site::Member>* list : {&s.teachers, &s.classes})
        for (const site::Member& m : *list) {
            if (!write(m.file, site::memberPage(s, m).toUtf8())) return fail(error);
            // A member whose lessons have no usable times still gets a calendar, only without
            // events, so its file exists.
            const QVector<WeeklyEvent> events = eventsOf(s, m, options, untimed);
            const QString title = m.name + QStringLiteral(" ders programı");
            if (!write(m.calendar, weeklyCalendar(title, events, recurrence, options.stamp))) return fail(error);
            ++result.calendars;
            result.events += int(events.size());
        }
    // Each lesson is counted once per hour, in the teacher's calendar and again in the class's.
    for (auto it = untimed.cbegin(); it != untimed.cend(); ++it)
        result.hoursWithoutTimes << QStringLiteral("%1 %2. saat (%3 ders)")
                                        .arg(site::dayName(it.key().first))
                                        .arg(it.key().second)
                                        .arg(std::max(1, it.value() / 2));

    // The staging folder takes the target's place; an earlier publication goes only once it has.
    QFileDevice::Permissions mode = sharedFileMode();
    // QTemporaryDir makes its folder for the owner alone, and a folder needs the execute right to
    // be entered. Each read right therefore brings its execute right: 0644 becomes 0755 and 0640
    // becomes 0750.
    if (mode & QFileDevice::ReadOwner) mode |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & QFileDevice::ReadGroup) mode |= QFileDevice::ExeGroup;
    if (mode & QFileDevice::ReadOther) mode |= QFileDevice::ExeOther;
    QFile::setPermissions(staging.path(), mode);
    const QString place = target.absoluteFilePath();
    QString old;
    // An existing target, even an empty one, is first moved aside under a name with the current
    // milliseconds, which frees its place without deleting anything yet.
    if (target.exists()) {
        old = place + QStringLiteral(".eski-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (!QDir().rename(place, old))
            return fail(QStringLiteral("\"%1\" klasörü yenisiyle değiştirilemedi (içindeki bir dosya açık olabilir).").arg(shown));
    }
    // If the new folder cannot take the place, the old one is moved back to its name before the
    // failure is reported.
    if (!QDir().rename(staging.path(), place)) {
        if (!old.isEmpty()) QDir().rename(old, place);
        return fail(QStringLiteral("Yayın \"%1\" klasörüne konamadı.").arg(shown));
    }
    // On the earlier returns the destructor clears away the staging folder. After the rename
    // nothing is left under that path, so the removal is switched off.
    staging.setAutoRemove(false);
    // The removal's outcome is not part of the result, as the new publication is already in place.
    if (!old.isEmpty()) QDir(old).removeRecursively();
    result.ok = true;
    return result;
}

} // namespace torvik
