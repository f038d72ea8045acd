// Class-teacher-course and placement record operations: the rows, their lists, the cascades other
// records trigger, and the rule that turns a course's distribution into placement rows.
#include "RecordSupport.h"
#include "SchoolTables.h"

#include <algorithm>

#include <QHash>

namespace torvik {

using namespace records;

namespace {

// Keeps the class-teacher-course rows (TABLO_SOD) and the lesson blocks made from them
// (TABLO_ATAMA) in step: adding, changing, deleting, joining or separating rows goes on to rebuild
// or delete blocks. A joined lesson is one lead row with member rows linked to it, one level deep,
// and its blocks stand under the lead. Teacher key -1 means no teacher, and such a row gets no
// blocks. Methods share the operator's firstQuery and secondQuery, so a nested call can replace a
// result that is being walked; loops that change rows therefore collect keys or records first.
QVector<QPair<QString, QVariant>> assignmentColumns(const AssignmentRecord& r) {
    return {{QStringLiteral("SINIF_ID"), r.classes},
            {QStringLiteral("OGRETMEN_ID"), r.teachers},
            {QStringLiteral("DERS_ID"), r.courses},
            {QStringLiteral("HAFTA_NO"), r.week}};
}

// Whether the file has one of the tables later versions added; a file opened read-only before they were
// added has none, and so no joined lessons, further teachers or groups.
bool hasTable(Database& db, const char* name) {
    // Looked up on each call, so a table created after the file was opened is seen at once. Case
    // is ignored because SQLite's table names ignore it too.
    const QStringList tables = db.tableNames();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& t) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; });
}

// The alias under which the joined lists carry the class-teacher-course key.
const QString kAssignmentIndex = QStringLiteral("SODINDEX");

} // namespace

// ---- class-teacher-course rows ----

AssignmentRecordResult AssignmentTable::loadAssignment(RowKey key) {
    // Runs on firstQuery and so replaces whatever result was open there; a loop over firstQuery
    // must not call this, directly or through another method. Unless exactly one row matches, the
    // record comes back with found unset.
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"INDEX\" = %1").arg(key));
    AssignmentRecordResult r;
    if (firstQuery.recordCount() != 1) return r;
    static_cast<AssignmentRecord&>(r) = readAssignment(firstQuery);
    r.found = true;
    return r;
}

bool AssignmentTable::addAssignment(AssignmentRecord& r) {
    Transaction t(*connection());
    // The new key is written back into the caller's record before the blocks are made, because
    // rebuildPlacements stores it as their SOD_ID. Whatever index the record held before is
    // overwritten.
    r.index = appendRow(assignmentColumns(r));
    if (r.teachers != -1) owner()->placements().rebuildPlacements(r);
    t.commit();
    return true;
}

