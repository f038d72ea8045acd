// Lays out the overall sheet of the loaded week: per block (a sheet each) a title, a header row, and for
// every day and hour with a lesson anywhere in the school a pair of rows, so that all blocks show the same
// rows; printed landscape, one page wide, with the title, header, day and hour cells on every page.
#include "OverallSheet.h"

#include "tables/OverallTimetable.h"
#include "tables/SchoolWeek.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace torvik {

namespace {

const char* const kDayNames[kDays + 1] = {"",         "PAZARTESI", "SALI",      "CARSAMBA",
                                          "PERSEMBE", "CUMA",      "CUMARTESI", "PAZAR"};

constexpr int kColumns = 24; // A to X
constexpr int kColumnWidth = 1800;
constexpr int kArial8 = 160; // twips
constexpr int kFirstWeekendDay = 6;

struct Formats {
    int header = 0; // 1: all sides
    int day = 0;    // 2: all sides, centred, rotated
    int upper = 0;  // 3: left, right, top
    int lower = 0;  // 4: bottom, left, right
    int hour = 0;   // 5: all sides, centred
};

void setColumnWidths(XlsWorkbook& wb) {
    for (int c = 0; c < kColumns; ++c) wb.setColumnWidth(c, kColumnWidth);
}

Formats setUp(XlsWorkbook& wb) {
    wb.setDefaultFont(QStringLiteral("Arial"), kArial8);
    setColumnWidths(wb);
    Formats f;
    f.header = wb.addFormat({.borders = XlsBorder::All});
    f.day = wb.addFormat({.borders = XlsBorder::All,
                          .hAlign = XlsHAlign::Center,
                          .vAlign = XlsVAlign::Center,
                          .rotation = 90});
    f.upper = wb.addFormat({.borders = XlsBorder::Left | XlsBorder::Right | XlsBorder::Top});
    f.lower = wb.addFormat({.borders = XlsBorder::Bottom | XlsBorder::Left | XlsBorder::Right});
    f.hour =
        wb.addFormat({.borders = XlsBorder::All, .hAlign = XlsHAlign::Center, .vAlign = XlsVAlign::Center});
    return f;
}

// Every row written gets the default font's standard height explicitly, so a reader that would
// otherwise size rows by its own default font (15 points for an .xlsx in Calibri 11) prints them alike.
void setRowHeights(XlsWorkbook& wb, int rowsEnd) {
    for (int row = 0; row < rowsEnd; ++row) wb.setRowHeight(row, wb.defaultRowHeight());
}

// The readable workbook's key: every teacher's code with the name, every course's short name with the
// name, and what the two marks of the sheets mean.
void addLegendSheet(XlsWorkbook& wb, const Model& model, const SchoolWeek& week, bool byTeacher,
                    const OverallSheetOptions& options) {
    if (wb.addSheet(QStringLiteral("Açıklamalar")) < 0) return;
    wb.setColumnWidth(0, 2 * kColumnWidth);
    wb.setColumnWidth(1, 5 * kColumnWidth);
    const int bold = wb.addFormat({.font = wb.addFont(QStringLiteral("Arial"), kArial8, true)});
    const int boxed = wb.addFormat({.borders = XlsBorder::All});
    int r = 0;
    wb.setText(r++, 0, QStringLiteral("Açıklamalar"), bold);
    wb.setText(r++, 0, QStringLiteral("Hafta %1 · Basım tarihi: %2")
                           .arg(options.week)
                           .arg(options.printDate.toString(QStringLiteral("dd.MM.yyyy"))));
    ++r;
    auto section = [&](const QString& heading, const QString& codeHeading, const QString& nameHeading,
                       const QVector<QPair<QString, QString>>& rows) {
        wb.setText(r++, 0, heading, bold);
        wb.setText(r, 0, codeHeading, boxed);
        wb.setText(r++, 1, nameHeading, boxed);
        for (const auto& [code, name] : rows) {
            wb.setText(r, 0, code, boxed);
            wb.setText(r++, 1, name, boxed);
        }
        ++r;
    };
    QVector<QPair<QString, QString>> teachers, courses;
    QSet<QString> seen;
    for (int t = 1; t <= std::clamp(model.teacherCount, 0, kMaxTeachers); ++t)
        teachers.append({QString::fromStdString(model.teachers[t].code), QString::fromStdString(model.teachers[t].name)});
    for (int c = 1; c <= std::clamp(model.courseCount, 0, kMaxCourses); ++c) {
        const QString shortName = QString::fromStdString(model.courses[c].shortName);
        if (shortName.isEmpty() || seen.contains(shortName)) continue;
        seen.insert(shortName);
        courses.append({shortName, week.courseName(shortName)});
    }
    section(QStringLiteral("Öğretmenler"), QStringLiteral("Kodu"), QStringLiteral("Adı Soyadı"), teachers);
    section(QStringLiteral("Dersler"), QStringLiteral("Kısa Adı"), QStringLiteral("Dersin Adı"), courses);
    section(QStringLiteral("İşaretler"), QStringLiteral("İşaret"), QStringLiteral("Anlamı"),
            {{QString::fromLatin1(kOverallEmptyMark), QStringLiteral("boş saat (ders yok)")},
             {QString(kNotAttendedMark), byTeacher ? QStringLiteral("dershanede ders olmayan ya da öğretmenin ders "
                                                                   "veremediği (kapalı) saat")
                                                   : QStringLiteral("sınıfın dershanede olmadığı saat")}});
    XlsPageSetup page;
    page.fitWidth = 1;
    page.footer = QStringLiteral("&RSayfa &P / &N");
    wb.setPageSetup(page);
    setRowHeights(wb, r);
}

} // namespace

