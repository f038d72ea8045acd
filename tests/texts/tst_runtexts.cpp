// Every text the run window and the command-line tool make of what the engine reports, word for word:
// the end of a run, its stages, the candidate texts, the strategy codes, the elapsed time, the refusals of
// the start checks and of the week loader.
#include "LoadTexts.h"
#include "RunTexts.h"

#include <QTest>

#include <memory>

using namespace torvik;

namespace {

void row(const char* name, const std::string& got, const char* expected) {
    QTest::newRow(name) << QString::fromStdString(got) << QString::fromUtf8(expected);
}

LoadCheck refused(LoadBound bound, std::int64_t limit, std::int64_t found, int assignmentId = 0) {
    LoadCheck c;
    c.ok = false;
    c.bound = bound;
    c.limit = limit;
    c.found = found;
    c.assignmentId = assignmentId;
    return c;
}

} // namespace

class TestRunTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runTexts_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        row("completed", runResultText(false), "ATAMA SONUCLANDI");
        row("stopped", runResultText(true), "ATAMA DURDURULDU");
        row("end, all placed", runEndMessage(false, 0), "ATAMA SONUCLANDI");
        row("end, lessons left", runEndMessage(false, 5), "ATAMA SONUCLANDI\n5 ders yerleştirilemedi.");
        row("end, stopped with lessons left", runEndMessage(true, 5), "ATAMA DURDURULDU");
        row("level", stageText({StageKind::Level, 3, 0}), "Düzey: 3");
        row("completion", stageText({StageKind::Completion, 4, 2}), "Tamamlama: 2 ders kaldı");
        row("exact search", stageText({StageKind::ExactSearch, 4, 2}), "Tam çözüm aranıyor");
        row("exact solution", stageText({StageKind::ExactSolution, 4, 0}), "Tam çözüm: 0 ders kaldı");
        row("impossible", stageText({StageKind::Impossible, 4, 1}), "Bu hafta bu kurallarla tamamlanamaz");
        row("gap stage", stageText({StageKind::GapReduction, 4, 0}), "Karnıyarık azaltılıyor");
        row("candidate count", candidateCountText(1, 40), "1 nolu elemanın 40 potansiyeli var.");
        row("candidate index", candidateIndexText(3), "3 nolu potansiyeline yerlestiriliyor.");
        row("strategy e3", strategyCode(Strategy::ExchangeWithTeacher), "e3");
        row("strategy e2", strategyCode(Strategy::ExchangeWithClass), "e2");
        row("strategy e7", strategyCode(Strategy::DisplaceClassLesson), "e7");
        row("strategy e8", strategyCode(Strategy::FreeClassHours), "e8");
        row("strategy e9", strategyCode(Strategy::MakeRoomForLongLesson), "e9");
        row("no time", elapsedText(0), "00:00:00");
        row("seconds", elapsedText(15), "00:00:15");
        row("minutes", elapsedText(187), "00:03:07");
        row("hours", elapsedText(43139), "11:58:59");
        row("last second of a day", elapsedText(86399), "23:59:59");
        row("pinned lessons", pinnedRestrictedHint(3),
            "3 kısıtlı ders sabit; çözülemiyorsa 'Çak Aç' ile açın");
        row("caption", kRunWindowCaption, " Atama Yapılıyor... Esc tuşu ile atamayı durdurabilirsiniz.");
    }
    void runTexts() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void startRefusals_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        auto m = std::make_unique<Model>();
        m->classes[1].name = "9A";
        m->classes[2].name = "10-Ş";
        StartCheck check;
        row("passed", startRefusalText(*m, check), "");
        check.refusal = StartRefusal::ClassHours;
        check.classes = {{2, 7, 6}};
        row("one class", startRefusalText(*m, check),
            "Lütfen '10-Ş' Sinifinin aldiğı dersleri kontrol edin.\n10-Ş: okulda 7 saat, dersleri 6 saat");
        check.classes = {{1, 30, 28}, {2, 10, 0}};
        row("two classes: the first named, both with their figures", startRefusalText(*m, check),
            "Lütfen '9A' Sinifinin aldiğı dersleri kontrol edin.\n9A: okulda 30 saat, dersleri 28 saat\n"
            "10-Ş: okulda 10 saat, dersleri 0 saat");
        check = {};
        check.refusal = StartRefusal::NoTeacher;
        row("no teacher", startRefusalText(*m, check), "Öğretmeni tanımlanmamış ders var.");
        check = {};
        check.refusal = StartRefusal::TooManyBlocks;
        check.blockCount = 5040;
        check.blockLimit = 5000;
        row("too many blocks", startRefusalText(*m, check),
            "Eleman sayısı otomatik atama sınırını aşıyor: en fazla 5000 eleman atanabilir, bulunan 5040.");
    }
    void startRefusals() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void loadRefusals_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        row("accepted", loadRefusalText({}), "");
        row("week", loadRefusalText(refused(LoadBound::Week, 5, 6)),
            "Hafta numarası 0 ile 5 arasında olmalıdır, bulunan 6.");
        row("teachers", loadRefusalText(refused(LoadBound::Teachers, 500, 501)),
            "Öğretmen sayısı sınırı aşıyor: en fazla 500 öğretmen yüklenebilir, bulunan 501.");
        row("classes", loadRefusalText(refused(LoadBound::Classes, 500, 501)),
            "Sınıf sayısı sınırı aşıyor: en fazla 500 sınıf yüklenebilir, bulunan 501.");
        row("courses", loadRefusalText(refused(LoadBound::Courses, 500, 501)),
            "Ders sayısı sınırı aşıyor: en fazla 500 ders yüklenebilir, bulunan 501.");
        row("assignments", loadRefusalText(refused(LoadBound::Assignments, 10000, 10001)),
            "Sınıf-öğretmen-ders kaydı sayısı sınırı aşıyor: en fazla 10000 kayıt yüklenebilir, bulunan "
            "10001.");
        row("elements", loadRefusalText(refused(LoadBound::Blocks, 10000, 10001)),
            "Eleman sayısı sınırı aşıyor: en fazla 10000 eleman yüklenebilir, bulunan 10001.");
        row("lesson hours", loadRefusalText(refused(LoadBound::LessonHours, 100, 101)),
            "Ders saati kaydı sayısı sınırı aşıyor: en fazla 100 kayıt yüklenebilir, bulunan 101.");
        row("different-day pairs", loadRefusalText(refused(LoadBound::DifferentDayPairs, 200, 201)),
            "Farklı gün kısıtlaması sayısı sınırı aşıyor: en fazla 200 ders çifti yüklenebilir, bulunan "
            "201.");
        row("consecutive pairs", loadRefusalText(refused(LoadBound::ConsecutivePairs, 200, 201)),
            "Ardışık ders kısıtlaması sayısı sınırı aşıyor: en fazla 200 ders çifti yüklenebilir, bulunan "
            "201.");
        row("not-consecutive pairs", loadRefusalText(refused(LoadBound::NotConsecutivePairs, 200, 201)),
            "Ardışık olmayan ders kısıtlaması sayısı sınırı aşıyor: en fazla 200 ders çifti yüklenebilir, "
            "bulunan 201.");
        row("elements of one assignment", loadRefusalText(refused(LoadBound::BlocksOfAssignment, 25, 26, 7)),
            "Sınıf-öğretmen-ders kaydı 7 için eleman sayısı sınırı aşıyor: en fazla 25 eleman yüklenebilir, "
            "bulunan 26.");
    }
    void loadRefusals() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }
};

QTEST_APPLESS_MAIN(TestRunTexts)
#include "tst_runtexts.moc"