// Saves the row, then mends its joined lesson, then its blocks. The blocks are deleted and made
// afresh even when the course stays the same, so lessons already placed for this row lose their
// day and hour.
bool AssignmentTable::changeAssignment(const AssignmentRecord& r) {
    Transaction t(*connection());
    changeRow(r.index, assignmentColumns(r));
    // A joined lesson holds rows of one course and week: a row that leaves them leaves the lesson.
    Database& db = *connection();
    // True when the other row can no longer share a lesson with r: it is gone, has another course
    // or week, or has the same class. With r moved to week 2, a partner still in week 1 differs.
    const auto differs = [&](RowKey other) {
        const AssignmentRecordResult o = loadAssignment(other);
        return !o.found || o.courses != r.courses || o.week != r.week || o.classes == r.classes;
    };
    // The link goes before the rebuild below: while it stands, rebuildPlacements takes the row for
    // a member and gives it no blocks. A direct delete is enough here, since that rebuild follows
    // anyway.
    if (const RowKey lead = leadOf(r.index); lead != 0 && differs(lead))
        db.exec(QStringLiteral("DELETE FROM \"TABLO_BIRLESIK_DERS\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(r.index)});
    // If the row is itself a lead, members that no longer match are let go one by one, and
    // separateAssignment gives each its own blocks where it has a teacher. Matching members stay
    // joined.
    for (RowKey member : membersOf(r.index))
        if (differs(member)) separateAssignment(member);
    if (r.teachers != -1)
        owner()->placements().rebuildPlacements(r);
    else
        owner()->placements().deletePlacements(r.index);
    // Reached with the blocks either rebuilt or, when the teacher was taken away, deleted; a row
    // without a teacher keeps none.
    t.commit();
    return true;
}

// Removes the row with all that hangs on it, then restores the rows that were joined to it. The
// added tables are used here without asking hasTable, so they must exist by the time a row is
// deleted. The member list is read first because the links that name the members are deleted
// further down.
void AssignmentTable::deleteAssignment(RowKey key) {
    Transaction t(*connection());
    // Rows joined to it get lessons of their own again; its links and further teachers go with it.
    const QVector<RowKey> members = membersOf(key);
    deleteByKey(key);
    owner()->placements().deletePlacements(key);
    Database& db = *connection();
    // Clears links in both directions, the row as member and as lead. This must come before the
    // members are rebuilt, or leadOf would still find the deleted row and they would end up
    // without blocks.
    db.exec(QStringLiteral("DELETE FROM \"TABLO_BIRLESIK_DERS\" WHERE \"SOD_ID\" = ? OR \"ANA_SOD_ID\" = ?"),
            {QVariant::fromValue(key), QVariant::fromValue(key)});
    db.exec(QStringLiteral("DELETE FROM \"TABLO_SOD_OGRETMEN\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(key)});
    db.exec(QStringLiteral("DELETE FROM \"TABLO_SOD_GRUP\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(key)});
    for (RowKey m : members) {
        const AssignmentRecordResult r = loadAssignment(m);
        // A member without a teacher stays without blocks, as in addAssignment.
        if (r.found && r.teachers != -1) owner()->placements().rebuildPlacements(r);
    }
    t.commit();
}

// Gives the lead of a joined row, or 0 when the row is not joined or the file has no such table.
// Callers test against 0, unlike teacher keys, where -1 means none.
RowKey AssignmentTable::leadOf(RowKey key) {
    if (!hasTable(*connection(), "TABLO_BIRLESIK_DERS")) return 0;
    const QVariant v = connection()->scalar(
        QStringLiteral("SELECT \"ANA_SOD_ID\" FROM \"TABLO_BIRLESIK_DERS\" WHERE \"SOD_ID\" = ? ORDER BY \"INDEX\""),
        {QVariant::fromValue(key)});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// The rows joined to a lead, without the lead itself, in key order. Empty for a row that leads
// nothing, for a member, and for a file without the table.
QVector<RowKey> AssignmentTable::membersOf(RowKey lead) {
    QVector<RowKey> out;
    if (!hasTable(*connection(), "TABLO_BIRLESIK_DERS")) return out;
    for (const auto& r : connection()
                             ->select(QStringLiteral("SELECT DISTINCT \"SOD_ID\" FROM \"TABLO_BIRLESIK_DERS\" WHERE "
                                                     "\"ANA_SOD_ID\" = ? ORDER BY \"SOD_ID\""),
                                      {QVariant::fromValue(lead)})
                             .rows)
        out << r[0].toLongLong();
    return out;
}

// Joins one row to another's lesson, or returns false and changes nothing when the two do not fit.
// Course and week must match and the classes must differ; the teachers are not compared.
bool AssignmentTable::joinAssignment(RowKey member, RowKey lead) {
    if (member == lead) return false;
    const AssignmentRecordResult m = loadAssignment(member), l = loadAssignment(lead);
    if (!m.found || !l.found || m.courses != l.courses || m.week != l.week || m.classes == l.classes) return false;
    // Keeps joins one level deep: the lead may not be a member, and the member may not be a lead.
    // If row 5 is joined to row 4, joining row 7 to row 5 is refused, since leadOf(5) is 4.
    // Lookups could not follow a longer chain.
    if (leadOf(lead) != 0 || !membersOf(member).isEmpty()) return false;
    // One class takes a lesson once: no other row of the member's class in the lesson already.
    for (RowKey other : membersOf(lead)) {
        const AssignmentRecordResult o = loadAssignment(other);
        // The member itself is passed over, so joining a row again to the lead it already has is
        // not refused.
        if (other != member && o.found && o.classes == m.classes) return false;
    }
    Transaction t(*connection());
    Database& db = *connection();
    // Drops an earlier link first, so a row can move from one lead to another and never holds two
    // links through this method.
    db.exec(QStringLiteral("DELETE FROM \"TABLO_BIRLESIK_DERS\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(member)});
    const RowKey next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"INDEX\"), 0) + 1 FROM \"TABLO_BIRLESIK_DERS\"")).toLongLong();
    db.exec(QStringLiteral("INSERT INTO \"TABLO_BIRLESIK_DERS\" (\"INDEX\", \"SOD_ID\", \"ANA_SOD_ID\") VALUES (?, ?, ?)"),
            {QVariant::fromValue(next), QVariant::fromValue(member), QVariant::fromValue(lead)});
    // From now on the lead's blocks stand for this class too; blocks left under the member would
    // count the lesson twice.
    owner()->placements().deletePlacements(member);
    t.commit();
    return true;
}

// Undoes a join and does nothing for a row that is not joined. The link is deleted before the
// rebuild because rebuildPlacements makes no blocks for a row that still has a lead.
void AssignmentTable::separateAssignment(RowKey member) {
    if (leadOf(member) == 0) return;
    Transaction t(*connection());
    connection()->exec(QStringLiteral("DELETE FROM \"TABLO_BIRLESIK_DERS\" WHERE \"SOD_ID\" = ?"),
                       {QVariant::fromValue(member)});
    const AssignmentRecordResult r = loadAssignment(member);
    if (r.found && r.teachers != -1) owner()->placements().rebuildPlacements(r);
    t.commit();
}

// Makes the lesson's classes match the given list and returns the names of the classes that could
// not be joined. An unknown lead also gives an empty list, so an empty result alone does not show
// that the lead exists. The lead's own class may be in the list and is passed over.
QStringList AssignmentTable::setJoinedClasses(RowKey lead, const QVector<RowKey>& classes) {
    QStringList refused;
    const AssignmentRecordResult l = loadAssignment(lead);
    if (!l.found) return refused;
    Transaction t(*connection());
    Database& db = *connection();
    for (RowKey member : membersOf(lead)) {
        const AssignmentRecordResult m = loadAssignment(member);
        // Classes taken off the list get lessons of their own again; their rows are kept, not
        // deleted.
        if (!m.found || !classes.contains(m.classes)) separateAssignment(member);
    }
    for (RowKey klass : classes) {
        if (klass == l.classes) continue;
        // Takes the class's existing row for this course and week, the one with the lowest key if
        // there are several, whatever its teacher.
        const QVariant found =
            db.scalar(QStringLiteral("SELECT \"INDEX\" FROM \"TABLO_SOD\" WHERE \"SINIF_ID\" = ? AND \"DERS_ID\" = ? AND "
                                     "\"HAFTA_NO\" = ? ORDER BY \"INDEX\""),
                      {QVariant::fromValue(klass), QVariant::fromValue(l.courses), l.week});
        RowKey row = found.isValid() && !found.isNull() ? found.toLongLong() : -1;
        if (row < 0) {
            AssignmentRecord r;
            r.classes = klass;
            r.teachers = l.teachers;
            r.courses = l.courses;
            r.week = l.week;
            // The class has no such row yet, so one is made with the lead's teacher. With a
            // teacher given it first gets blocks of its own, which joinAssignment then removes.
            addAssignment(r);
            row = r.index;
        }
        // Already in this lesson: nothing to do, which also makes a class named twice in the list
        // harmless.
        if (leadOf(row) == lead) continue;
        if (!joinAssignment(row, lead)) refused << owner()->classes().className(klass, false);
    }
    t.commit();
    return refused;
}

QString AssignmentTable::joinedClassNames(RowKey key) {
    // Starts from the lead whichever row of the lesson is asked about, so lead and members give
    // the same text: the lead's class first, then the members in key order. A row that is not
    // joined gives an empty string.
    const RowKey lead = leadOf(key) ? leadOf(key) : key;
    const QVector<RowKey> members = membersOf(lead);
    if (members.isEmpty()) return {};
    QStringList names;
    for (RowKey row : QVector<RowKey>{lead} + members) {
        const AssignmentRecordResult r = loadAssignment(row);
        if (r.found) names << owner()->classes().className(r.classes, false);
    }
    return names.join(QStringLiteral(", "));
}

// The teachers beyond the one in the row's OGRETMEN_ID. Sorting by INDEX returns them in the order
// setFurtherTeachers was given, because it hands out rising numbers.
QVector<RowKey> AssignmentTable::furtherTeachers(RowKey key) {
    QVector<RowKey> out;
    if (!hasTable(*connection(), "TABLO_SOD_OGRETMEN")) return out;
    for (const auto& r : connection()
                             ->select(QStringLiteral("SELECT \"OGRETMEN_ID\" FROM \"TABLO_SOD_OGRETMEN\" WHERE "
                                                     "\"SOD_ID\" = ? ORDER BY \"INDEX\""),
                                      {QVariant::fromValue(key)})
                             .rows)
        out << r[0].toLongLong();
    return out;
}

// The class groups linked to the row, sorted by group key rather than by the order in which they
// were set.
QVector<RowKey> AssignmentTable::groupsOf(RowKey key) {
    QVector<RowKey> out;
    if (!hasTable(*connection(), "TABLO_SOD_GRUP")) return out;
    for (const auto& r : connection()
                             ->select(QStringLiteral("SELECT DISTINCT \"GRUP_ID\" FROM \"TABLO_SOD_GRUP\" WHERE "
                                                     "\"SOD_ID\" = ? ORDER BY \"GRUP_ID\""),
                                      {QVariant::fromValue(key)})
                             .rows)
        out << r[0].toLongLong();
    return out;
}

// Replaces the row's groups; an empty list clears them. The checks all run before the delete, so a
// refusal leaves the old groups as they were.
bool AssignmentTable::setGroups(RowKey key, const QVector<RowKey>& groups) {
    const AssignmentRecordResult r = loadAssignment(key);
    if (!r.found) return false;
    Database& db = *connection();
    // A group must exist and belong to the row's own class; one from another class refuses the
    // whole call.
    for (RowKey g : groups)
        if (db.scalar(QStringLiteral("SELECT count(*) FROM \"TABLO_SINIF_GRUP\" WHERE \"INDEX\" = ? AND \"SINIF_ID\" = ?"),
                      {QVariant::fromValue(g), QVariant::fromValue(r.classes)})
                .toInt() != 1)
            return false;
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM \"TABLO_SOD_GRUP\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(key)});
    RowKey next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"INDEX\"), 0) + 1 FROM \"TABLO_SOD_GRUP\"")).toLongLong();
    for (RowKey g : groups)
        if (!groups.mid(0, groups.indexOf(g)).contains(g))
            db.exec(QStringLiteral("INSERT INTO \"TABLO_SOD_GRUP\" (\"INDEX\", \"SOD_ID\", \"GRUP_ID\") VALUES (?, ?, ?)"),
                    {QVariant::fromValue(next++), QVariant::fromValue(key), QVariant::fromValue(g)});
    t.commit();
    return true;
}

// Replaces the further teachers; an empty list clears them. The blocks are not touched, since they
// refer to the row and not to its teachers.
bool AssignmentTable::setFurtherTeachers(RowKey key, const QVector<RowKey>& teachers) {
    const AssignmentRecordResult r = loadAssignment(key);
    if (!r.found) return false;
    Database& db = *connection();
    for (int i = 0; i < teachers.size(); ++i) {
        const RowKey t = teachers[i];
        // Refuses the row's main teacher and repeats. In 7, 9, 7 the last entry has position 2 but
        // indexOf finds 7 at 0, so the call returns false before anything is deleted.
        if (t == r.teachers || teachers.indexOf(t) != i) return false;
        if (db.scalar(QStringLiteral("SELECT count(*) FROM \"TABLO_OGRETMEN\" WHERE \"INDEX\" = ?"),
                      {QVariant::fromValue(t)})
                .toInt() != 1)
            return false;
    }
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM \"TABLO_SOD_OGRETMEN\" WHERE \"SOD_ID\" = ?"), {QVariant::fromValue(key)});
    RowKey next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"INDEX\"), 0) + 1 FROM \"TABLO_SOD_OGRETMEN\"")).toLongLong();
    for (RowKey t : teachers)
        db.exec(QStringLiteral("INSERT INTO \"TABLO_SOD_OGRETMEN\" (\"INDEX\", \"SOD_ID\", \"OGRETMEN_ID\") VALUES (?, ?, ?)"),
                {QVariant::fromValue(next++), QVariant::fromValue(key), QVariant::fromValue(t)});
    tr.commit();
    return true;
}

// Finds the first row of the class, in any week, whose course has exactly this short name; case
// counts.
AssignmentRecordResult AssignmentTable::findAssignmentForSubject(RowKey classKey, const QString& shortName,
                                                                 bool keepResult) {
    auto& courses = owner()->courses();
    courses.selectAll();
    // With keepResult the search runs over whatever rows firstQuery already holds, which saves a
    // read across repeated calls but finds nothing outside that result. A result that is closed or
    // lacks DERS_ID is replaced by the full table.
    if (!keepResult || !firstQuery.active() || !firstQuery.hasField(QStringLiteral("DERS_ID"))) selectAll();
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        if (firstQuery.asKey(QStringLiteral("SINIF_ID")) != classKey) continue;
        if (courses.courseShortName(firstQuery.asKey(QStringLiteral("DERS_ID")), true) != shortName) continue;
        AssignmentRecordResult r;
        static_cast<AssignmentRecord&>(r) = readAssignment(firstQuery);
        r.found = true;
        return r;
    }
    return {};
}

