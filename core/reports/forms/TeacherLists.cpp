// The teacher list (TeacherListForm) and the courses of each teacher (TeacherCoursesForm).
#include "FormParts.h"

namespace torvik {

using namespace forms;

namespace {

// Builds two portrait reports from small tables of columns. A Column gives one x and one width to
// both a caption and the field printed beneath it, so the two stay aligned when a column is moved.
// Both reports start from the same teacher rows: the list prints them as plain lines, while the
// course report hangs a linked band of lessons with a total under each one. Positions are written
// in pixels and converted to points as elements are added.
struct Column {
    qreal x;
    qreal w;
    const char* caption;
    const char* field;
};

// Each column starts 5 pixels after the previous one ends: 45 + 215 = 260, so the next begins at
// 265. The last one ends at 740; widening a column means shifting those to its right.
const Column kListColumns[] = {{0, 40, "NO", "INDEX"},         {45, 215, "Adı   Soyadı", "ADI"},
                               {265, 140, "Branşı", "BRANSI"}, {410, 150, "Unvanı", "UNVAN_ADI"},
                               {565, 60, "Kodu", "KODU"},      {630, 110, "Nöbet Günü", "GUN_ADI"}};

} // namespace

Report TeacherListForm::build(Database& db, const ReportTexts& texts) {
    Report r;
    r.documentTitle = QStringLiteral("Öğretmen Listesi");
    r.page = onPaper(letterPortrait(80), texts.options.paper);
    r.defaultFont = cambria(13);

    Band title(QStringLiteral("baslik"), pxToPt(70));
    title.add(across(4, 28, texts.schoolName, cambria(19, true)));
    title.add(across(34, 28, QStringLiteral("Öğretmen Listesi"), cambria(19)));
    r.title = title;

    Band head(QStringLiteral("sutunlar"), pxToPt(26));
    Band line(QStringLiteral("ogretmen"), pxToPt(20));
    // One pass fills the caption band and the row band together. Captions hold Turkish letters and
    // are read as UTF-8; the field names are plain ASCII, for which Latin-1 is enough.
    for (const Column& c : kListColumns) {
        head.add(label(c.x, 2, c.w, 20, QString::fromUtf8(c.caption), underlined(cambria(13, true))));
        line.add(listField(px(c.x, 0, c.w, 20), QString::fromLatin1(c.field), QString::fromLatin1(c.field)));
    }
    r.columnHeader = head;

    DataBand teachers;
    teachers.name = QStringLiteral("ogretmenler");
    teachers.source = DataSource::fromRows(recordsOf(reportrows::teachersWithNames(db)));
    teachers.detail = line;
    r.details << teachers;
    r.pageFooter = texts.options.readable ? readableFooter(texts, true) : makerFooter();
    return r;
}

Report TeacherCoursesForm::build(Database& db, const ReportTexts& texts) {
    Report r;
    r.documentTitle = QStringLiteral("Öğretmenlerin Verdiği Dersler");
    r.page = onPaper(letterPortrait(), texts.options.paper);
    r.defaultFont = cambria(13);

    // The height must cover everything placed below: the course captions end at 92 + 20 = 112, the
    // rule lies at 114 and the band closes at 118, just before the first lesson.
    Band teacher(QStringLiteral("ogretmen"), pxToPt(118));
    teacher.forceNewPage = true;
    teacher.add(across(0, 30, QStringLiteral("Öğretmenlerin Verdiği Dersler"), cambria(19)));
    const Column fields[] = {{0, 250, "Adı Soyadı", "ADI"},
                             {260, 180, "Branşı", "BRANSI"},
                             {450, 180, "Ünvanı", "UNVAN_ADI"},
                             {640, 100, "Kodu", "KODU"}};
    for (const Column& c : fields) {
        teacher.add(label(c.x, 40, c.w, 16, QString::fromUtf8(c.caption), underlined(arial(11))));
        teacher.add(listField(px(c.x, 58, c.w, 20), QString::fromLatin1(c.field), QStringLiteral("baslik")));
    }
    const Column courseColumns[] = {
        {0, 150, "Ders", "DERS_KISA_ADI"}, {160, 80, "Saat", "HDS"}, {250, 200, "Sınıf", "SINIF_ADI"}};
    Band lesson(QStringLiteral("ders"), pxToPt(20));
    for (const Column& c : courseColumns) {
        // Course captions go into the teacher band, not the lesson band, so they appear once above
        // the lessons instead of on every row.
        teacher.add(label(c.x, 92, c.w, 20, QString::fromUtf8(c.caption), cambria(13, true)));
        lesson.add(listField(px(c.x, 0, c.w, 20), QString::fromLatin1(c.field), QString::fromLatin1(c.field)));
    }
    teacher.add(Element::rule(pxToPt(114), 0.5));

    Band total(QStringLiteral("toplam"), pxToPt(34));
    // The text is a function of the context because the sum is known only while the report is laid
    // out. HDS is added up as a floating-point number and rounded: rows of 3, 2 and 4 print 9.
    total.add(computedAt(
        0, 8, 400, 22,
        [](const ExpressionContext& c) -> QString {
            return QStringLiteral("Toplam ders saati : ") +
                   QString::number(qRound64(c.sum(QStringLiteral("HDS"))));
        },
        underlined(cambria(15))));

    DataBand lessons;
    lessons.name = QStringLiteral("dersler");
    // A lesson row goes under the teacher whose INDEX equals its OGRETMEN_ID, so a row with
    // OGRETMEN_ID 7 prints beneath the teacher with INDEX 7.
    lessons.source = DataSource::linked(recordsOf(reportrows::lessonsOfTeachers(db)),
                                        {QStringLiteral("OGRETMEN_ID")}, {QStringLiteral("INDEX")});
    lessons.detail = lesson;
    lessons.footer = total;

    DataBand teachers;
    teachers.name = QStringLiteral("ogretmenler");
    teachers.source = DataSource::fromRows(recordsOf(reportrows::teachersWithNames(db)));
    teachers.detail = teacher;
    teachers.children << lessons;
    r.details << teachers;
    r.pageFooter = texts.options.readable ? readableFooter(texts, true) : makerFooter();
    return r;
}

} // namespace torvik
