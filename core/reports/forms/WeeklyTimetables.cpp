// The weekly timetables of teachers (TeacherWeekForm) and classes (ClassWeekForm): a page per teacher or
// class with the school's heading, the hour grid of the week and a closing line of totals.
#include "FormParts.h"

namespace torvik {

using namespace forms;

// Builds both weekly reports with the same nesting: an outer band holds one page's heading and
// grid head, a linked inner band prints the day rows, and its footer closes the page with the
// totals. The caller's filter is applied to the outer rows alone; the day rows follow through
// their link. Texts that differ from page to page are functions evaluated during layout, while
// those equal on all pages are plain labels. The day rows come from the working tables, which must
// be filled for the wanted week before either build runs.
Report TeacherWeekForm::build(Database& db, const ReportTexts& texts, const SelectionFilter& filter) {
    Report r;
    r.documentTitle = QString::fromUtf8(kTitle);
    r.page = onPaper(letterPortrait(), texts.options.paper);
    r.defaultFont = cambria(13);

    // The grid starts at 130 to leave room for the letter line, which occupies 100 to 120. The
    // class page has no such line and starts its grid at 104.
    const qreal gridTop = 130;
    Band teacher(QStringLiteral("ogretmen"), pxToPt(gridTop + grid::kHeadHeight));
    teacher.forceNewPage = true;
    addWeeklyHeading(teacher, texts, QString::fromUtf8(kTitle), grid::kRight, [](const ExpressionContext& c) -> QString {
        return QStringLiteral("Sayın : ") + c.text(QStringLiteral("ADI"));
    });
    // Composed once, since the start date is the same for each teacher; 28 September 2008 gives
    // "28.09.2008" before the sentence.
    const QString letter =
        texts.startDate.toString(QStringLiteral("dd.MM.yyyy")) +
        QStringLiteral(" tarihinde başlayan ders programınız ve nöbet gününüz aşağıdaki gibidir.");
    teacher.add(label(grid::kLeft, 100, 720, 20, letter, cambria(13)));
    grid::addHead(teacher, gridTop, texts.hours);

    Band closing(QStringLiteral("kapanis"), pxToPt(76));
    closing.add(grid::rule(8));
    closing.add(computedAt(
        grid::kLeft, 16, 440, 20,
        [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Öğretmenin Verdiği Toplam Ders Sayısı: ") + weeklyTotal(c);
        },
        cambria(13, true)));
    closing.add(computedAt(
        grid::kLeft, 40, 440, 20,
        [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Nöbet Günü: ") + c.text(QStringLiteral("NOBET_GUN_ADI"));
        },
        cambria(13)));
    // The signature block is 240 wide and ends at the grid's right edge. Its two lines share the
    // heights 16 and 40 with the total and the duty day on the left, so moving one side means
    // moving the other.
    closing.add(label(grid::kRight - 240, 16, 240, 20, QStringLiteral("Dershane Müdürü"), cambria(13, true),
                      Qt::AlignCenter));
    closing.add(label(grid::kRight - 240, 40, 240, 20, texts.principalName, cambria(13), Qt::AlignCenter));

    DataBand days;
    days.name = QStringLiteral("gunler");
    // Day rows are matched to the teacher page by OGRETMEN_ID against the teacher's INDEX.
    days.source = DataSource::linked(recordsOf(reportrows::teacherWeekRows(db)),
                                     {QStringLiteral("OGRETMEN_ID")}, {QStringLiteral("INDEX")});
    // The prefixes choose which fields fill the hour cells: class and course on a teacher's page,
    // teacher and course on a class's page.
    days.detail = grid::dayRow(QStringLiteral("gun"), QStringLiteral("SINIF_"), QStringLiteral("DERS_"));
    days.footer = closing;
    // A chosen teacher without day rows still gets the closing lines, so the page keeps its total,
    // duty day and signature.
    days.footerIfEmpty = true;

    DataBand teachers;
    teachers.name = QStringLiteral("ogretmenler");
    teachers.source = DataSource::fromRows(chosenRows(recordsOf(reportrows::teachersWithDutyDay(db)), filter));
    teachers.detail = teacher;
    teachers.keepTogether = true;
    teachers.children << days;
    r.details << teachers;
    return r;
}

Report ClassWeekForm::build(Database& db, const ReportTexts& texts, const SelectionFilter& filter) {
    Report r;
    r.documentTitle = QString::fromUtf8(kTitle);
    r.page = onPaper(letterPortrait(), texts.options.paper);
    r.defaultFont = cambria(13);

    const qreal gridTop = 104;
    Band cls(QStringLiteral("sinif"), pxToPt(gridTop + grid::kHeadHeight));
    cls.forceNewPage = true;
    addWeeklyHeading(cls, texts, QString::fromUtf8(kTitle), grid::kRight, [](const ExpressionContext& c) -> QString {
        return QStringLiteral("Sınıf Adı : ") + c.text(QStringLiteral("SINIF_ADI"));
    });
    grid::addHead(cls, gridTop, texts.hours);

    // Only the total is printed here, ending at 16 + 20 = 36, so a height of 40 is enough where
    // the teacher's closing needs 76.
    Band closing(QStringLiteral("kapanis"), pxToPt(40));
    closing.add(grid::rule(8));
    closing.add(computedAt(
        grid::kLeft, 16, 440, 20,
        [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Sinifin Aldığı Toplam Ders Sayısı: ") + weeklyTotal(c);
        },
        cambria(13, true)));

    DataBand days;
    days.name = QStringLiteral("gunler");
    days.source = DataSource::linked(recordsOf(reportrows::classWeekRows(db)), {QStringLiteral("SINIF_ID")},
                                     {QStringLiteral("INDEX")});
    days.detail = grid::dayRow(QStringLiteral("gun"), QStringLiteral("OGRETMEN_"), QStringLiteral("DERS_"));
    days.footer = closing;
    days.footerIfEmpty = true;

    DataBand classes;
    classes.name = QStringLiteral("siniflar");
    // The filter must be the one returned by the class fill; it decides which classes get a page,
    // and days of other classes find no parent row to print under.
    classes.source = DataSource::fromRows(chosenRows(recordsOf(reportrows::classNames(db)), filter));
    classes.detail = cls;
    classes.keepTogether = true;
    classes.children << days;
    r.details << classes;
    return r;
}

} // namespace torvik