// Replaces all rows of the target class, in every week, with copies of the source's. Joins,
// further teachers, groups and the AYNI_GUN value are not carried over, because a copy goes
// through addAssignment, which writes just the four columns of assignmentColumns.
void AssignmentTable::copyAssignments(RowKey sourceClass, RowKey targetClass) {
    // Onto itself the copy would first delete the very rows it is about to copy.
    if (sourceClass == targetClass) return;
    Transaction t(*connection());
    const QString sql =
        QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"SINIF_ID\" = %1 ORDER BY \"INDEX\"");
    runStatement(firstQuery, sql.arg(targetClass));
    // The keys are gathered before the first delete, since deleteAssignment can run loadAssignment
    // and so replace the result in firstQuery. The copy loop below relies on the same.
    for (RowKey key : keysOf(firstQuery)) deleteAssignment(key);
    runStatement(firstQuery, sql.arg(sourceClass));
    for (RowKey key : keysOf(firstQuery)) {
        AssignmentRecordResult row = loadAssignment(key);
        if (!row.found) continue;
        AssignmentRecord copy = row;
        // The copies start without a teacher, so addAssignment makes no blocks until one is given.
        copy.teachers = -1;
        copy.classes = targetClass;
        addAssignment(copy);
    }
    t.commit();
}

