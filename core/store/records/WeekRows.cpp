// The week's reads and writes. Each table is read once (joins stand in for per-row look-ups); the writer
// updates row by row inside one transaction, after checking that no one changed the rows meanwhile.
#include "WeekRows.h"

#include "Database.h"
#include "Records.h"

#include <QCryptographicHash>

#include <algorithm>
#include <map>

namespace torvik {

namespace {

// Loads what is needed to work on one week's timetable into plain structures and later writes the
// changed placements and closed hours back. readWeekRows goes table by table, finding columns by
// name where it selects whole rows and by position where it lists them. The optional stamp is a
// hash of the rows storeWeek can change; handed back to storeWeek, it shows whether they still are
// as they were read. A column looked up here must exist, otherwise the read ends with a
// DatabaseError, whereas addedColumn lets the caller fall back to a default.
int column(const ResultSet& rs, const QString& name) {
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    throw DatabaseError(-1, QStringLiteral("Sütun bulunamadı: %1").arg(name));
}

int column(const ResultSet& rs, const char* name) {
    return column(rs, QLatin1String(name));
}

// A column later versions added: -1 in a file opened read-only before it was added.
int addedColumn(const ResultSet& rs, const char* name) {
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int valueOr(const QVector<QVariant>& row, int column, int fallback) {
    return column < 0 ? fallback : row[column].toInt();
}

// A NULL becomes 0, so a key of 0 in the loaded rows can mean that none was stored.
RowKey key(const QVariant& v) {
    return v.toLongLong();
}

// Reads inside one read transaction unless the caller has one open; ends it whatever way the scope is left.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db) : db_(db) {
        // SQL transactions opened with BEGIN do not nest, so one the caller has open is used and
        // left open. When this object opened it, rollback is enough to end it, as nothing was
        // written.
        if (!db_.inTransaction()) {
            db_.exec(QStringLiteral("BEGIN"));
            owner_ = true;
        }
    }
    ~ReadTransaction() {
        if (owner_) db_.rollback();
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool owner_ = false;
};

} // namespace

QByteArray weekStamp(Database& db, int week) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    auto add = [&hash](const ResultSet& rs) {
        for (const auto& row : rs.rows) {
            for (const QVariant& v : row) {
                // NULL gets a marker of its own, so it differs from an empty text. The zero byte
                // after each value keeps neighbours apart: without it "1" and "23" would hash like
                // "12" and "3". Row and result ends are marked as well.
                hash.addData(v.isNull() ? QByteArrayView("\x01null") : QByteArrayView(v.toString().toUtf8()));
                hash.addData(QByteArrayView("\x00", 1));
            }
            hash.addData(QByteArrayView("\n"));
        }
        hash.addData(QByteArrayView("\x02"));
    };
    add(db.select(QStringLiteral("SELECT \"INDEX\", GUN_ID, SAAT_ID, YERLESTIMI, CAKILDIMI FROM TABLO_ATAMA "
                                 "WHERE HAFTA_NO = %1 ORDER BY \"INDEX\"")
                      .arg(week)));
    // The closed hours of all six weeks go in, not just those of the given week, because storeWeek
    // rewrites all six columns. The fixed order matters too: the same rows in another order would
    // give another stamp.
    add(db.select(QStringLiteral("SELECT \"INDEX\", KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2, "
                                 "KAPALI_SAAT_TABLOSU_3, KAPALI_SAAT_TABLOSU_4, KAPALI_SAAT_TABLOSU_5, "
                                 "KAPALI_SAAT_TABLOSU_6 FROM TABLO_OGRETMEN ORDER BY \"INDEX\"")));
    return hash.result();
}

