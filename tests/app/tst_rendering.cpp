// Turkish capitals keep their marks on screen: the dots of Ö, Ü and İ and the breve of Ğ are read from the
// rendered pixels of the main menu, the message boxes, the import preview and every label, button and box of
// the windows, where a first line of text begins at the top of its box; and the report window's choice of
// workbook fits inside it.
#include "ClassEntry.h"
#include "ClassList.h"
#include "ConstraintHub.h"
#include "CourseEntry.h"
#include "CourseList.h"
#include "ImportWindow.h"
#include "LessonHoursWindow.h"
#include "MainWindow.h"
#include "QtPrompts.h"
#include "ReportOptionsWindow.h"
#include "SampleSchool.h"
#include "Spreadsheet.h"
#include "Style.h"
#include "TeacherCoursesWindow.h"
#include "TeacherEntry.h"
#include "TeacherList.h"
#include "TestContext.h"
#include "TimetableEditor.h"
#include "WindowTesting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace torvik;
using namespace torvik::test;

namespace {

const QString kAccented = QStringLiteral("ÖÜİĞÂ");
const QString kPlain = QStringLiteral("OUIGA");

// The text with its accented capitals as their plain letters (Ö -> O, İ -> I, Ğ -> G): the same advance,
// so the same layout, without the marks.
QString withoutMarks(QString text) {
    for (int i = 0; i < kAccented.size(); ++i) text.replace(kAccented[i], kPlain[i]);
    return text;
}

bool hasMarks(const QString& text) {
    for (QChar c : kAccented)
        if (text.contains(c)) return true;
    return false;
}

// The ink by which two pictures of the same size differ: the grey-level differences summed. For the same
// glyphs in the same colours it hardly depends on where they fall between pixels (anti-aliasing spreads
// the same coverage over more pixels).
double inkDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum;
}

// The most frequent colour of a picture: the background of a text.
QColor background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// The ink of the marks of the text's accented capitals when nothing cuts them: the text drawn in the font
// and the colours, with and without its marks, on a canvas with room all round.
double fullMarkInk(const QString& text, const QFont& font, const QColor& ink, const QColor& paper) {
    const QFontMetrics fm(font);
    const auto draw = [&](const QString& s) {
        QImage image(fm.horizontalAdvance(s) + 20, fm.height() * 3, QImage::Format_RGB32);
        image.fill(paper);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(10, fm.height() + fm.ascent(), s);
        return image;
    };
    return inkDifference(draw(text), draw(withoutMarks(text)));
}

// Whether a widget draws the marks of the accented capitals of its text: its picture with the text as it
// is against its picture with the plain letters (set by `setText`) differs in nearly as many pixels as the
// marks take when nothing cuts them. `line` is the text of the line that is checked (the first line).
QString marksCut(QWidget* w, const QString& line, const std::function<void(bool plain)>& setText) {
    setText(false);
    QApplication::processEvents();
    const QImage shown = w->grab().toImage();
    setText(true);
    QApplication::processEvents();
    const QImage plain = w->grab().toImage();
    setText(false);
    QApplication::processEvents();
    const double drawn = inkDifference(shown, plain);
    const double full =
        fullMarkInk(line, w->font(), w->palette().color(w->foregroundRole()), background(plain));
    if (full <= 0) return QStringLiteral("no marks in '%1'").arg(line);
    // A mark cut by one row of two loses half its ink.
    if (drawn < 0.8 * full)
        return QStringLiteral("'%1': %2 of %3 of the marks' ink drawn")
            .arg(line)
            .arg(drawn, 0, 'f', 1)
            .arg(full, 0, 'f', 1);
    return {};
}

void showAndWait(QWidget& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The windows swept for texts with accented capitals, shown on the sample school.
using WindowMaker = std::function<QWidget*(AppContext&)>;
const std::vector<std::pair<const char*, WindowMaker>>& sweptWindows() {
    static const std::vector<std::pair<const char*, WindowMaker>> all = {
        {"CourseList", [](AppContext& c) -> QWidget* { return new CourseList(c); }},
        {"CourseEntry", [](AppContext& c) -> QWidget* { return new CourseEntry(c); }},
        {"ClassList", [](AppContext& c) -> QWidget* { return new ClassList(c); }},
        {"ClassEntry", [](AppContext& c) -> QWidget* { return new ClassEntry(c); }},
        {"TeacherList", [](AppContext& c) -> QWidget* { return new TeacherList(c); }},
        {"TeacherEntry", [](AppContext& c) -> QWidget* { return new TeacherEntry(c); }},
        {"TeacherCoursesWindow", [](AppContext& c) -> QWidget* { return new TeacherCoursesWindow(c); }},
        {"ConstraintHub", [](AppContext& c) -> QWidget* { return new ConstraintHub(c); }},
        {"LessonHoursWindow", [](AppContext& c) -> QWidget* { return new LessonHoursWindow(c); }},
        {"TimetableEditor", [](AppContext& c) -> QWidget* { return new TimetableEditor(c); }},
    };
    return all;
}

} // namespace