// One line per row of the class in that week, with the course name and weekly hours. Short names
// are added to the caller's list without clearing it, so calls for several weeks can build one
// list without repeats.
ListItems AssignmentTable::listForClassWeek(RowKey classKey, int week, QStringList& shortNames) {
    runStatement(firstQuery,
                 QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"SINIF_ID\" = %1 AND \"HAFTA_NO\" = %2 "
                                "ORDER BY \"INDEX\"")
                     .arg(classKey)
                     .arg(week));
    auto& courses = owner()->courses();
    courses.selectAll();
    ListItems items;
    QVector<RowKey> rows;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        const RowKey course = firstQuery.asKey(QStringLiteral("DERS_ID"));
        items.push_back({courses.courseName(course, true),
                         {QString::number(courses.courseWeeklyHours(course, true))},
                         firstQuery.asKey(QStringLiteral("INDEX")),
                         {}});
        // Keys are set aside because joinedClassNames goes through loadAssignment, which reuses
        // firstQuery; called inside this loop it would replace the rows being walked. Hence the
        // second pass below.
        rows << items.back().data;
        const QString shortName = courses.courseShortName(course, true);
        if (!shortNames.contains(shortName)) shortNames << shortName;
    }
    // A joined lesson shows as one line with its classes' names.
    for (int i = 0; i < items.size(); ++i)
        if (const QString names = joinedClassNames(rows[i]); !names.isEmpty())
            items[i].caption += QStringLiteral(" (") + names + QLatin1Char(')');
    return items;
}