QString overallSheetFileName(int kind) {
    if (kind == kOverallByTeacher) return QStringLiteral("Ogrcarsaf.xls");
    if (kind == kOverallByClass) return QStringLiteral("Sincarsaf.xls");
    return {};
}

XlsWorkbook buildOverallSheet(const Model& model, int kind, const QString& schoolName) {
    return buildOverallSheet(model, kind, schoolName, OverallSheetOptions{});
}

XlsWorkbook buildOverallSheet(const Model& model, int kind, const QString& schoolName,
                              const OverallSheetOptions& options) {
    XlsWorkbook wb;
    if (!isOverallSheetKind(kind)) return wb;
    const Formats f = setUp(wb);
    const OverallTimetable src(model, kind == kOverallByTeacher ? OverallBy::Teacher : OverallBy::Class);
    const bool byTeacher = src.by() == OverallBy::Teacher;
    const int members = src.memberCount();
    const bool readable = options.readable;
    const SchoolWeek week(model);
    const WeekOwner owner = byTeacher ? WeekOwner::Teacher : WeekOwner::Class;
    // A lesson of several hours is one cell over all its rows, its two lines wrapped in it.
    const int merged = readable ? wb.addFormat({.borders = XlsBorder::All,
                                                .hAlign = XlsHAlign::Center,
                                                .vAlign = XlsVAlign::Center,
                                                .wrap = true})
                                : 0;

    // Presence is decided over all members, not per block, so every block has the same rows. The
    // readable sheet shows the school's days and hours, as the readable printouts do.
    DayHour<bool> present{};
    std::array<bool, kDays + 1> dayPresent{};
    if (readable) {
        for (int d : week.days())
            for (int h : week.hours()) present[d][h] = dayPresent[d] = true;
    } else {
        for (int i = 1; i <= members; ++i)
            for (int d = 1; d <= kDays; ++d)
                for (int h = 1; h <= kHours; ++h)
                    if (!present[d][h] && src.busy(i, d, h)) present[d][h] = dayPresent[d] = true;
    }

    const QString title = QStringLiteral("     ") + schoolName + QStringLiteral(" GENEL DERS PROGRAMI");
    const QString mark = QString::fromLatin1(kOverallEmptyMark);
    const QString what = byTeacher ? QStringLiteral("Öğretmenler") : QStringLiteral("Sınıflar");

    // Each block is a sheet of its own, so that its title and header rows can be printed again on every
    // page it takes; a school of one block keeps the single sheet "Sayfa1" (the readable sheets are
    // named for the members they hold, "Öğretmenler 1-21", ...).
    for (int first = 1, block = 0; first <= members; first += kOverallBlockSize, ++block) {
        const int last = std::min(members, first + kOverallBlockSize - 1);
        const QString name = QStringLiteral("%1 %2-%3").arg(what).arg(first).arg(last);
        if (block > 0) {
            wb.addSheet(readable ? name : QStringLiteral("Sayfa%1").arg(block + 1));
            setColumnWidths(wb);
        } else if (readable) {
            wb.setSheetName(name);
        }
        int r = 3;
        XlsPageSetup page;
        page.landscape = true;
        page.fitWidth = 1;
        page.fitHeight = 0;
        page.repeatFirstRow = r;
        page.repeatLastRow = r + 1;
        page.repeatFirstCol = 0;
        page.repeatLastCol = 1;
        if (readable) {
            const QString sheetTitle = QString::fromUtf8(byTeacher ? "Öğretmene Göre Çarşaf Liste" : "Sınıfa Göre Çarşaf Liste");
            page.header = QStringLiteral("&L") + xlsHeaderText(schoolName) + QStringLiteral("&C") +
                          xlsHeaderText(sheetTitle) + QStringLiteral("&R") +
                          xlsHeaderText(QStringLiteral("Hafta %1 · %2")
                                            .arg(options.week)
                                            .arg(options.printDate.toString(QStringLiteral("dd.MM.yyyy"))));
            page.footer = QStringLiteral("&L") + xlsHeaderText(name) + QStringLiteral("&RSayfa &P / &N");
        }
        wb.setText(r, 0, title);
        ++r;
        wb.setText(r, 0, QStringLiteral("Gün"), f.header);
        wb.setText(r, 1, QStringLiteral("Saatler"), f.header);
        for (int i = first; i <= last; ++i) wb.setText(r, i - first + 2, src.memberHeader(i), f.header);
        ++r;
        for (int d = 1; d <= kDays; ++d) {
            if (!dayPresent[d]) continue;
            const int dayRow = r;
            // Each day begins a page of its own, so none is split with its name and last hour cut.
            if (readable && dayRow > 5) page.rowBreaks.push_back(dayRow);
            wb.setText(r, 0, QString::fromLatin1(kDayNames[d]), f.day);
            for (int h = 1; h <= kHours; ++h) {
                if (!present[d][h]) continue;
                wb.merge(r, 1, r + 1, 1);
                // Saturday and Sunday rows show the weekend entry times, as the weekly timetables do; an
                // hour never entered shows nothing.
                wb.setText(r, 1, src.entryTime(h, d >= kFirstWeekendDay), f.hour);
                wb.setBlank(r + 1, 1, f.hour);
                for (int i = first; i <= last; ++i) {
                    const int col = i - first + 2;
                    const int slot = week.slotOf(owner, src.memberId(i));
                    if (readable && src.busy(i, d, h)) {
                        const int run = week.runAt(owner, slot, d, h);
                        if (run == 0) continue; // inside the cell of the lesson's first hour
                        if (run > 1) {
                            int rows = 0; // the lesson's hours among the sheet's rows
                            for (int k = h; k < h + run; ++k) rows += present[d][k] ? 2 : 0;
                            wb.merge(r, col, r + rows - 1, col);
                            wb.setText(r, col,
                                       byTeacher ? src.className(i, d, h) + QLatin1Char('\n') + src.courseName(i, d, h)
                                                 : src.courseName(i, d, h) + QLatin1Char('\n') + src.teacherCode(i, d, h),
                                       merged);
                            continue;
                        }
                    }
                    if (!src.busy(i, d, h)) {
                        // An hour that is no lesson time of the member is not a free hour: a dash.
                        const bool closed = readable && !week.available(owner, slot, d, h);
                        wb.setText(r, col, closed ? QString(kNotAttendedMark) : mark, f.upper);
                        wb.setText(r + 1, col, closed ? QString() : mark, f.lower);
                    } else if (byTeacher) {
                        wb.setText(r, col, src.className(i, d, h), f.upper);
                        wb.setText(r + 1, col, src.courseName(i, d, h), f.lower);
                    } else {
                        wb.setText(r, col, src.courseName(i, d, h), f.upper);
                        wb.setText(r + 1, col, src.teacherCode(i, d, h), f.lower);
                    }
                }
                r += 2;
            }
            wb.merge(dayRow, 0, r - 1, 0);
        }
        wb.setPageSetup(page);
        setRowHeights(wb, r);
    }
    if (readable) addLegendSheet(wb, model, week, byTeacher, options);
    wb.setCurrentSheet(0);
    return wb;
}

} // namespace torvik
