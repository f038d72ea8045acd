// A small school written straight into a fresh database, a dump of every table for exact comparison,
// and prompts that also record where file dialogs start and may move the working directory.
#pragma once
#include "AppContext.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "WindowTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace torvik::test {

// Records the dialogs' starting folder, filter and suffix; like a native dialog it may leave the process
// in another working directory.
class DialogPrompts : public ScriptedPrompts {
public:
    QString directory, filter, suffix;
    QString wanderTo;

    QString openFile(QWidget* p, const QString& caption, const QString& dir, const QString& f) override {
        directory = dir;
        filter = f;
        if (!wanderTo.isEmpty()) QDir::setCurrent(wanderTo);
        return ScriptedPrompts::openFile(p, caption, dir, f);
    }
    QString saveFile(QWidget* p, const QString& caption, const QString& dir, const QString& f,
                     const QString& s) override {
        directory = dir;
        filter = f;
        suffix = s;
        if (!wanderTo.isEmpty()) QDir::setCurrent(wanderTo);
        return ScriptedPrompts::saveFile(p, caption, dir, f, s);
    }
    QStringList textsOf(const QString& kind) const {
        QStringList t;
        for (const auto& s : shown)
            if (s.kind == kind) t << s.text;
        return t;
    }
};

// A school database in <temp>/data/peryod.db, opened in a context of its own.
class School {
public:
    School() : ctx_(prompts_) {
        const OpenResult r = ctx_.create(databasePath(), PasswordStore::defaultPassword());
        if (!r.ok()) qFatal("school database: %s", qPrintable(r.message));
    }
    AppContext& ctx() { return ctx_; }
    DialogPrompts& prompts() { return prompts_; }
    Database& db() { return ctx_.db(); }
    QString dir() const { return dir_.path(); }
    QString dataDir() const { return dir_.path() + QStringLiteral("/data"); }
    QString databasePath() const { return dataDir() + QStringLiteral("/peryod.db"); }

private:
    QTemporaryDir dir_;
    DialogPrompts prompts_;
    AppContext ctx_;
};

// One row in each core table and more, with Turkish texts, so a lost or altered value shows.
inline void fillSchool(Database& db) {
    Transaction t(db);
    db.exec(QStringLiteral(
                "INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, HDS, DAGILIM_1, DAGILIM_2, "
                "BOLUNEBILIR) VALUES (1, ?, 'MAT', 4, 2, 2, 1), (2, ?, 'TÜR', 3, 3, 0, 0)"),
            {QStringLiteral("MATEMATİK"), QStringLiteral("TÜRKÇE")});
    db.exec(QStringLiteral(
                "INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID) VALUES (1, ?, 3, 2)"),
            {QStringLiteral("12-Ş")});
    for (int week = 0; week < 6; ++week)
        db.exec(
            QStringLiteral("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (SINIF_ID, HAFTA_NO, PAZARTESI_GIRIS, "
                           "PAZARTESI_CIKIS, CUMARTESI_GIRIS, CUMARTESI_CIKIS) VALUES (1, %1, 1, 6, 2, 8)")
                .arg(week));
    db.exec(QStringLiteral("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, KAPALI_SAAT_TABLOSU_1) "
                           "VALUES (1, ?, 'AÇ', ?, ?)"),
            {QStringLiteral("AYŞE ÇELİK"), QStringLiteral("MATEMATİK"),
             QString(QStringLiteral("0") + QString(111, QLatin1Char('1')))});
    db.exec(QStringLiteral("INSERT INTO TABLO_SOD (\"INDEX\", SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO) VALUES (1, 1, 1, 1, 0), (2, 1, -1, 2, 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO TABLO_ATAMA VALUES (1, 1, 0, 2, 1, 2, 1, 1), (2, 1, 0, 2, -1, -1, 0, 0)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_SAAT VALUES (1, '08:30', 1), (17, '09:10', 1)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA VALUES (1, 1, 2, 1)"));
    db.exec(QStringLiteral("INSERT INTO TABLO_DERS_SAATI_KISITLAMA VALUES (1, 2, 8, 0, 0)"));
    db.exec(QStringLiteral("INSERT INTO OGRETMEN_CARSAF VALUES (1, 1, ?, ?, 2)"),
            {QStringLiteral("MATEMATİK"), QStringLiteral("12-Ş")});
    t.commit();
}

// Every table with its definition and its rows, values tagged with their storage type.
inline QStringList dumpTables(Database& db) {
    QStringList out;
    const ResultSet tables =
        db.select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const auto& t : tables.rows) {
        out << QStringLiteral("%1: %2").arg(t[0].toString(), t[1].toString());
        const ResultSet rows =
            db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t[0].toString()));
        for (const auto& row : rows.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
            out << QStringLiteral("  ") + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

inline int rowCount(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

} // namespace torvik::test