// Lists rows where the teacher stands in OGRETMEN_ID itself; those where the teacher is a further
// teacher are not matched. Courses and classes are read once up front for the lookups in the loop.
ListItems AssignmentTable::listForTeacherWeek(RowKey teacherKey, int week) {
    runStatement(
        firstQuery,
        QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"OGRETMEN_ID\" = %1 AND \"HAFTA_NO\" = %2 "
                       "ORDER BY \"INDEX\"")
            .arg(teacherKey)
            .arg(week));
    auto& classes = owner()->classes();
    auto& courses = owner()->courses();
    classes.selectAll();
    courses.selectAll();
    ListItems items;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        const RowKey course = firstQuery.asKey(QStringLiteral("DERS_ID"));
        items.push_back(
            {classes.className(firstQuery.asKey(QStringLiteral("SINIF_ID")), true),
             {courses.courseName(course, true), QString::number(courses.courseWeeklyHours(course, true))},
             firstQuery.asKey(QStringLiteral("INDEX")),
             {}});
    }
    return items;
}

// Gathers the class's rows of all weeks into one line per course short name. The sort by short
// name is what makes this work: the loop closes a group as soon as the name changes, so unsorted
// rows would split one course over several lines.
ListItems AssignmentTable::groupedListForClass(RowKey classKey) {
    const QString o = QStringLiteral("\"TABLO_SOD\"");
    const QString d = QStringLiteral("\"TABLO_DERS\"");
    const QString sql =
        QStringLiteral("SELECT ") + o + QStringLiteral(".\"INDEX\" AS SODINDEX,") + o +
        QStringLiteral(".\"DERS_ID\" ,") + o + QStringLiteral(".\"SINIF_ID\" ,") + o +
        QStringLiteral(".\"OGRETMEN_ID\" ,") + o + QStringLiteral(".\"HAFTA_NO\" ,") + d +
        QStringLiteral(".\"INDEX\" AS DERSINDEX,") + d + QStringLiteral(".\"DERS_KISA_ADI\" ") +
        QStringLiteral(" FROM ") + o + QStringLiteral(" , ") + d + QStringLiteral(" WHERE ") + o +
        QStringLiteral(".\"DERS_ID\" = ") + d + QStringLiteral(".\"INDEX\"") + QStringLiteral(" AND ") + o +
        QStringLiteral(".\"SINIF_ID\" = ") + QString::number(classKey) + QStringLiteral(" ORDER BY ") + d +
        QStringLiteral(".\"DERS_KISA_ADI\" COLLATE TR, ") + o + QStringLiteral(".\"INDEX\"");
    Query q(connection());
    q.open(sql);
    auto& teachers = owner()->teachers();
    auto& courses = owner()->courses();
    teachers.selectAll();
    courses.selectAll();

    ListItems items;
    // One slot per week 0 to 5 holding the key of the course taught that week, -1 for none.
    std::array<int, 6> weekCourse;
    weekCourse.fill(-1);
    // Ends a line with the total and the hours week by week. A course of 4 hours in weeks 0 and 1
    // gives "8" and "4-4-0-0-0-0". The slots are reset on the way, so the next group starts empty.
    auto closeGroup = [&](ListItem& item) {
        QStringList parts;
        int total = 0;
        for (int w = 0; w <= 5; ++w) {
            const int hours = weekCourse[w] == -1 ? 0 : courses.courseWeeklyHours(weekCourse[w], true);
            total += hours;
            parts << QString::number(hours);
            weekCourse[w] = -1;
        }
        item.subItems << QString::number(total) << parts.join(QLatin1Char('-'));
        items.push_back(item);
    };

    ListItem current;
    bool open = false;
    QString group;
    for (q.first(); !q.eof(); q.next()) {
        const QString shortName = q.asText(QStringLiteral("DERS_KISA_ADI"));
        if (open && shortName != group) {
            closeGroup(current);
            open = false;
        }
        if (!open) {
            current = ListItem();
            current.caption = shortName;
            // The first row of the group supplies the line's key and teacher; keys collects every
            // row of the group, so an action on the line can reach them all.
            current.data = q.asInt(kAssignmentIndex);
            const RowKey teacher = q.asKey(QStringLiteral("OGRETMEN_ID"));
            current.subItems << (teacher == -1 ? QString() : teachers.teacherName(teacher, true));
            group = shortName;
            open = true;
        }
        const int week = q.asInt(QStringLiteral("HAFTA_NO"));
        // A week outside 0 to 5 has no slot and adds no hours, though its row still enters keys.
        // Two rows in the same week share one slot, so their hours count once.
        if (week >= 0 && week <= 5) weekCourse[week] = q.asKey(QStringLiteral("DERSINDEX"));
        current.keys << q.asInt(kAssignmentIndex);
    }
    // No name change follows the last group, so it is closed here; a class without rows leaves the
    // list empty.
    if (open) closeGroup(current);
    return items;
}

