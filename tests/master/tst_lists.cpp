// What every master-data list and entry window shares: the chosen row stays readable (read from the
// rendered pixels), rows leave room for Turkish capitals, the search field over the three list windows,
// Enter on a row opening "Düzelt", a new record starting in its first field, and the list helper.
#include "ClassEntry.h"
#include "ClassList.h"
#include "ClassPicker.h"
#include "CourseEntry.h"
#include "CourseList.h"
#include "CoursePicker.h"
#include "ListItems.h"
#include "SampleSchool.h"
#include "Style.h"
#include "TeacherEntry.h"
#include "TeacherList.h"
#include "TeacherPicker.h"
#include "WindowFixture.h"
#include "ui_ClassEntry.h"
#include "ui_CourseEntry.h"
#include "ui_TeacherEntry.h"

#include <QFontMetrics>

#include <functional>
#include <memory>

using namespace torvik;
using namespace torvik::test;

namespace {

using MakeWindow = std::function<QDialog*(AppContext&)>;

MakeWindow windowNamed(const QString& name) {
    if (name == QLatin1String("CourseList"))
        return [](AppContext& c) -> QDialog* { return new CourseList(c); };
    if (name == QLatin1String("ClassList")) return [](AppContext& c) -> QDialog* { return new ClassList(c); };
    if (name == QLatin1String("TeacherList"))
        return [](AppContext& c) -> QDialog* { return new TeacherList(c); };
    if (name == QLatin1String("CoursePicker"))
        return [](AppContext& c) -> QDialog* { return new CoursePicker(c); };
    if (name == QLatin1String("ClassPicker"))
        return [](AppContext& c) -> QDialog* { return new ClassPicker(c); };
    return [](AppContext& c) -> QDialog* { return new TeacherPicker(c); };
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QStringList shownCaptions(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->isHidden()) out << list->topLevelItem(i)->text(0);
    return out;
}

} // namespace

class TestLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        isolateSettings();
        applyTorvikStyle(*qApp);
    }

    // The chosen row is drawn in the palette's selection colour with its text in the selection's text
    // colour, read from the rendered pixels; every row is tall enough for İ, Ö, Ü, Ğ and Ç, Ş.
    void chosenRowStaysReadable_data() {
        QTest::addColumn<QString>("window");
        for (const char* w :
             {"CourseList", "ClassList", "TeacherList", "CoursePicker", "ClassPicker", "TeacherPicker"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void chosenRowStaysReadable() {
        QFETCH(QString, window);
        TestContext t;
        fillSampleSchool(t.factory());
        std::unique_ptr<QDialog> w(windowNamed(window)(t.ctx()));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("recordList"));
        QVERIFY(list && list->topLevelItemCount() > 2);
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(1));
        QApplication::processEvents();

        const QImage image = list->viewport()->grab().toImage();
        const QRect row = list->visualItemRect(list->topLevelItem(1)).intersected(image.rect());
        const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor highlightedText = list->palette().color(QPalette::Active, QPalette::HighlightedText);
        int background = 0, text = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c =
                    image.pixelColor(int(x * image.devicePixelRatio()), int(y * image.devicePixelRatio()));
                // Fusion shades the selection slightly from top to bottom.
                if (near(c, highlight, 24)) ++background;
                if (near(c, highlightedText, 40)) ++text;
            }
        const int area = row.width() * row.height();
        QVERIFY2(background > area / 2,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(background).arg(area)));
        QVERIFY2(text > 15, qPrintable(QStringLiteral("%1 text pixels").arg(text)));
        // A row that is not chosen keeps the plain background.
        const QRect other = list->visualItemRect(list->topLevelItem(2)).intersected(image.rect());
        QVERIFY(!near(image.pixelColor(other.right() - 3, other.center().y()), highlight, 24));

        const QFontMetrics fm(list->font());
        const QRect marks = fm.tightBoundingRect(QStringLiteral("İĞÖÜÇŞ"));
        QVERIFY(row.height() >= marks.height() + 4);
        QVERIFY(row.height() >= reportRowHeight(list->font()));
        saveScreenshot(*w, QStringLiteral("secili-satir-") + window);
    }

    // "Ara:" narrows the list to the rows whose name holds the text anywhere, Turkish letters and case
    // included, in the list's own order, and the count says how many of all are shown; the narrowing
    // survives a refill, and a chosen row it hides is no longer chosen, so "Sil" cannot act on a row
    // out of sight.
    void searchNarrowsTheList_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("courses") << "CourseList"
                                 << "ge" << QStringList{"GEOMETRİ", "GEOMETRİ"};
        QTest::newRow("courses, dotted i") << "CourseList"
                                           << "ingi" << QStringList{"İNGİLİZCE", "İNGİLİZCE"};
        QTest::newRow("courses, inside a name") << "CourseList"
                                                << "bil" << QStringList{"FEN BİLİMLERİ", "SOSYAL BİLGİLER"};
        QTest::newRow("classes") << "ClassList"
                                 << "12" << QStringList{"12-EA", "12-SAY", "12-SÖZ"};
        QTest::newRow("teachers, a surname") << "TeacherList"
                                             << "öz" << QStringList{"HASAN ÖZTÜRK", "MURAT ÖZDEMİR"};
        QTest::newRow("teachers, dotless ı") << "TeacherList"
                                             << "kılıç" << QStringList{"İBRAHİM KILIÇ"};
        QTest::newRow("teachers, no match") << "TeacherList"
                                            << "xyz" << QStringList{};
    }
    void searchNarrowsTheList() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        TestContext t;
        fillSampleSchool(t.factory());
        std::unique_ptr<QDialog> w(windowNamed(window)(t.ctx()));
        w->show();
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("recordList"));
        auto* search = w->findChild<QLineEdit*>(QStringLiteral("AramaEdit"));
        QVERIFY(list && search && search->isVisible());
        // The field shares its row with the count and the transfer buttons without covering them.
        for (QWidget* other : w->findChildren<QWidget*>())
            if (other != search && other->parentWidget() == w.get() && other->isVisible() &&
                other->objectName() != QLatin1String("AramaLabel"))
                QVERIFY2(!other->geometry().intersects(search->geometry()), qPrintable(other->objectName()));
        const int rows = list->topLevelItemCount();
        auto* count = w->findChild<QLabel*>(QStringLiteral("countLabel"));
        QVERIFY(count);
        const QString total = count->text();
        QVERIFY(total.endsWith(QString::number(rows)));
        list->setCurrentItem(list->topLevelItem(rows - 1));
        const bool lastShown = shown.contains(list->topLevelItem(rows - 1)->text(0)) &&
                               list->topLevelItem(rows - 1)->text(0) == shown.value(shown.size() - 1);
        retype(search, typed);
        QCOMPARE(shownCaptions(list), shown);
        QCOMPARE(list->topLevelItemCount(), rows);
        QCOMPARE(count->text(), total.chopped(QString::number(rows).size()) +
                                    QStringLiteral("%1 / %2").arg(shown.size()).arg(rows));
        if (!lastShown) QCOMPARE(selectedData(list), -1);
        // A refill, as after a header click or a change, keeps the narrowing.
        QMetaObject::invokeMethod(w.get(), "show");
        if (auto* courses = qobject_cast<CourseList*>(w.get())) courses->refreshList();
        if (auto* classes = qobject_cast<ClassList*>(w.get())) classes->refreshList();
        if (auto* teachers = qobject_cast<TeacherList*>(w.get())) teachers->refreshList();
        QCOMPARE(shownCaptions(list), shown);
        QVERIFY(count->text().endsWith(QStringLiteral("%1 / %2").arg(shown.size()).arg(rows)));
        search->clear();
        QCOMPARE(list->topLevelItemCount() - int(shownCaptions(list).size()), 0);
        QCOMPARE(count->text(), total);
    }

    // Enter on a row opens "Düzelt" with that row, as a double click does.
    void enterOnARowOpensTheChange_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::newRow("courses") << "CourseList"
                                 << "torvik::CourseEntry";
        QTest::newRow("classes") << "ClassList"
                                 << "torvik::ClassEntry";
        QTest::newRow("teachers") << "TeacherList"
                                  << "torvik::TeacherEntry";
    }
    void enterOnARowOpensTheChange() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        TestContext t;
        fillSampleSchool(t.factory());
        std::unique_ptr<QDialog> w(windowNamed(window)(t.ctx()));
        w->show();
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("recordList"));
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(2));
        const QString caption = list->topLevelItem(2)->text(0);
        QString opened, shownName;
        whenModal<QDialog>([&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("nameEdit"))) shownName = name->text();
            d.reject();
        });
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(opened, entry);
        QCOMPARE(shownName, caption);
    }

    // A new record starts in its first field with its kept text selected, so typing replaces it; the
    // window's "Tamam" (or "Ekle") is the default button.
    void newRecordStartsInTheFirstField() {
        TestContext t;
        CourseEntry course(t.ctx());
        ClassEntry klass(t.ctx());
        TeacherEntry teacher(t.ctx());
        struct Case {
            QDialog* window;
            QLineEdit* first;
            QPushButton* confirm;
            std::function<void()> prepareNew;
        };
        const Case cases[] = {
            {&course, course.controls().nameEdit, course.controls().confirmButton,
             [&] { course.prepareNew(); }},
            {&klass, klass.controls().nameEdit, klass.controls().confirmButton, [&] { klass.prepareNew(0); }},
            {&teacher, teacher.controls().nameEdit, teacher.controls().confirmButton,
             [&] { teacher.prepareNew(); }},
        };
        for (const Case& c : cases) {
            c.first->setText(QStringLiteral("ÖNCEKİ"));
            c.window->findChildren<QLineEdit*>().last()->setFocus(); // the focus elsewhere, as last time
            c.prepareNew();
            c.window->show();
            c.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(c.window));
            QCOMPARE(QApplication::focusWidget(), c.first);
            QCOMPARE(c.first->selectedText(), QStringLiteral("ÖNCEKİ"));
            QVERIFY(c.confirm->isDefault());
            c.window->hide();
        }
    }

    // The one helper that puts list items into a list view: captions, sub-items, data and keys.
    void listItemsReachTheListView() {
        QTreeWidget view;
        setupReportView(&view, {QStringLiteral("Ders"), QStringLiteral("Öğretmen"), QStringLiteral("Saat")});
        const ListItems items{
            {QStringLiteral("MAT"), {QStringLiteral("AHMET"), QStringLiteral("14")}, 7, {7, 9}},
            {QStringLiteral("FİZ"), {QString(), QStringLiteral("2")}, 8, {}}};
        QCOMPARE(fillListView(&view, items), 2);
        QCOMPARE(fillListView(&view, items), 2); // refilling replaces, never appends
        QCOMPARE(view.topLevelItemCount(), 2);
        QCOMPARE(view.topLevelItem(0)->text(2), QStringLiteral("14"));
        QCOMPARE(itemData(view.topLevelItem(1)), 8);
        QCOMPARE(itemKeys(view.topLevelItem(0)), (QVector<int>{7, 9}));
        QCOMPARE(selectedData(&view), -1);
        view.setCurrentItem(view.topLevelItem(1));
        QCOMPARE(selectedData(&view), 8);
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
