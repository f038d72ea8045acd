// Lays out the overall sheet of the loaded week: per block (a sheet each) a title, a header row, and for
// every day and hour with a lesson anywhere in the school a pair of rows, so that all blocks show the same
// rows; printed landscape, one page wide, with the title, header, day and hour cells on every page.
#include "OverallSheet.h"

#include "tables/OverallTimetable.h"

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

} // namespace

QString overallSheetFileName(int kind) {
    if (kind == kOverallByTeacher) return QStringLiteral("Ogrcarsaf.xls");
    if (kind == kOverallByClass) return QStringLiteral("Sincarsaf.xls");
    return {};
}

XlsWorkbook buildOverallSheet(const Model& model, int kind, const QString& schoolName) {
    XlsWorkbook wb;
    if (!isOverallSheetKind(kind)) return wb;
    const Formats f = setUp(wb);
    const OverallTimetable src(model, kind == kOverallByTeacher ? OverallBy::Teacher : OverallBy::Class);
    const bool byTeacher = src.by() == OverallBy::Teacher;
    const int members = src.memberCount();

    // Presence is decided over all members, not per block, so every block has the same rows.
    DayHour<bool> present{};
    std::array<bool, kDays + 1> dayPresent{};
    for (int i = 1; i <= members; ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                if (!present[d][h] && src.busy(i, d, h)) present[d][h] = dayPresent[d] = true;

    const QString title = QStringLiteral("     ") + schoolName + QStringLiteral(" GENEL DERS PROGRAMI");
    const QString mark = QString::fromLatin1(kOverallEmptyMark);

    // Each block is a sheet of its own, so that its title and header rows can be printed again on every
    // page it takes; a school of one block keeps the single sheet "Sayfa1".
    for (int first = 1, block = 0; first <= members; first += kOverallBlockSize, ++block) {
        if (block > 0) {
            wb.addSheet(QStringLiteral("Sayfa%1").arg(block + 1));
            setColumnWidths(wb);
        }
        const int last = std::min(members, first + kOverallBlockSize - 1);
        int r = 3;
        XlsPageSetup page;
        page.landscape = true;
        page.fitWidth = 1;
        page.fitHeight = 0;
        page.repeatFirstRow = r;
        page.repeatLastRow = r + 1;
        page.repeatFirstCol = 0;
        page.repeatLastCol = 1;
        wb.setPageSetup(page);
        wb.setText(r, 0, title);
        ++r;
        wb.setText(r, 0, QStringLiteral("Gün"), f.header);
        wb.setText(r, 1, QStringLiteral("Saatler"), f.header);
        for (int i = first; i <= last; ++i) wb.setText(r, i - first + 2, src.memberHeader(i), f.header);
        ++r;
        for (int d = 1; d <= kDays; ++d) {
            if (!dayPresent[d]) continue;
            const int dayRow = r;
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
                    if (!src.busy(i, d, h)) {
                        wb.setText(r, col, mark, f.upper);
                        wb.setText(r + 1, col, mark, f.lower);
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
    }
    wb.setCurrentSheet(0);
    return wb;
}

} // namespace torvik