// Rows with no teacher across all classes and weeks, narrowed to courses whose short name begins
// with the typed text. The inner joins leave out a row whose course or class no longer exists.
ListItems AssignmentTable::listWithoutTeacher(const QString& typedShortName) {
    const QString o = QStringLiteral("\"TABLO_SOD\"");
    const QString d = QStringLiteral("\"TABLO_DERS\"");
    const QString s = QStringLiteral("\"TABLO_SINIF\"");
    const QString sql =
        QStringLiteral("SELECT ") + o + QStringLiteral(".\"INDEX\" AS SODINDEX,") + o +
        QStringLiteral(".\"DERS_ID\" ,") + o + QStringLiteral(".\"SINIF_ID\" ,") + o +
        QStringLiteral(".\"OGRETMEN_ID\" ,") + o + QStringLiteral(".\"HAFTA_NO\" ,") + d +
        QStringLiteral(".\"INDEX\" AS DERSINDEX,") + d + QStringLiteral(".\"DERS_KISA_ADI\", ") + s +
        QStringLiteral(".\"INDEX\" AS SINIFINDEX,") + s + QStringLiteral(".\"SINIF_ADI\" ") +
        QStringLiteral(" FROM ") + o + QStringLiteral(" , ") + d + QStringLiteral(" , ") + s +
        QStringLiteral(" WHERE ") + o + QStringLiteral(".\"DERS_ID\" = ") + d + QStringLiteral(".\"INDEX\"") +
        QStringLiteral(" AND ") + o + QStringLiteral(".\"SINIF_ID\" = ") + s + QStringLiteral(".\"INDEX\"") +
        QStringLiteral(" AND ") + o + QStringLiteral(".\"OGRETMEN_ID\" = -1 ") +
        QStringLiteral(" ORDER BY ") + d + QStringLiteral(".\"DERS_KISA_ADI\" COLLATE TR, ") + o +
        QStringLiteral(".\"INDEX\"");
    auto& classes = owner()->classes();
    auto& courses = owner()->courses();
    classes.selectAll();
    courses.selectAll();
    runStatement(firstQuery, sql);
    // The typed text is matched against the finished result instead of being put into the SQL, so
    // a quote in it cannot break the statement.
    filterResult(firstQuery, RowFilter::beginsWith(QStringLiteral("DERS_KISA_ADI"), typedShortName));
    // The open results are read once into tables by key: a filtered lookup per row would cost rows
    // times table size, and before teachers are given every row of the school is listed here.
    QHash<RowKey, QString> classNames;
    // Walks the result that classes.selectAll() opened above; nothing in between may run another
    // statement on that query. The same holds for the courses below.
    for (classes.firstQuery.first(); !classes.firstQuery.eof(); classes.firstQuery.next())
        classNames.insert(classes.firstQuery.asKey(QStringLiteral("INDEX")),
                          classes.firstQuery.asText(QStringLiteral("SINIF_ADI")));
    QHash<RowKey, QPair<QString, int>> courseRows;
    for (courses.firstQuery.first(); !courses.firstQuery.eof(); courses.firstQuery.next())
        courseRows.insert(courses.firstQuery.asKey(QStringLiteral("INDEX")),
                          {courses.firstQuery.asText(QStringLiteral("DERS_ADI")),
                           courses.firstQuery.asInt(QStringLiteral("HDS"))});
    ListItems items;
    items.reserve(firstQuery.recordCount());
    for (firstQuery.first(); !firstQuery.eof(); firstQuery.next()) {
        const QPair<QString, int> course = courseRows.value(firstQuery.asKey(QStringLiteral("DERS_ID")));
        items.push_back({classNames.value(firstQuery.asKey(QStringLiteral("SINIF_ID"))),
                         {course.first, QString::number(course.second)},
                         firstQuery.asInt(kAssignmentIndex),
                         {}});
    }
    return items;
}