class TestRendering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    // The cause, once: the fonts' ascent is shorter than an accented capital; the style knows by how much.
    void theStyleKnowsHowFarTheMarksReach() {
        QFont menu(QStringLiteral("TeX Gyre Pagella"));
        menu.setPixelSize(20);
        menu.setBold(true);
        for (const QFont& f : {QApplication::font(), menu}) {
            const QFontMetrics fm(f);
            QCOMPARE(fm.ascent() + capitalMarksAboveAscent(f),
                     std::max(fm.ascent(), -fm.tightBoundingRect(kAccented).top()));
        }
    }

    // "Öğretmenler" and "Öğretmen Ders" keep the dots of their Ö, inside their labels: the window's picture
    // over the label against the picture without the label, in the rows above the letter's O.
    void menuKeepsTheMarks_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Öğretmenler") << "teachersLabel";
        QTest::newRow("Öğretmen Ders") << "teacherCoursesLabel";
    }
    void menuKeepsTheMarks() {
        QFETCH(QString, name);
        TestContext t;
        MainWindow form(t.ctx());
        showAndWait(form);
        QLabel* l = form.label(name);
        const QString text = l->text();
        QVERIFY(text.startsWith(QStringLiteral("Ö")));
        const QImage shown = form.grab(l->geometry()).toImage();
        l->hide();
        const QImage behind = form.grab(l->geometry()).toImage();
        l->show();
        const QFontMetrics fm(l->font());
        const QRect r = l->contentsRect();
        const int left =
            (l->alignment() & Qt::AlignRight) ? r.right() + 1 - fm.horizontalAdvance(text) : r.left();
        const int base = form.textBaseline(name);
        const QRect glyph = fm.tightBoundingRect(QStringLiteral("Ö")),
                    body = fm.tightBoundingRect(QStringLiteral("O"));
        // The rows above the letter's O, inside the label, in the Ö's columns.
        const QRect marks = QRect(QPoint(left + glyph.left(), base + glyph.top()),
                                  QPoint(left + glyph.right(), base + body.top() - 1))
                                .intersected(shown.rect());
        const double drawn = marks.isEmpty() ? 0 : inkDifference(shown.copy(marks), behind.copy(marks));
        const double full =
            fullMarkInk(QStringLiteral("Ö"), l->font(), l->palette().color(QPalette::WindowText),
                        behind.pixelColor(marks.center()));
        QVERIFY2(drawn >= 0.8 * full,
                 qPrintable(QStringLiteral("%1 of %2 of the marks' ink drawn").arg(drawn).arg(full)));
        // Every letter stays inside the label, from its marks down to its descenders.
        const QRect ink = fm.tightBoundingRect(text);
        QVERIFY(base + ink.top() >= 0);
        QVERIFY(base + ink.bottom() <= l->height() - 1);
        saveScreenshot(form, QStringLiteral("menu-marks"));
    }

    // The first line of a message box keeps its marks: the first-start question's "Örnek", a text that
    // begins with a capital.
    void messageBoxesKeepTheMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("first start") << "Veritabanı bulunamadı. Örnek bir dershanenin bilgileriyle başlamak "
                                        "ister misiniz?"
                                     << "Veritabanı bulunamadı. Örnek";
        QTest::newRow("Ö first") << "Öğretmeni belli olmayan ders varken atama yapilamaz."
                                 << "Öğretmeni belli olmayan ders varken atama yapilamaz.";
        QTest::newRow("İ and Ü") << "İçe aktarılacak satır yok.\nÜstteki listelerden bir alan seçin."
                                 << "İçe aktarılacak satır yok.";
    }
    void messageBoxesKeepTheMarks() {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QtPrompts prompts;
        QString cut = QStringLiteral("no message box");
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label)
                cut = marksCut(label, line,
                               [&](bool plain) { box->setText(plain ? withoutMarks(text) : text); });
            saveScreenshot(*box, QStringLiteral("message-box-marks-") +
                                     QString::fromLatin1(QTest::currentDataTag()).left(5));
            box->accept();
        });
        prompts.yesNo(nullptr, text);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The import preview: the line that says the preview writes nothing ("Önizleme ..."), and the verdict
    // list's rows of names that begin with Ö, Ü, İ and Ğ.
    void importPreviewKeepsTheMarks() {
        TestContext t;
        SpreadsheetResult file;
        file.format = QStringLiteral("CSV");
        file.encoding = QStringLiteral("UTF-8");
        file.delimiter = QLatin1Char(';');
        file.sheets = {SheetTable{QStringLiteral("dersler"),
                                  {{"Ders Adı", "Kısa Adı", "Haftalık Saat", "Dağılım"},
                                   {"ÖZEL DERS", "ÖZD", "2", "2"},
                                   {"ÜNİTE TEKRARI", "ÜNT", "2", "2"},
                                   {"İNGİLİZCE", "İNG", "2", "2"},
                                   {"ĞAZAL OKUMA", "ĞAZ", "2", "2"}}}};
        ImportWindow w(t.ctx(), file, QStringLiteral("dersler.csv"), ImportKind::Courses);
        showAndWait(w);
        QLabel* about = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("Önizleme"))) about = l;
        QVERIFY(about);
        const QString text = about->text();
        QVERIFY(!text.left(text.indexOf(QStringLiteral("Önizleme"))).contains(QLatin1Char('\n')));
        QString cut = marksCut(about, text.left(text.indexOf(QStringLiteral("Önizleme")) + 8),
                               [&](bool plain) { about->setText(plain ? withoutMarks(text) : text); });
        QVERIFY2(cut.isEmpty(), qPrintable(cut));

        QTreeWidget* verdicts = w.verdictList();
        QCOMPARE(verdicts->topLevelItemCount(), 4);
        int column = -1; // "Kayıt"
        for (int c = 0; c < verdicts->columnCount(); ++c)
            if (verdicts->headerItem()->text(c) == QStringLiteral("Kayıt")) column = c;
        QVERIFY(column >= 0);
        for (int row = 0; row < verdicts->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = verdicts->topLevelItem(row);
            const QString record = item->text(column);
            QVERIFY2(hasMarks(record.left(1)), qPrintable(record));
            cut = marksCut(verdicts->viewport(), record.left(1),
                           [&](bool plain) { item->setText(column, plain ? withoutMarks(record) : record); });
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        saveScreenshot(w, QStringLiteral("import-preview-marks"));
    }

    // Every label, button and box of the windows whose text has an accented capital draws its marks.
    void windowsKeepTheMarks_data() {
        QTest::addColumn<QString>("window");
        for (const auto& [name, make] : sweptWindows()) QTest::newRow(name) << QString::fromLatin1(name);
    }
    void windowsKeepTheMarks() {
        QFETCH(QString, window);
        TestContext t;
        fillSampleSchool(t.factory());
        std::unique_ptr<QWidget> w;
        for (const auto& [name, make] : sweptWindows())
            if (window == QLatin1String(name)) w.reset(make(t.ctx()));
        showAndWait(*w);
        int checked = 0;
        QStringList cuts;
        const auto check = [&](QWidget* widget, const QString& text,
                               const std::function<void(const QString&)>& set) {
            if (!widget->isVisible() || !hasMarks(text)) return;
            // The first line, up to and with its last accented capital.
            QString line = text.section(QLatin1Char('\n'), 0, 0);
            int last = -1;
            for (QChar c : kAccented) last = std::max(last, int(line.lastIndexOf(c)));
            if (last < 0) return;
            line = line.left(last + 1);
            ++checked;
            const QString cut =
                marksCut(widget, line, [&](bool plain) { set(plain ? withoutMarks(text) : text); });
            if (!cut.isEmpty()) cuts << widget->metaObject()->className() + QStringLiteral(" ") + cut;
        };
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->pixmap().isNull()) check(l, l->text(), [l](const QString& s) { l->setText(s); });
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            check(b, b->text().remove(QLatin1Char('&')), [b](const QString& s) { b->setText(s); });
        for (QGroupBox* g : w->findChildren<QGroupBox*>())
            check(g, g->title(), [g](const QString& s) { g->setTitle(s); });
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        qInfo("%d texts with accented capitals checked", checked);
    }

    // "Excel 2007+ (.xlsx)" beside "EXCEL" fits inside the report window.
    void workbookChoiceFitsTheReportWindow() {
        TestContext t;
        ReportOptionsWindow w(t.ctx());
        auto* box = w.findChild<QCheckBox*>(QStringLiteral("xlsxBox"));
        QVERIFY(box);
        box->setVisible(true);
        showAndWait(w);
        QVERIFY2(w.rect().contains(box->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                    .arg(box->x())
                                                                    .arg(box->y())
                                                                    .arg(box->width())
                                                                    .arg(box->height())
                                                                    .arg(w.width())
                                                                    .arg(w.height())));
        QVERIFY(box->width() >= box->sizeHint().width());
        // Not over the buttons above it.
        for (QWidget* other : w.findChildren<QPushButton*>())
            if (other->isVisible()) QVERIFY(!other->geometry().intersects(box->geometry()));
    }
};

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
