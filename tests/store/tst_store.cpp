// Store foundation: keys, cursor walks, lookups, in-memory filters, transactions, encryption and
// the refusal of files that cannot be used.
#include "Schema.h"
#include "SchoolDatabase.h"
#include "Settings.h"
#include "TestContext.h"
#include "TurkishText.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using namespace torvik;
using torvik::test::TestContext;

class TestStore : public QObject {
    Q_OBJECT

    static void addTeacher(TeacherTable& op, int key, const QString& name) {
        op.thirdQuery.execute(
            QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU) VALUES (%1, ?, ?)").arg(key),
            {name, name.left(3)});
    }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { torvik::test::isolateSettings(); }

    void nextFreeKeyFollowsLargestKey() {
        TestContext t;
        auto& op = t.factory().teachers();
        QCOMPARE(op.nextFreeKey(), 1);
        QCOMPARE(op.smallestKey(), 0);
        for (int k : {1, 2, 7}) addTeacher(op, k, QStringLiteral("T%1").arg(k));
        QCOMPARE(op.nextFreeKey(), 8);
        op.deleteByKey(7);
        QCOMPARE(op.nextFreeKey(), 3);
        QCOMPARE(op.smallestKey(), 1);
    }

    void keyAfterAndBefore_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("before");
        QTest::newRow("first") << 1 << 4 << 1;
        QTest::newRow("middle") << 4 << 9 << 1;
        QTest::newRow("last") << 9 << 9 << 4;
        QTest::newRow("missing") << 5 << -1 << -1;
    }
    void keyAfterAndBefore() {
        QFETCH(int, key);
        QFETCH(int, after);
        QFETCH(int, before);
        TestContext t;
        auto& op = t.factory().teachers();
        for (int k : {9, 1, 4}) addTeacher(op, k, QStringLiteral("T%1").arg(k));
        QCOMPARE(op.keyAfter(key), after);
        QCOMPARE(op.keyBefore(key), before);
    }

    void lookupsOnOpenResultAndByStatement() {
        TestContext t;
        auto& courses = t.factory().courses();
        courses.thirdQuery.execute(
            QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS) "
                           "VALUES (3, ?, ?, 4)"),
            {QStringLiteral("MATEMATİK"), QStringLiteral("MAT")});
        courses.selectAll();
        QCOMPARE(courses.courseName(3, true), QStringLiteral("MATEMATİK"));
        QCOMPARE(courses.courseWeeklyHours(3, true), 4);
        QCOMPARE(courses.courseName(99, true), QString());
        QCOMPARE(courses.courseWeeklyHours(99, true), 0);
        QCOMPARE(courses.courseShortName(3, false), QStringLiteral("MAT"));
        QCOMPARE(courses.courseShortName(99, false), QString());
        QCOMPARE(t.factory().classes().className(1, false), QString());
        QCOMPARE(t.factory().teachers().teacherName(1, false), QString());
    }

    // Typed text is matched as plain characters: quotes, % and _ never reach SQL.
    void typedFiltersArePlainText() {
        TestContext t;
        auto& op = t.factory().teachers();
        const QStringList names{QStringLiteral("O'NEIL AHMET"), QStringLiteral("ONUR ŞEN"),
                                QStringLiteral("%_X"), QStringLiteral("İSMAİL IŞIK"),
                                QStringLiteral("O'NEIL ZEKİ")};
        for (int i = 0; i < names.size(); ++i) addTeacher(op, i + 1, names[i]);
        op.selectAll();
        auto count = [&](const RowFilter& f) {
            TableOperator::filterResult(op.firstQuery, f);
            return op.firstQuery.recordCount();
        };
        QCOMPARE(count(RowFilter::beginsWith("ADI", QStringLiteral("O'NEIL"))), 2);
        QCOMPARE(count(RowFilter::beginsWith("ADI", QStringLiteral("%"))), 1);
        QCOMPARE(count(RowFilter::beginsWith("ADI", QStringLiteral("_"))), 0);
        QCOMPARE(count(RowFilter::beginsWith("ADI", QStringLiteral("isma"))), 1); // Turkish case rules
        QCOMPARE(count(RowFilter::beginsWith("ADI", QStringLiteral("O"))
                           .andBeginsWith("KODU", QStringLiteral("ON"))),
                 1);
        QCOMPARE(count(RowFilter::beginsWith("ADI", QString())), names.size());
        QCOMPARE(count(RowFilter::equals("INDEX", 4)), 1);
        QCOMPARE(op.firstQuery.asText("ADI"), names[3]);
    }

    void cursorWalksBothWays() {
        TestContext t;
        auto& op = t.factory().teachers();
        op.selectAll();
        QVERIFY(op.firstQuery.eof() && op.firstQuery.bof());
        for (int k : {1, 2, 3}) addTeacher(op, k, QStringLiteral("T%1").arg(k));
        op.selectAll();
        QStringList seen;
        for (op.firstQuery.last(); !op.firstQuery.bof(); op.firstQuery.prior())
            seen << op.firstQuery.asText("ADI");
        QCOMPARE(seen, (QStringList{"T3", "T2", "T1"}));
    }

    void appendAndEditWriteThroughBoundValues() {
        TestContext t;
        auto& q = t.factory().courses().thirdQuery;
        q.open(QStringLiteral("SELECT * FROM TABLO_DERS"));
        q.append();
        q.setValue("INDEX", 1);
        q.setValue("DERS_ADI", QStringLiteral("TÜRKÇE'; DROP TABLE TABLO_DERS; --"));
        q.setValue("HDS", 2);
        q.post();
        q.open(QStringLiteral("SELECT * FROM TABLO_DERS WHERE \"INDEX\" = 1"));
        q.edit();
        q.setValue("HDS", 5);
        q.post();
        auto rs = t.db().select(QStringLiteral("SELECT DERS_ADI, HDS FROM TABLO_DERS"));
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toString(), QStringLiteral("TÜRKÇE'; DROP TABLE TABLO_DERS; --"));
        QCOMPARE(rs.rows[0][1].toInt(), 5);
    }

    // One prepared statement written row by row: each run takes its own values, a wrong number of values
    // and a row the table refuses throw without writing, and the statement goes on working after either.
    void preparedStatementRunsWithEachRowsValues() {
        TestContext t;
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 Statement(t.db(), QStringLiteral("UPDATE NO_SUCH_TABLE SET A = ?")));
        Statement insert(
            t.db(), QStringLiteral("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, HDS) VALUES (?, ?, ?)"));
        insert.exec({1, QStringLiteral("TÜRKÇE"), 2});
        insert.exec({2, QVariant(), 3});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, insert.exec({3, QStringLiteral("FİZİK")}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, insert.exec({1, QStringLiteral("KİMYA"), 4}));
        insert.exec({4, QStringLiteral("MATEMATİK"), 5});
        const auto rs =
            t.db().select(QStringLiteral("SELECT \"INDEX\", DERS_ADI, HDS FROM TABLO_DERS ORDER BY 1"));
        QCOMPARE(rs.rows.size(), 3);
        QCOMPARE(rs.rows[0], (QVector<QVariant>{1, QStringLiteral("TÜRKÇE"), 2}));
        QCOMPARE(rs.rows[1][0].toInt(), 2);
        QVERIFY(rs.rows[1][1].isNull());
        QCOMPARE(rs.rows[1][2].toInt(), 3);
        QCOMPARE(rs.rows[2], (QVector<QVariant>{4, QStringLiteral("MATEMATİK"), 5}));
    }

    void transactionRollsBackWhenLeftByException() {
        TestContext t;
        try {
            Transaction tx(t.db());
            t.db().exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (1, 'A')"));
            t.db().exec(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
            tx.commit();
            QFAIL("the second statement must fail");
        } catch (const DatabaseError&) {
        }
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_SINIF")).toInt(), 0);
    }

    void turkishCollationAndUpperCase() {
        TestContext t;
        QCOMPARE(trUpper(QStringLiteral("istanbul ılık")), QStringLiteral("İSTANBUL ILIK"));
        QCOMPARE(
            t.db().scalar(QStringLiteral("SELECT tr_upper(?)"), {QStringLiteral("çiğdem ışık")}).toString(),
            QStringLiteral("ÇİĞDEM IŞIK"));
        const QStringList names{"Zeynep", "Şule", "Ceren", "İsmail", "Çağlar",
                                "Işık",   "Ümit", "Selin", "Uğur"};
        for (int i = 0; i < names.size(); ++i)
            t.db().exec(
                QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (%1, ?)").arg(i + 1),
                {names[i]});
        QStringList sorted;
        for (const auto& row :
             t.db()
                 .select(QStringLiteral("SELECT SINIF_ADI FROM TABLO_SINIF ORDER BY SINIF_ADI COLLATE TR"))
                 .rows)
            sorted << row[0].toString();
        QCOMPARE(sorted, (QStringList{"Ceren", "Çağlar", "Işık", "İsmail", "Selin", "Şule", "Uğur", "Ümit",
                                      "Zeynep"}));
    }

    void newDatabaseIsEncryptedAndComplete() {
        TestContext t;
        const QString path = t.databasePath();
        const QStringList tables = t.db().tableNames();
        for (const QString& name : schema::coreTables() + schema::reportTables() + schema::lookupTables())
            QVERIFY2(tables.contains(name), qPrintable(name));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM TABLO_GUN")).toInt(), 7);
        QCOMPARE(
            t.db().scalar(QStringLiteral("SELECT GUN_ADI FROM TABLO_GUN WHERE \"INDEX\" = 3")).toString(),
            QStringLiteral("Çarşamba"));
        QCOMPARE(t.db()
                     .scalar(QStringLiteral("SELECT UNVAN_ADI FROM TABLO_OGRETMEN_UNVAN WHERE \"INDEX\" = 3"))
                     .toString(),
                 QStringLiteral("Müdür Baş Yardımcısı"));
        t.ctx().close();
        QVERIFY(!fileBytes(path).startsWith("SQLite format 3"));

        // An independent client must open the file with the default key and see every column.
        const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (cli.isEmpty()) QSKIP("sqlcipher command-line tool not installed");
        QProcess p;
        p.start(cli, {path});
        p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA table_info(TABLO_ATAMA);\n")
                    .arg(PasswordStore::defaultPassword())
                    .toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* col :
             {"INDEX", "SOD_ID", "HAFTA_NO", "SURE", "GUN_ID", "SAAT_ID", "YERLESTIMI", "CAKILDIMI"})
            QVERIFY2(out.contains(QLatin1String(col)), col);
    }

    void unusableFilesAreRefusedAndLeftUntouched_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("wrong password") << QByteArray("password");
        QTest::newRow("garbage file") << QByteArray("garbage");
        QTest::newRow("core table missing") << QByteArray("table");
        QTest::newRow("missing file") << QByteArray("missing");
    }
    void unusableFilesAreRefusedAndLeftUntouched() {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Okul Programı ş/peryod.db");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            Database db;
            if (kind == "garbage") {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray(5000, 'x'));
            } else if (kind != "missing") {
                QVERIFY(createSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
                if (kind == "table") db.exec(QStringLiteral("DROP TABLE TABLO_SOD"));
            }
        }
        const QByteArray before = fileBytes(path);
        const QStringList filesBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        Database db;
        const QString key = kind == "password" ? QStringLiteral("yanlis") : PasswordStore::defaultPassword();
        const OpenResult r = openSchoolDatabase(db, path, key);
        QVERIFY(!r.ok());
        QVERIFY(!db.isOpen());
        QVERIFY2(r.message.contains(path), qPrintable(r.message));
        if (kind == "table") QVERIFY(r.message.contains(QLatin1String("TABLO_SOD")));
        if (kind == "password" || kind == "garbage") QCOMPARE(r.status, OpenStatus::WrongKeyOrNotDatabase);
        if (kind == "missing") QCOMPARE(r.status, OpenStatus::Missing);
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), filesBefore);
    }

    void rekeyChangesThePassphrase() {
        TestContext t;
        const QString path = t.databasePath();
        t.db().exec(QStringLiteral("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (1, 'A')"));
        t.db().rekey(QStringLiteral("yeni şifre'"));
        t.ctx().close();
        Database db;
        QVERIFY(!openSchoolDatabase(db, path, PasswordStore::defaultPassword()).ok());
        QVERIFY(openSchoolDatabase(db, path, QStringLiteral("yeni şifre'")).ok());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM TABLO_SINIF")).toInt(), 1);
    }

    // A changed passphrase belongs to its file: another file, and so every backup, keeps its own.
    void changedPasswordIsKeptPerFileAndOwnerOnly() {
        const QString a = QStringLiteral("/okul/a/peryod.db"), b = QStringLiteral("/okul/b/peryod.db");
        QCOMPARE(PasswordStore::read(a), PasswordStore::defaultPassword());
        QString error;
        QVERIFY(PasswordStore::write(a, QStringLiteral("Gizli-123"), &error));
        QCOMPARE(PasswordStore::read(a), QStringLiteral("Gizli-123"));
        QCOMPARE(PasswordStore::read(b), PasswordStore::defaultPassword());
        QSettings plain(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
        for (const QString& k : plain.allKeys())
            QVERIFY(plain.value(k).toString() != QLatin1String("Gizli-123"));
        const QString secret =
            QFileInfo(plain.fileName()).absolutePath() + QStringLiteral("/Q7731-sifre.conf");
        QCOMPARE(QFile::permissions(secret) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        PasswordStore::reset(a);
        QCOMPARE(PasswordStore::read(a), PasswordStore::defaultPassword());
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
