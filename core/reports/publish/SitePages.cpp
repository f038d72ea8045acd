// HTML of the published site. Every text from the school's data is escaped; the style is in each page
// so a page sent on its own still reads; nothing is fetched from the network and no script runs.
#include "publish/SitePages.h"

#include <QSet>
#include <QStringList>

namespace torvik::site {

namespace {

// Replaces the angle brackets, the ampersand and the double quote, so the result fits element text
// as well as attribute values in double quotes, the quoting used here. Escape a text once: a
// second pass would show the entities themselves to the reader.
QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

// Indexed by day number with Monday as 1, so slot 0 is an empty filler. The literals are UTF-8
// bytes and have to go through fromUtf8, as in dayName, or the Turkish letters are garbled.
const char* const kDayNames[kDays + 1] = {"",     "Pazartesi", "Salı",      "Çarşamba",
                                          "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// Narrow screens get the day lists and hide the table; print gets the table.
const char* const kStyle = R"css(
*{box-sizing:border-box}
body{font-family:"DejaVu Sans",Arial,Helvetica,sans-serif;margin:0 auto;max-width:72rem;padding:.75rem;color:#111;background:#fff;line-height:1.35}
header h1{font-size:1.35rem;margin:.2rem 0;color:#000080}
header p{margin:.1rem 0}
.okul{font-weight:bold}
.kim{font-size:1.15rem;font-weight:bold}
.bilgi,.ozet{color:#333}
nav{margin:.5rem 0}
nav a{margin-right:.75rem}
h2{font-size:1.1rem;margin:1rem 0 .4rem}
.kaydir{overflow-x:auto;-webkit-overflow-scrolling:touch}
table{border-collapse:collapse;font-size:.85rem}
th,td{border:1px solid #777;padding:.25rem .35rem;text-align:center;vertical-align:middle;min-width:3.6rem}
thead th{background:#eef}
tbody th{background:#f6f6f6;text-align:left;white-space:nowrap;position:sticky;left:0}
td.ders b{display:block}
td.kapali,span.kapali{background:repeating-linear-gradient(45deg,#fff 0 4px,#d6d6d6 4px 5px)}
span.kapali{display:inline-block;width:1.6rem;height:.9rem;border:1px solid #777;vertical-align:middle}
small{color:#444;font-weight:normal}
.gunler{display:none}
.gunler ul{list-style:none;padding:0;margin:0}
.gunler li{border-left:.4rem solid #ccc;padding:.3rem .5rem;margin:.2rem 0;background:#fafafa}
.gunler .saat{font-weight:bold;margin-right:.4rem}
dl.kodlar{display:grid;grid-template-columns:max-content 1fr;gap:.1rem .6rem;margin:0}
dl.kodlar dt{font-weight:bold}
dl.kodlar dd{margin:0}
footer{margin-top:1.5rem;color:#555;font-size:.8rem}
ul.liste{columns:14rem;padding-left:1.2rem}
@media (max-width:40rem){.kaydir.tablo{display:none}.gunler{display:block}}
@media print{.gunler{display:none}.kaydir.tablo{display:block}nav{display:none}}
)css";

// Wraps a finished body into a complete document. The title and the footer's texts are escaped
// here and come in raw, while body is inserted as it stands and must already be escaped HTML. The
// arg calls bind to the last literal alone, so a %1 typed in a name inside body survives; arg on
// the whole sum would replace it.
QString page(const Site& site, const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>") +
           esc(title) + QStringLiteral("</title>\n<style>") + QString::fromUtf8(kStyle) +
           QStringLiteral("</style>\n</head>\n<body>\n") + body + QStringLiteral("<footer>") +
           esc(site.schoolName.isEmpty() ? QString() : site.schoolName + QStringLiteral(" · ")) +
           QStringLiteral("Hafta %1 · Yayın tarihi: %2 · Torvik ders programı</footer>\n</body>\n</html>\n")
               .arg(site.week)
               .arg(esc(site.printDate));
}

// An empty school name or an empty who drops its paragraph, which is how the index and the overall
// pages come out without a name line. The texts are escaped here, so callers pass them raw.
QString header(const Site& site, const QString& title, const QString& who) {
    QString out = QStringLiteral("<header>\n");
    if (!site.schoolName.isEmpty()) out += QStringLiteral("<p class=\"okul\">") + esc(site.schoolName) + QStringLiteral("</p>\n");
    out += QStringLiteral("<h1>") + esc(title) + QStringLiteral("</h1>\n");
    if (!who.isEmpty()) out += QStringLiteral("<p class=\"kim\">") + esc(who) + QStringLiteral("</p>\n");
    out += QStringLiteral("<p class=\"bilgi\">Hafta %1 · Yayın tarihi: %2</p>\n</header>\n").arg(site.week).arg(esc(site.printDate));
    return out;
}

// Gives a whole style attribute with its leading space, to be put right behind the tag's other
// attributes, or nothing when colours are off or the course is empty. The value comes from the
// fixed palette and needs no escaping.
QString colorStyle(const Site& site, const QString& course) {
    return site.colors && !course.isEmpty() ? QStringLiteral(" style=\"background:") + courseColor(course) + QStringLiteral("\"") : QString();
}

// The head of a timetable: the hour numbers, then the clock times. A week's table has a row for the
// weekday times and one for the weekend's (when the school has such days); a day's table only that day's.
QString tableHead(const Site& site, const QString& firstColumn, int day = 0) {
    bool weekend = false, weekday = false;
    // Days from 6 up count as weekend. A school open on days 1 to 6 sets both flags and can get
    // two rows of times; one open on days 1 to 5 only the weekday row.
    for (int d : site.days) (d >= 6 ? weekend : weekday) = true;
    if (day != 0) {
        weekday = day < 6;
        weekend = day >= 6;
    }
    QString out = QStringLiteral("<thead>\n<tr><th scope=\"col\">") + esc(firstColumn) + QStringLiteral("</th>");
    for (int h : site.hours) out += QStringLiteral("<th scope=\"col\">%1</th>").arg(h);
    out += QStringLiteral("</tr>\n");
    // Day d only stands for its kind, since hourSpan merely tells days below 6 from the rest; that
    // is why 1 and 6 are enough in the calls below. An hour without times still gets a blank cell
    // to keep the columns aligned, and the row is dropped when no hour has a time.
    auto times = [&](const QString& label, int d) {
        QString row = QStringLiteral("<tr><th scope=\"row\"><small>") + esc(label) + QStringLiteral("</small></th>");
        bool any = false;
        for (int h : site.hours) {
            const QString span = hourSpan(site, d, h, h);
            any = any || !span.isEmpty();
            row += QStringLiteral("<th><small>") + esc(span) + QStringLiteral("</small></th>");
        }
        return any ? row + QStringLiteral("</tr>\n") : QString();
    };
    if (weekday) out += times(day != 0 ? QStringLiteral("Saat") : QStringLiteral("H.İçi"), 1);
    if (weekend) out += times(day != 0 ? QStringLiteral("Saat") : QStringLiteral("H.Sonu"), 6);
    return out + QStringLiteral("</thead>\n");
}

// Makes the cells of one row. A lesson over two hours is one Cell with span 2 and becomes one td
// with colspan 2, so a day's spans have to add up to the number of hours in tableHead, or the row
// falls out of line with the hour numbers.
QString cells(const Site& site, const QVector<Cell>& day) {
    QString out;
    for (const Cell& c : day) {
        const QString span = c.span > 1 ? QStringLiteral(" colspan=\"%1\"").arg(c.span) : QString();
        // A lesson takes precedence: available is read only for a cell without one, which comes
        // out plain when it is true and hatched when it is false.
        if (c.lesson)
            out += QStringLiteral("<td class=\"ders\"") + span + colorStyle(site, c.course) + QStringLiteral("><b>") +
                   esc(c.course) + QStringLiteral("</b>") + esc(c.other) + QStringLiteral("</td>");
        else
            out += QStringLiteral("<td") + span + (c.available ? QStringLiteral(" class=\"bos\"") : QStringLiteral(" class=\"kapali\" title=\"ders saati değil\"")) +
                   QStringLiteral("></td>");
    }
    return out;
}

// The callers add this note only after meeting a cell that is neither a lesson nor available, the
// same condition under which cells() hatches.
QString hatchNote(WeekOwner owner) {
    return QStringLiteral("<p><span class=\"kapali\"></span> ") +
           (owner == WeekOwner::Teacher ? QStringLiteral("Taralı kutular: dershanede ders olmayan ya da öğretmenin ders veremediği (kapalı) saatler")
                                        : QStringLiteral("Taralı kutular: sınıfın dershanede olmadığı saatler")) +
           QStringLiteral("</p>\n");
}

// Keeps the order of the pairs and repeats what is repeated, so sorting and weeding out are up to
// the caller.
QString codeList(const QVector<QPair<QString, QString>>& codes) {
    QString out = QStringLiteral("<dl class=\"kodlar\">\n");
    for (const auto& [code, name] : codes)
        out += QStringLiteral("<dt>") + esc(code) + QStringLiteral("</dt><dd>") + esc(name) + QStringLiteral("</dd>\n");
    return out + QStringLiteral("</dl>\n");
}

} // namespace

// A day outside 1 to kDays gives an empty string instead of reading past the table.
QString dayName(int day) {
    return day >= 1 && day <= kDays ? QString::fromUtf8(kDayNames[day]) : QString();
}

// Runs from the start of the first hour to the end of the last: hours 3 to 4 take times[3][1] and
// times[4][2] on day 2, but times[3][3] and times[4][4] on day 6. The hours index the array
// directly and must not exceed kHours.
QString hourSpan(const Site& site, int day, int firstHour, int lastHour) {
    const int entry = day >= 6 ? 3 : 1;
    const QString from = site.times[firstHour][entry], to = site.times[lastHour][entry + 1];
    // The result is empty only when both ends are missing. With one end entered the dash stays, as
    // in "08:30–".
    if (from.isEmpty() && to.isEmpty()) return {};
    return from + QStringLiteral("–") + to;
}

QString courseColor(const QString& shortName) {
    static const char* const palette[] = {"#ffe0b2", "#c8e6c9", "#bbdefb", "#f8bbd0", "#fff59d", "#d1c4e9",
                                          "#b2ebf2", "#ffccbc", "#dcedc8", "#cfd8dc", "#f0f4c3", "#e1bee7"};
    // FNV-1a over the UTF-8 bytes: a hash that is the same in every run, unlike Qt's seeded one.
    quint32 h = 2166136261u;
    // The cast matters for Turkish letters: where char is signed, a byte from 0x80 up would be
    // sign-extended and the hash would differ between platforms. The product is meant to wrap at
    // 32 bits.
    for (const char c : shortName.toUtf8()) h = (h ^ quint8(c)) * 16777619u;
    // The name "a" hashes to 3826002220, which leaves 4 modulo the 12 colours and gives #fff59d.
    // Two courses can share a colour. Adding, removing or reordering palette entries changes the
    // colours of courses already published.
    return QString::fromLatin1(palette[h % (sizeof palette / sizeof palette[0])]);
}

// The links count from the site's root folder, where this page lies, so a member's file and
// calendar paths are used as they stand.
QString indexPage(const Site& site) {
    QString body = header(site, QStringLiteral("Ders Programları"), QString());
    body += QStringLiteral("<nav><a href=\"carsaf-ogretmen.html\">Öğretmene Göre Çarşaf Liste</a> "
                           "<a href=\"carsaf-sinif.html\">Sınıfa Göre Çarşaf Liste</a></nav>\n");
    auto list = [](const QString& title, const QVector<Member>& members) -> QString {
        QString out = QStringLiteral("<h2>") + esc(title) + QStringLiteral("</h2>\n<ul class=\"liste\">\n");
        for (const Member& m : members)
            out += QStringLiteral("<li><a href=\"") + esc(m.file) + QStringLiteral("\">") + esc(m.name) +
                   QStringLiteral("</a> <small>(<a href=\"") + esc(m.calendar) + QStringLiteral("\">takvim</a>)</small></li>\n");
        return out + QStringLiteral("</ul>\n");
    };
    body += list(QStringLiteral("Öğretmenler"), site.teachers);
    body += list(QStringLiteral("Sınıflar"), site.classes);
    body += QStringLiteral("<p class=\"ozet\">Takvim dosyaları (.ics) telefonun takvimine eklenir; dersler her "
                           "hafta yinelenir.</p>\n");
    return page(site, QStringLiteral("Ders Programları") + (site.schoolName.isEmpty() ? QString() : QStringLiteral(" · ") + site.schoolName), body);
}

// Writes the week twice from the same cells, as a table and as a list per day, and leaves it to
// the media rules in kStyle which one is visible. The page lies one folder below the root, hence
// the ../ before paths stored relative to the root.
QString memberPage(const Site& site, const Member& m) {
    const bool teacher = m.owner == WeekOwner::Teacher;
    const QString title = teacher ? QStringLiteral("Öğretmenin Ders Programı") : QStringLiteral("Sınıfın Ders Programı");
    QString body = header(site, title, m.name);
    body += QStringLiteral("<nav><a href=\"../index.html\">Tüm programlar</a> <a href=\"../") + esc(m.calendar) +
            QStringLiteral("\">Takvime ekle (.ics)</a></nav>\n");
    body += teacher ? QStringLiteral("<p class=\"ozet\">Haftalık ders saati: %1 · Karnıyarık (boş) saat: %2</p>\n").arg(m.weeklyHours).arg(m.gaps)
                    : QStringLiteral("<p class=\"ozet\">Haftalık ders saati: %1</p>\n").arg(m.weeklyHours);

    body += QStringLiteral("<div class=\"kaydir tablo\">\n<table class=\"program\">\n<caption>") + esc(title) +
            QStringLiteral(": ") + esc(m.name) + QStringLiteral("</caption>\n") + tableHead(site, QStringLiteral("Gün")) +
            QStringLiteral("<tbody>\n");
    bool hatched = false;
    QStringList courses, teacherCodes;
    // Besides writing the rows, this pass gathers what the explanations at the end need: the
    // courses met, with repeats, and whether a hatched box was drawn.
    for (int d : site.days) {
        body += QStringLiteral("<tr><th scope=\"row\">") + esc(dayName(d)) + QStringLiteral("</th>") + cells(site, m.days[d]) +
                QStringLiteral("</tr>\n");
        for (const Cell& c : m.days[d]) {
            if (!c.lesson && !c.available) hatched = true;
            if (c.lesson) courses << c.course;
        }
    }
    body += QStringLiteral("</tbody>\n</table>\n</div>\n");

    // The same week as a list per day, for a phone held upright.
    body += QStringLiteral("<section class=\"gunler\">\n");
    for (int d : site.days) {
        QString items;
        for (const Cell& c : m.days[d])
            if (c.lesson) {
                // The last hour is inclusive, hence the minus one: a lesson at hour 3 with span 2
                // ends in hour 4 and reads "3.–4. saat".
                const QString when = hourSpan(site, d, c.hour, c.hour + c.span - 1);
                items += QStringLiteral("<li") + (site.colors ? QStringLiteral(" style=\"border-left-color:") + courseColor(c.course) + QStringLiteral("\"") : QString()) +
                         QStringLiteral("><span class=\"saat\">") +
                         esc(c.span > 1 ? QStringLiteral("%1.–%2. saat").arg(c.hour).arg(c.hour + c.span - 1) : QStringLiteral("%1. saat").arg(c.hour)) +
                         (when.isEmpty() ? QString() : QStringLiteral(" ") + esc(when)) + QStringLiteral("</span>") + esc(c.course) +
                         QStringLiteral(" · ") + esc(c.other) + QStringLiteral("</li>\n");
            }
        body += QStringLiteral("<h2>") + esc(dayName(d)) + QStringLiteral("</h2>\n");
        // A day without lessons keeps its heading and says so, since an empty section could be
        // taken for a missing day.
        body += items.isEmpty() ? QStringLiteral("<p>Ders yok.</p>\n") : QStringLiteral("<ul>\n") + items + QStringLiteral("</ul>\n");
    }
    body += QStringLiteral("</section>\n");

    // The keys to what the cells show: the courses' names, and on a class's page its teachers'.
    QVector<QPair<QString, QString>> keys;
    QSet<QString> seen;
    // Takes a course once, in the order of its first appearance in the week. One whose name equals
    // its short name gets no key, as the key would explain nothing.
    for (const QString& c : courses)
        if (!seen.contains(c)) {
            seen.insert(c);
            for (const auto& [code, name] : site.courses)
                if (code == c && name != code) keys.append({code, name});
        }
    body += QStringLiteral("<section class=\"aciklama\">\n<h2>Açıklamalar</h2>\n");
    if (!keys.isEmpty()) body += codeList(keys);
    if (hatched) body += hatchNote(m.owner);
    body += QStringLiteral("</section>\n");
    return page(site, m.name + QStringLiteral(" · ") + title, body);
}

// Writes one table per day with a row per member. The wrapper has the class kaydir without tablo,
// so the narrow-screen rule that hides a member's table leaves these visible and they scroll
// sideways.
QString overallPage(const Site& site, WeekOwner owner) {
    const bool teachers = owner == WeekOwner::Teacher;
    const QString title = teachers ? QStringLiteral("Öğretmene Göre Çarşaf Liste") : QStringLiteral("Sınıfa Göre Çarşaf Liste");
    const QVector<Member>& members = teachers ? site.teachers : site.classes;
    QString body = header(site, title, QString());
    body += QStringLiteral("<nav><a href=\"index.html\">Tüm programlar</a>");
    // These targets must match the ids of the day headings below; both are built from the day
    // number.
    for (int d : site.days) body += QStringLiteral(" <a href=\"#gun%1\">").arg(d) + esc(dayName(d)) + QStringLiteral("</a>");
    body += QStringLiteral("</nav>\n");
    bool hatched = false;
    QStringList courses;
    for (int d : site.days) {
        body += QStringLiteral("<h2 id=\"gun%1\">").arg(d) + esc(dayName(d)) + QStringLiteral("</h2>\n<div class=\"kaydir\">\n<table>\n") +
                tableHead(site, teachers ? QStringLiteral("Öğretmen") : QStringLiteral("Sınıf"), d) + QStringLiteral("<tbody>\n");
        for (const Member& m : members) {
            body += QStringLiteral("<tr><th scope=\"row\"><a href=\"") + esc(m.file) + QStringLiteral("\">") + esc(m.name) +
                    QStringLiteral("</a></th>") + cells(site, m.days[d]) + QStringLiteral("</tr>\n");
            for (const Cell& c : m.days[d]) {
                if (!c.lesson && !c.available) hatched = true;
                if (c.lesson) courses << c.course;
            }
        }
        body += QStringLiteral("</tbody>\n</table>\n</div>\n");
    }
    body += QStringLiteral("<section class=\"aciklama\">\n<h2>Açıklamalar</h2>\n");
    QVector<QPair<QString, QString>> keys;
    // The set removes the repeats, and walking site.courses puts the keys in that list's order,
    // not in order of appearance as on a member's page.
    QSet<QString> seen(courses.begin(), courses.end());
    for (const auto& [code, name] : site.courses)
        if (seen.contains(code) && name != code) keys.append({code, name});
    if (!keys.isEmpty()) body += codeList(keys);
    if (hatched) body += hatchNote(owner);
    body += QStringLiteral("</section>\n");
    return page(site, title, body);
}

} // namespace torvik::site