WeekRows readWeekRows(Database& db, int week, bool withStamp) {
    // Must be opened before the first select, so that the tables and the stamp all show the same
    // state even if another connection writes meanwhile.
    ReadTransaction snapshot(db);
    WeekRows data;
    data.week = week;

    // Teachers, with the booked hours of each week summed over their assignments.
    {
        std::map<std::pair<RowKey, int>, int> booked;
        // The left join keeps assignments whose course is gone, and COALESCE makes them count 0
        // hours instead of NULL.
        const ResultSet b = db.select(QStringLiteral(
            "SELECT s.OGRETMEN_ID, s.HAFTA_NO, SUM(COALESCE(d.HDS, 0)) FROM TABLO_SOD s "
            "LEFT JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID GROUP BY s.OGRETMEN_ID, s.HAFTA_NO"));
        for (const auto& r : b.rows) booked[{key(r[0]), r[1].toInt()}] = r[2].toInt();
        // A joined lesson is taught once: its joined rows do not count again, and a further teacher teaches
        // it as well.
        const QStringList present = db.tableNames();
        const auto hasTable = [&](const char* name) {
            return std::any_of(present.begin(), present.end(),
                               [&](const QString& t) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; });
        };
        // The first sum counted each joined row in full, so its hours are taken off again. A
        // teacher with a leading row and a joined row of 4 hours each starts at 8 and ends at 4.
        if (hasTable("TABLO_BIRLESIK_DERS"))
            for (const auto& r : db.select(QStringLiteral(
                                               "SELECT s.OGRETMEN_ID, s.HAFTA_NO, SUM(COALESCE(d.HDS, 0)) FROM TABLO_SOD s "
                                               "JOIN TABLO_BIRLESIK_DERS j ON j.SOD_ID = s.\"INDEX\" "
                                               "LEFT JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID GROUP BY s.OGRETMEN_ID, s.HAFTA_NO"))
                                     .rows)
                booked[{key(r[0]), r[1].toInt()}] -= r[2].toInt();
        // A teacher who appears just here has no entry yet; the map creates one at 0, so a course
        // of 3 hours gives 3.
        if (hasTable("TABLO_SOD_OGRETMEN"))
            for (const auto& r : db.select(QStringLiteral(
                                               "SELECT t.OGRETMEN_ID, s.HAFTA_NO, SUM(COALESCE(d.HDS, 0)) FROM TABLO_SOD_OGRETMEN t "
                                               "JOIN TABLO_SOD s ON s.\"INDEX\" = t.SOD_ID "
                                               "LEFT JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID GROUP BY t.OGRETMEN_ID, s.HAFTA_NO"))
                                     .rows)
                booked[{key(r[0]), r[1].toInt()}] += r[2].toInt();

        const ResultSet t = db.select(QStringLiteral("SELECT * FROM TABLO_OGRETMEN ORDER BY \"INDEX\""));
        const int cIndex = column(t, "INDEX"), cName = column(t, "ADI"), cCode = column(t, "KODU"),
                  cBranch = column(t, "BRANSI"), cDuty = column(t, "NOBET_GUN_ID"),
                  cTitle = column(t, "UNVAN_ID"), cMax = column(t, "MAX_SAAT_ADEDI");
        int cClosed[6];
        for (int k = 0; k < 6; ++k)
            cClosed[k] = column(t, QStringLiteral("KAPALI_SAAT_TABLOSU_%1").arg(k + 1));
        const int cOwnMax = addedColumn(t, "OZEL_MAX_SAAT"), cGaps = addedColumn(t, "MAX_KARNIYARIK"),
                  cDays = addedColumn(t, "MAX_GUN"), cOpenGaps = addedColumn(t, "KARNIYARIK_ACIK_SAAT");
        data.teachers.reserve(t.rows.size());
        for (const auto& r : t.rows) {
            WeekRows::Teacher x;
            x.id = key(r[cIndex]);
            x.name = r[cName].toString();
            x.code = r[cCode].toString();
            x.subject = r[cBranch].toString();
            x.dutyDay = r[cDuty].toInt();
            x.title = r[cTitle].toInt();
            for (int k = 0; k < 6; ++k) {
                x.closedHours[k] = r[cClosed[k]].toString();
                // Searching with find avoids adding an empty entry for each teacher and week
                // without hours.
                const auto it = booked.find({x.id, k});
                x.bookedHours[k] = it == booked.end() ? 0 : it->second;
            }
            // A missing column gives -1, and lower stored values are raised to -1, the same bound
            // that TeacherTable::limits applies.
            x.dailyMaximum = std::max(-1, valueOr(r, cOwnMax, -1));
            x.gapMaximum = std::max(-1, valueOr(r, cGaps, -1));
            x.dayMaximum = std::max(-1, valueOr(r, cDays, -1));
            x.gapsBetweenOpenHours = valueOr(r, cOpenGaps, 0) != 0;
            data.teachers.push_back(std::move(x));
        }
        // Takes the value of the teacher with the smallest key, or 0 without teachers, just as
        // TeacherTable::dailyMaximum does.
        data.dailyMaximum = t.rows.isEmpty() ? 0 : t.rows.first()[cMax].toInt();
    }

    // Classes, each with the first attendance row of the week in key order.
    {
        const ResultSet a = db.select(
            QStringLiteral("SELECT * FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = %1 ORDER BY \"INDEX\"")
                .arg(week));
        const int cClass = column(a, "SINIF_ID");
        int cDay[7][2];
        for (int d = 0; d < 7; ++d) {
            // cDay counts days from 0, the column names and x.attendance from 1, hence the d + 1
            // here and below.
            cDay[d][0] = column(a, attendanceColumn(d + 1, false));
            cDay[d][1] = column(a, attendanceColumn(d + 1, true));
        }
        std::map<RowKey, int> firstRow;
        // emplace leaves an existing entry alone, so the row with the smallest key wins. If rows 3
        // and 8 belong to the same class, the hours of row 3 are used.
        for (int i = 0; i < a.rows.size(); ++i) firstRow.emplace(key(a.rows[i][cClass]), i);

        const ResultSet c = db.select(QStringLiteral("SELECT * FROM TABLO_SINIF ORDER BY \"INDEX\""));
        const int cIndex = column(c, "INDEX"), cName = column(c, "SINIF_ADI"), cField = column(c, "ALAN_ID"),
                  cLevel = column(c, "SUBE_ID");
        const int cFree = addedColumn(c, "BOS_SAAT"), cHoles = addedColumn(c, "BOS_SAAT_SINIRI"),
                  cEntry = addedColumn(c, "GIRISTE_BASLAR");
        data.classes.reserve(c.rows.size());
        for (const auto& r : c.rows) {
            WeekRows::Class x;
            x.id = key(r[cIndex]);
            x.name = r[cName].toString();
            x.ALAN_ID = r[cField].toInt();
            x.SUBE_ID = r[cLevel].toInt();
            x.freeHours = valueOr(r, cFree, 0) != 0;
            // Here a missing column gives 0, not -1 as for the teacher limits; a stored -4 is
            // raised to -1.
            x.holeLimit = std::max(-1, valueOr(r, cHoles, 0));
            x.startsAtEntry = valueOr(r, cEntry, 0) != 0;
            const auto it = firstRow.find(x.id);
            if (it != firstRow.end()) {
                x.attendanceFound = true;
                const auto& row = a.rows[it->second];
                for (int d = 0; d < 7; ++d) {
                    x.attendance[d + 1][0] = row[cDay[d][0]].toInt();
                    x.attendance[d + 1][1] = row[cDay[d][1]].toInt();
                }
            }
            data.classes.push_back(std::move(x));
        }
    }

    {
        const ResultSet s = db.select(
            QStringLiteral("SELECT * FROM TABLO_SOD WHERE HAFTA_NO = %1 ORDER BY \"INDEX\" ").arg(week));
        const int cIndex = column(s, "INDEX"), cCourse = column(s, "DERS_ID"), cClass = column(s, "SINIF_ID"),
                  cTeacher = column(s, "OGRETMEN_ID"), cWeek = column(s, "HAFTA_NO");
        const int cSameDay = addedColumn(s, "AYNI_GUN");
        data.assignments.reserve(s.rows.size());
        for (const auto& r : s.rows)
            data.assignments.push_back({key(r[cIndex]), key(r[cCourse]), key(r[cClass]), key(r[cTeacher]),
                                        r[cWeek].toInt(), std::clamp(valueOr(r, cSameDay, 0), 0, 2)});

        // The joined rows and the further teachers, from their own tables; a file opened read-only before
        // they were added has none.
        const QStringList tables = db.tableNames();
        const auto has = [&](const char* name) {
            return std::any_of(tables.begin(), tables.end(), [&](const QString& t) {
                return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
        };
        // Maps an assignment key to its position in data.assignments. The list is complete at this
        // point and must not be reordered below, or the positions would point at other
        // assignments.
        std::map<RowKey, int> row;
        for (int i = 0; i < data.assignments.size(); ++i) row.emplace(data.assignments[i].id, i);
        if (has("TABLO_BIRLESIK_DERS")) {
            const ResultSet j = db.select(
                QStringLiteral("SELECT SOD_ID, ANA_SOD_ID FROM TABLO_BIRLESIK_DERS ORDER BY \"INDEX\""));
            // The table holds rows of every week, and those whose assignment is not in this week
            // are passed over. A lead already set is kept, so of two rows for one assignment the
            // one with the smaller INDEX counts.
            for (const auto& r : j.rows)
                if (const auto it = row.find(key(r[0])); it != row.end() && !data.assignments[it->second].leadId)
                    data.assignments[it->second].leadId = key(r[1]);
        }
        if (has("TABLO_SOD_GRUP")) {
            const ResultSet g = db.select(
                QStringLiteral("SELECT SOD_ID, GRUP_ID FROM TABLO_SOD_GRUP ORDER BY \"INDEX\""));
            for (const auto& r : g.rows)
                if (const auto it = row.find(key(r[0])); it != row.end())
                    data.assignments[it->second].groupIds.push_back(key(r[1]));
        }
        if (has("TABLO_SINIF_GRUP")) {
            const ResultSet g = db.select(QStringLiteral(
                "SELECT \"INDEX\", SINIF_ID, GRUP_ADI, BOLUM FROM TABLO_SINIF_GRUP ORDER BY \"INDEX\""));
            // Groups are taken for all classes, whatever the week, and BOLUM is raised to at least
            // 1.
            for (const auto& r : g.rows)
                data.groups.push_back({key(r[0]), key(r[1]), r[2].toString(), std::max(1, r[3].toInt())});
        }
        if (has("TABLO_SOD_OGRETMEN")) {
            const ResultSet t = db.select(
                QStringLiteral("SELECT SOD_ID, OGRETMEN_ID FROM TABLO_SOD_OGRETMEN ORDER BY \"INDEX\""));
            for (const auto& r : t.rows)
                if (const auto it = row.find(key(r[0])); it != row.end())
                    data.assignments[it->second].teacherIds.push_back(key(r[1]));
        }
    }

    {
        const ResultSet d = db.select(QStringLiteral("SELECT * FROM TABLO_DERS ORDER BY \"INDEX\""));
        const int cIndex = column(d, "INDEX"), cName = column(d, "DERS_ADI"),
                  cShort = column(d, "DERS_KISA_ADI"), cDiv = column(d, "BOLUNEBILIR"),
                  cJoin = column(d, "BIRLESEBILIR"), cHours = column(d, "HDS");
        data.courses.reserve(d.rows.size());
        for (const auto& r : d.rows)
            data.courses.push_back({key(r[cIndex]), r[cName].toString(), r[cShort].toString(),
                                    r[cDiv].toLongLong() != 0, r[cJoin].toLongLong() != 0,
                                    r[cHours].toInt()});
    }

    {
        // The left join keeps blocks whose assignment no longer exists, and the IS NOT NULL column
        // tells them apart. The loop reads by position, r[0] to r[10], so a change to the column
        // list has to be matched there.
        const ResultSet e = db.select(
            QStringLiteral(
                "SELECT a.\"INDEX\", a.SOD_ID, a.SURE, a.YERLESTIMI, a.CAKILDIMI, a.GUN_ID, a.SAAT_ID, "
                "s.\"INDEX\" IS NOT NULL, s.DERS_ID, s.OGRETMEN_ID, s.SINIF_ID FROM TABLO_ATAMA a "
                "LEFT JOIN TABLO_SOD s ON s.\"INDEX\" = a.SOD_ID WHERE a.HAFTA_NO = %1 "
                "ORDER BY a.\"INDEX\"")
                .arg(week));
        data.blocks.reserve(e.rows.size());
        for (const auto& r : e.rows) {
            WeekRows::Block x;
            x.id = key(r[0]);
            x.assignmentId = key(r[1]);
            x.length = r[2].toInt();
            x.placed = r[3].toLongLong() != 0;
            x.fixed = r[4].toLongLong() != 0;
            // NULL is turned into -1 because toInt would give 0, which could be taken for a stored
            // value.
            x.day = r[5].isNull() ? -1 : r[5].toInt();
            x.hour = r[6].isNull() ? -1 : r[6].toInt();
            x.assignmentFound = r[7].toLongLong() != 0;
            if (x.assignmentFound) {
                x.courseId = key(r[8]);
                x.teacherId = key(r[9]);
                x.classId = key(r[10]);
            }
            data.blocks.push_back(x);
        }
    }

    {
        // With left joins a pair stays in the list even if one of its courses is gone; its short
        // name is then empty.
        const ResultSet p = db.select(QStringLiteral(
            "SELECT k.DERS_ID_1, k.DERS_ID_2, k.KISITLAMA_TIPI, d1.DERS_KISA_ADI, d2.DERS_KISA_ADI "
            "FROM TABLO_DERS_VS_DERS_KISITLAMA k LEFT JOIN TABLO_DERS d1 ON d1.\"INDEX\" = k.DERS_ID_1 "
            "LEFT JOIN TABLO_DERS d2 ON d2.\"INDEX\" = k.DERS_ID_2 ORDER BY k.\"INDEX\""));
        for (const auto& r : p.rows)
            data.coursePairs.push_back(
                {key(r[0]), key(r[1]), r[2].toInt(), r[3].toString(), r[4].toString()});

        const ResultSet h = db.select(
            QStringLiteral("SELECT DERS_ID, KISITLAMA_GUNU, KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS "
                           "FROM TABLO_DERS_SAATI_KISITLAMA ORDER BY \"INDEX\""));
        for (const auto& r : h.rows)
            data.courseHours.push_back({key(r[0]), r[1].toInt(), r[2].toInt(), r[3].toInt()});
    }

    {
        const ResultSet s = db.select(
            QStringLiteral("SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT ORDER BY \"INDEX\""));
        for (const auto& r : s.rows)
            data.lessonHours.push_back({key(r[0]), r[1].toString(), r[2].toLongLong() != 0});
    }
    // Computed while the read transaction is still open, so it describes exactly the rows loaded
    // above. Taken later, it could include a change that data does not contain.
    if (withStamp) data.stamp = weekStamp(db, week);
    return data;
}

StoreOutcome storeWeek(Database& db, const WeekWrite& rows, const QByteArray* expectedStamp,
                       QByteArray* storedStamp) {
    Transaction t(db);
    // The comparison runs inside the transaction that does the updates, so both work on the same
    // state. A null expectedStamp skips it and writes in any case. On a mismatch the return comes
    // before the first update and without a commit.
    if (expectedStamp && weekStamp(db, rows.week) != *expectedStamp) return StoreOutcome::ChangedSinceRead;
    // One statement of each kind, bound row by row.
    Statement placement(db, QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = ?, SAAT_ID = ?, YERLESTIMI = ?, "
                                           "CAKILDIMI = ? WHERE \"INDEX\" = ?"));
    // Rows are found by key alone, so the placements have to belong to rows.week; otherwise the
    // stamps, which cover that week's blocks, would miss the change.
    for (const WeekWrite::Placement& p : rows.placements)
        placement.exec({p.day, p.hour, p.placed ? 1 : 0, p.fixed ? 1 : 0, QVariant::fromValue(p.id)});
    Statement openHours(db, QStringLiteral("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = ?, "
                                           "KAPALI_SAAT_TABLOSU_2 = ?, KAPALI_SAAT_TABLOSU_3 = ?, "
                                           "KAPALI_SAAT_TABLOSU_4 = ?, KAPALI_SAAT_TABLOSU_5 = ?, "
                                           "KAPALI_SAAT_TABLOSU_6 = ? WHERE \"INDEX\" = ?"));
    QVariantList values;
    // The values are bound in the order of the question marks: the closed-hours texts for weeks 0
    // to 5 first, the teacher's key last. closedHours must therefore hold exactly six texts.
    for (const WeekWrite::OpenHours& o : rows.openHours) {
        values.clear();
        for (const QString& text : o.closedHours) values << text;
        values << QVariant::fromValue(o.id);
        openHours.exec(values);
    }
    // Taken after the updates but before the commit, so it covers the new rows and nobody else's
    // later changes. The caller can pass it as expectedStamp for the next store without reading
    // the week again.
    if (storedStamp) *storedStamp = weekStamp(db, rows.week);
    t.commit();
    return StoreOutcome::Stored;
}

} // namespace torvik
