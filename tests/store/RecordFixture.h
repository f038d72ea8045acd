// Small schools built through the record operations for the record tests, and readers of the
// raw rows the tests compare against.
#pragma once
#include "TestContext.h"

#include <QTest>

namespace torvik::test {

inline int addCourse(SchoolTables& f, const QString& shortName, int hours, qint64 typedDistribution,
                     bool split = false, bool joined = false, const QString& name = {}) {
    CourseRecord r;
    r.name = name.isEmpty() ? shortName + QStringLiteral(" DERSİ") : name;
    r.shortName = shortName;
    r.weeklyHours = hours;
    r.distribution = CourseTable::distributionFromNumber(typedDistribution);
    r.mayBeSplit = split;
    r.mayBeJoined = joined;
    RowKey key = -1;
    f.courses().addCourse(r, &key);
    return key;
}

inline int addTeacher(SchoolTables& f, const QString& name, const QString& code,
                      const QString& subject = QStringLiteral("MATEMATİK")) {
    TeacherRecord r;
    r.name = name;
    r.code = code;
    r.subject = subject;
    RowKey key = -1;
    f.teachers().addTeacher(r, &key);
    return key;
}

// A class present on Monday from 1 to 8 in the given week; returns the class key.
inline int addClass(SchoolTables& f, const QString& name, int week = 0, int entry = 1, int exit = 8) {
    AttendanceRecord r;
    r.schoolClass.name = name;
    r.schoolClass.level = 1;
    r.schoolClass.field = 2;
    r.schoolClass.type = 0;
    r.week = week;
    r.setDay(1, entry, exit);
    if (!f.attendance().addClassWithWeeks(r)) qFatal("class %s not added", qPrintable(name));
    return r.schoolClass.index;
}

inline int addAssignment(SchoolTables& f, int classes, int teachers, int courses, int week = 0) {
    AssignmentRecord r;
    r.classes = classes;
    r.teachers = teachers;
    r.courses = courses;
    r.week = week;
    f.assignments().addAssignment(r);
    return r.index;
}

inline int count(Database& db, const QString& table, const QString& where = {}) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table) +
                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}

// The lengths of a row's placement blocks in key order, each with the fresh-row values checked.
inline QList<int> blockLengths(Database& db, int assignmentKey) {
    QList<int> lengths;
    const ResultSet rs =
        db.select(QStringLiteral("SELECT SURE, GUN_ID, SAAT_ID, YERLESTIMI, HAFTA_NO FROM TABLO_ATAMA "
                                 "WHERE SOD_ID = %1 ORDER BY \"INDEX\"")
                      .arg(assignmentKey));
    for (const auto& row : rs.rows) {
        if (row[1].toInt() != -1 || row[2].toInt() != -1 || row[3].toInt() != 0) lengths << -1; // not fresh
        lengths << row[0].toInt();
    }
    return lengths;
}

// Every row of every core table as text, to prove that a failed write left the file as it was.
inline QString dumpCoreTables(Database& db) {
    QString out;
    for (const char* table :
         {"TABLO_DERS", "TABLO_SINIF", "TABLO_SINIF_GIRIS_CIKIS", "TABLO_OGRETMEN", "TABLO_SOD",
          "TABLO_ATAMA", "TABLO_SAAT", "TABLO_DERS_VS_DERS_KISITLAMA", "TABLO_DERS_SAATI_KISITLAMA"}) {
        out += QLatin1String(table) + QStringLiteral(":\n");
        for (const auto& row :
             db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"INDEX\"").arg(QLatin1String(table)))
                 .rows) {
            QStringList cells;
            for (const QVariant& v : row) cells << v.toString();
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

inline QStringList captions(const ListItems& items) {
    QStringList c;
    for (const auto& i : items) c << i.caption;
    return c;
}

} // namespace torvik::test
