// Constraint relation lists: loading when the factory is created, add, find, delete and store.
#include "RecordFixture.h"

using namespace torvik;
using namespace torvik::test;

class TestRelations : public QObject {
    Q_OBJECT

    static void insertPair(Database& db, int key, int first, int second, int kind) {
        db.exec(
            QStringLiteral(
                "INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (\"INDEX\", DERS_ID_1, DERS_ID_2, KISITLAMA_TIPI) "
                "VALUES (%1, %2, %3, %4)")
                .arg(key)
                .arg(first)
                .arg(second)
                .arg(kind));
    }

private Q_SLOTS:
    void initTestCase() { isolateSettings(); }

    void pairListLoadsKindsOneToThreeInTableOrder() {
        TestContext t;
        insertPair(t.db(), 7, 10, 11, 3);
        insertPair(t.db(), 2, 10, 12, 1);
        insertPair(t.db(), 5, 12, 11, 4);
        insertPair(t.db(), 9, 13, 10, 2);
        SchoolTables factory(&t.db());
        const auto& pairs = factory.coursePairs();
        QCOMPARE(pairs.count(), 3);
        QCOMPARE(pairs.relation(0)->key(), 2);
        QVERIFY(dynamic_cast<DifferentDayRelation*>(pairs.relation(0)));
        QVERIFY(dynamic_cast<NotConsecutiveRelation*>(pairs.relation(1)));
        QVERIFY(dynamic_cast<ConsecutiveRelation*>(pairs.relation(2)));
        QCOMPARE(pairs.relation(2)->firstCourse(), 13);
        QCOMPARE(pairs.relation(2)->secondCourse(), 10);
        QCOMPARE(pairs.relation(1)->owner(), &factory.coursePairs());
        // The unknown kind keeps its row but has no object.
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")), 4);
    }

    void findPairInEitherOrderOfItsKind() {
        TestContext t;
        insertPair(t.db(), 1, 20, 30, 3);
        insertPair(t.db(), 2, 20, 30, 2);
        SchoolTables factory(&t.db());
        auto& pairs = factory.coursePairs();
        QCOMPARE(pairs.findPairConstraint(2, 30, 20)->key(), 2);
        QCOMPARE(pairs.findPairConstraint(3, 30, 20)->key(), 1);
        QCOMPARE(pairs.findPairConstraint(1, 20, 30), nullptr);
        QCOMPARE(pairs.findPairConstraint(2, 20, 40), nullptr);
    }

    void addDeleteAndStorePairs() {
        TestContext t;
        auto& pairs = t.factory().coursePairs();
        CoursePairRelation* a = pairs.addPairConstraint(4, 5, 2);
        CoursePairRelation* b = pairs.addPairConstraint(6, 7, 1);
        QCOMPARE(a->kind(), 2);
        QCOMPARE(b->key(), a->key() + 1);
        QCOMPARE(pairs.relationByKey(b->key()), b);
        // An unknown kind would leave a row no screen could show or delete.
        QCOMPARE(pairs.addPairConstraint(6, 7, 4), nullptr);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")), 2);

        const int aKey = a->key();
        pairs.deleteConstraint(a);
        QCOMPARE(pairs.count(), 1);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA"),
                       QStringLiteral("\"INDEX\" = %1").arg(aKey)),
                 0);
        pairs.deleteConstraint(nullptr);
        QCOMPARE(pairs.count(), 1);

        // store writes the relation's values over a row changed behind its back.
        t.db().exec(
            QStringLiteral("UPDATE TABLO_DERS_VS_DERS_KISITLAMA SET DERS_ID_1 = 99, KISITLAMA_TIPI = 3"));
        b->store();
        QCOMPARE(
            t.db()
                .scalar(QStringLiteral("SELECT DERS_ID_1 || '/' || DERS_ID_2 || '/' || KISITLAMA_TIPI FROM "
                                       "TABLO_DERS_VS_DERS_KISITLAMA"))
                .toString(),
            QStringLiteral("6/7/1"));
    }

    void courseHourRelations() {
        TestContext t;
        auto& hours = t.factory().courseHours();
        CourseHourRelation* first = hours.addCourseHourConstraint(3, 2, 3, 5);
        CourseHourRelation* second = hours.addCourseHourConstraint(3, 8, 20, 20);
        hours.addCourseHourConstraint(4, 8, 0, 0);
        QCOMPARE(hours.findCourseHourConstraint(3), first);
        QCOMPARE(hours.findCourseHourConstraint(9), nullptr);

        const int key = second->key();
        second->setDay(6);
        second->setFirstHour(1);
        second->setLastHour(4);
        second->store();
        QCOMPARE(
            t.db()
                .scalar(
                    QStringLiteral(
                        "SELECT DERS_ID || '/' || KISITLAMA_GUNU || '/' || KISITLAMA_SAATI_BASLANGIC || "
                        "'/' || KISITLAMA_SAATI_BITIS FROM TABLO_DERS_SAATI_KISITLAMA WHERE \"INDEX\" = %1")
                        .arg(key))
                .toString(),
            QStringLiteral("3/6/1/4"));

        // A fresh factory sees the stored values, in table order.
        SchoolTables reloaded(&t.db());
        QCOMPARE(reloaded.courseHours().count(), 3);
        QCOMPARE(reloaded.courseHours().relation(1)->day(), 6);
        QCOMPARE(reloaded.courseHours().relation(2)->firstHour(), 0);

        hours.deleteConstraint(first);
        QCOMPARE(hours.count(), 2);
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")), 2);

        // A relation whose row has gone writes nothing.
        t.db().exec(QStringLiteral("DELETE FROM TABLO_DERS_SAATI_KISITLAMA WHERE \"INDEX\" = %1").arg(key));
        second->store();
        QCOMPARE(count(t.db(), QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")), 1);
    }
};

QTEST_MAIN(TestRelations)
#include "tst_relations.moc"