namespace {
// Rebuilds the blocks of each matching row that has a teacher, which discards their placed days
// and hours. The column name goes into the SQL as it stands, so pass fixed names. Using
// secondQuery leaves the caller's result in firstQuery alone.
void rebuildWhere(AssignmentTable& op, const QString& column, RowKey key) {
    Transaction t(*op.connection());
    TableOperator::runStatement(
        op.secondQuery, QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"%1\" = %2 ORDER BY \"INDEX\"")
                            .arg(column)
                            .arg(key));
    QVector<AssignmentRecord> rows;
    for (op.secondQuery.first(); !op.secondQuery.eof(); op.secondQuery.next())
        if (op.secondQuery.asKey(QStringLiteral("OGRETMEN_ID")) != -1) rows << readAssignment(op.secondQuery);
    // The records were copied out first, so reading is finished before the writes begin. For a
    // member of a joined lesson this call just clears its blocks; the lead's blocks are rebuilt
    // when the lead row itself matches.
    for (const AssignmentRecord& r : rows) op.owner()->placements().rebuildPlacements(r);
    t.commit();
}

// Deletes row by row through deleteAssignment instead of with one DELETE, so that blocks, links,
// further teachers and groups go too and members in other classes get their own lessons back.
void deleteWhere(AssignmentTable& op, const QString& column, RowKey key) {
    Transaction t(*op.connection());
    TableOperator::runStatement(
        op.firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"%1\" = %2 ORDER BY \"INDEX\"")
                           .arg(column)
                           .arg(key));
    for (RowKey row : keysOf(op.firstQuery)) op.deleteAssignment(row);
    t.commit();
}
} // namespace

namespace {
// Counts blocks, not hours: a placed block with SURE 2 counts as one. A member of a joined lesson
// adds nothing, as its blocks stand under the lead.
int placedWhere(AssignmentTable& op, const QString& column, RowKey key) {
    TableOperator::runStatement(
        op.secondQuery,
        QStringLiteral("SELECT count(*) AS N FROM \"TABLO_ATAMA\" a JOIN \"TABLO_SOD\" s ON "
                       "s.\"INDEX\" = a.\"SOD_ID\" WHERE s.\"%1\" = %2 AND a.\"YERLESTIMI\" <> 0")
            .arg(column)
            .arg(key));
    // Read without a check for an empty result, because count(*) gives one row even when nothing
    // matches.
    return op.secondQuery.asInt(QStringLiteral("N"));
}
} // namespace

int AssignmentTable::placedLessonsOfCourse(RowKey courseKey) {
    return placedWhere(*this, QStringLiteral("DERS_ID"), courseKey);
}

int AssignmentTable::placedLessonsOfClass(RowKey classKey) {
    return placedWhere(*this, QStringLiteral("SINIF_ID"), classKey);
}

int AssignmentTable::placedLessonsOfRow(RowKey rowKey) {
    return placedWhere(*this, QStringLiteral("INDEX"), rowKey);
}

namespace {
// Counts rows of all weeks, with or without a teacher, placed or not.
int rowsWhere(AssignmentTable& op, const QString& column, RowKey key) {
    TableOperator::runStatement(
        op.secondQuery,
        QStringLiteral("SELECT count(*) AS N FROM \"TABLO_SOD\" WHERE \"%1\" = %2").arg(column).arg(key));
    return op.secondQuery.asInt(QStringLiteral("N"));
}
} // namespace

int AssignmentTable::rowsOfClass(RowKey classKey) {
    return rowsWhere(*this, QStringLiteral("SINIF_ID"), classKey);
}

int AssignmentTable::rowsOfCourse(RowKey courseKey) {
    return rowsWhere(*this, QStringLiteral("DERS_ID"), courseKey);
}

void AssignmentTable::rebuildForCourse(RowKey courseKey) {
    rebuildWhere(*this, QStringLiteral("DERS_ID"), courseKey);
}

void AssignmentTable::rebuildForClass(RowKey classKey) {
    rebuildWhere(*this, QStringLiteral("SINIF_ID"), classKey);
}

void AssignmentTable::deleteForCourse(RowKey courseKey) {
    deleteWhere(*this, QStringLiteral("DERS_ID"), courseKey);
}

void AssignmentTable::deleteForClass(RowKey classKey) {
    deleteWhere(*this, QStringLiteral("SINIF_ID"), classKey);
}

// ---- placement rows ----

void PlacementTable::deletePlacements(RowKey assignmentKey) {
    // Uses thirdQuery, so results open in this operator's other queries survive the delete.
    thirdQuery.execute(
        QStringLiteral("DELETE FROM \"TABLO_ATAMA\" WHERE \"SOD_ID\" = %1").arg(assignmentKey));
}

// Replaces a row's blocks with unplaced work for its course's distribution. It does not look at
// the teacher: callers leave out rows with -1 themselves. Old blocks go first, so a member row or
// an unknown course ends with none.
void PlacementTable::rebuildPlacements(const AssignmentRecord& r) {
    Transaction t(*connection());
    deletePlacements(r.index);
    // A row joined to another class's lesson holds no placement rows: the lead row's hold its class too.
    if (owner()->assignments().leadOf(r.index) != 0) {
        t.commit();
        return;
    }
    const CourseRecordResult course = owner()->courses().loadCourse(r.courses);
    if (course.found) {
        PlacementRecord block;
        block.assignments = r.index;
        block.week = r.week;
        // A course that may be split or joined gets single-hour blocks that can be arranged
        // freely: a distribution sum of 5 gives five rows of SURE 1. Otherwise the lengths are
        // kept, so 2, 2, 1 gives three rows.
        if (course.mayBeSplit || course.mayBeJoined) {
            block.length = 1;
            for (int i = course.distributionSum(); i > 0; --i) addPlacement(block);
        } else {
            // The distribution is counted from 1 to 7; entries of zero are unused and make no
            // block.
            for (int k = 1; k <= 7; ++k) {
                if (course.distribution[k] == 0) continue;
                block.length = course.distribution[k];
                addPlacement(block);
            }
        }
    }
    t.commit();
}

bool PlacementTable::addPlacement(const PlacementRecord& r) {
    appendRow({{QStringLiteral("SOD_ID"), r.assignments},
               {QStringLiteral("HAFTA_NO"), r.week},
               {QStringLiteral("SURE"), r.length},
               {QStringLiteral("GUN_ID"), r.day},
               {QStringLiteral("SAAT_ID"), r.hour},
               {QStringLiteral("YERLESTIMI"), r.placed ? 1 : 0}});
    return true;
}

// Reads AYNI_GUN, with 0 for an unknown row or a file that lacks the column. SELECT * is needed
// for that: the column is looked for in the result instead of being named in the SQL. Stored
// values are forced into 0 to 2, so 5 reads as 2.
int AssignmentTable::sameDay(RowKey key) {
    runStatement(firstQuery, QStringLiteral("SELECT * FROM \"TABLO_SOD\" WHERE \"INDEX\" = %1").arg(key));
    if (firstQuery.recordCount() != 1 || !firstQuery.hasField(QStringLiteral("AYNI_GUN"))) return 0;
    return std::clamp(firstQuery.asInt(QStringLiteral("AYNI_GUN")), 0, 2);
}

// Refuses values outside 0 to 2 instead of clamping them as the reader does. Writes this one
// column and leaves the row's blocks as they are.
bool AssignmentTable::setSameDay(RowKey key, int value) {
    if (value < 0 || value > 2) return false;
    return changeRow(key, {{QStringLiteral("AYNI_GUN"), value}});
}

} // namespace torvik
