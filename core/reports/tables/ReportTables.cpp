// The seven fills of the report working tables: the rows made from the model, written by the store's
// table writer, one transaction per table.
#include "ReportTables.h"

#include "Rules.h"

#include "ClassHourLessons.h"
#include "OverallTimetable.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace torvik {

// Copies the loaded model into the database tables behind the printed timetables. Each fill opens
// a ReportTableWriter with its column names, appends rows whose values stand in that same order,
// and commits last. The weekly fills read the grids themselves, write just the chosen slots and
// return a filter with the checked ids, while the sheet fills take their texts from an
// OverallTimetable. The helpers give an empty text for a slot out of range, so a free hour still
// fills its columns.
QString printedTime(const std::string& time) {
    const QString t = QString::fromStdString(time).trimmed();
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }) ? t : QString();
}

// One missing side still prints the dash: "08:30" with a blank exit gives "08:30 - ".
QString hourLabel(const std::string& entry, const std::string& exit) {
    const QString from = printedTime(entry), to = printedTime(exit);
    if (from.isEmpty() && to.isEmpty()) return {};
    return from + QStringLiteral(" - ") + to;
}

// No ids give an empty text, whether filtering is off or nothing is checked; only enabled tells
// the two apart.
QString SelectionFilter::text() const {
    QString out;
    for (const qint64 id : ids) {
        if (!out.isEmpty()) out += QStringLiteral(" OR ");
        out += QStringLiteral("INDEX = ") + QString::number(id);
    }
    return out;
}

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The block at a grid cell, or null for a free hour (and for a slot the model does not hold).
const Block* blockAt(const Model& m, int e) {
    // The index is held below both the model's count and the vector's size, so a count larger than
    // the vector cannot lead past its end.
    return e >= 1 && e <= m.blockCount && e < int(m.blocks.size()) ? &m.blocks[e] : nullptr;
}

// Texts of the entities a block refers to by slot; slot 0 holds no entity and reads empty.
QString courseShortName(const Model& m, const Block* e) {
    return e && e->courseSlot >= 1 && e->courseSlot <= m.courseCount
               ? text(m.courses[e->courseSlot].shortName)
               : QString();
}
// A joined lesson shows in its teacher's timetable once, with all its classes ("9A,9B").
QString className(const Model& m, const Block* e) {
    if (!e || e->classSlot < 1 || e->classSlot > m.classCount) return QString();
    // Only a joined lesson needs the list of its classes; any other names the class in its own
    // slot.
    if (!e->shared) return text(m.classes[e->classSlot].name);
    QStringList names;
    for (int c : rules::classesOf(m, *e))
        if (c >= 1 && c <= m.classCount) names << text(m.classes[c].name);
    return names.join(QLatin1Char(','));
}
const Teacher* teacherOf(const Model& m, const Block* e) {
    return e && e->teacherSlot >= 1 && e->teacherSlot <= m.teacherCount ? &m.teachers[e->teacherSlot]
                                                                        : nullptr;
}

// "DERS_" gives DERS_1 up to DERS_16, in the same hour order in which the loops below fill the
// rows.
QStringList numbered(const QString& prefix) {
    QStringList out;
    for (int h = 1; h <= kHours; ++h) out << prefix + QString::number(h);
    return out;
}

// The clamp keeps a loop over slots within the model's limit, and a negative count gives no rows.
int teacherCount(const Model& m) {
    return std::clamp(m.teacherCount, 0, kMaxTeachers);
}
int classCount(const Model& m) {
    return std::clamp(m.classCount, 0, kMaxClasses);
}

// Appends the checked entry's id to the filter; true when the slot's rows are written.
bool choose(const ReportSelection& selection, int slot, RowId id, SelectionFilter& filter) {
    const bool checked = selection.isChecked(slot);
    // Checked ids are collected even when everyone is selected; the filter is then off and
    // accepts() ignores them.
    if (checked) filter.ids << id;
    return selection.all || checked;
}

} // namespace

// A row holds the id, the day, 16 course names, 16 class names and the lesson count: 35 values
// that must follow the column list. OGRETMEN_GUN_ID is not in that list, so this fill writes no
// value to it.
SelectionFilter fillTeacherWeek(Database& db, const Model& model, const ReportSelection& selection) {
    ReportTableWriter out(db, QLatin1String(kTeacherWeekTable),
                          QStringList{QStringLiteral("OGRETMEN_ID"), QStringLiteral("GUN_ID")}
                              << numbered(QStringLiteral("DERS_")) << numbered(QStringLiteral("SINIF_"))
                              << QStringLiteral("TOPLAM_DERS_SAATI"),
                          {QStringLiteral("TOPLAM_DERS_SAATI"), QStringLiteral("OGRETMEN_GUN_ID")});
    SelectionFilter filter;
    filter.enabled = !selection.all;
    for (int slot = 1; slot <= teacherCount(model); ++slot) {
        const Teacher& teacher = model.teachers[slot];
        if (!choose(selection, slot, teacher.id, filter)) continue;
        for (int d = 1; d <= kDays; ++d) {
            QVariantList row{teacher.id, d};
            // The class names wait in a list of their own because all DERS_ columns come before
            // the first SINIF_ column.
            QVariantList classes;
            int lessons = 0;
            for (int h = 1; h <= kHours; ++h) {
                const Block* e = blockAt(model, teacher.blockGrid[d][h]);
                row << courseShortName(model, e);
                classes << className(model, e);
                // A block without a class still prints its course but is not counted: six blocks,
                // one of them without a class, give 5.
                if (e && e->classSlot > 0) ++lessons;
            }
            // Streaming one list into another appends its elements, so the row stays flat.
            out.append(row << classes << lessons);
        }
    }
    out.commit();
    return filter;
}

// Built like the teacher's week, with teacher codes in the second half of the row. A class divided
// into groups can put several lessons into one cell, so its hours take a path of their own.
SelectionFilter fillClassWeek(Database& db, const Model& model, const ReportSelection& selection) {
    ReportTableWriter out(db, QLatin1String(kClassWeekTable),
                          QStringList{QStringLiteral("SINIF_ID"), QStringLiteral("GUN_ID")}
                              << numbered(QStringLiteral("DERS_")) << numbered(QStringLiteral("OGRETMEN_"))
                              << QStringLiteral("TOPLAM_DERS_SAATI"),
                          {QStringLiteral("TOPLAM_DERS_SAATI")});
    SelectionFilter filter;
    filter.enabled = !selection.all;
    for (int slot = 1; slot <= classCount(model); ++slot) {
        const SchoolClass& cls = model.classes[slot];
        if (!choose(selection, slot, cls.id, filter)) continue;
        for (int d = 1; d <= kDays; ++d) {
            QVariantList row{cls.id, d};
            QVariantList teachers;
            int lessons = 0;
            for (int h = 1; h <= kHours; ++h) {
                if (!cls.groups.empty()) {
                    // Lessons of the class's groups at one hour: each of them, with its groups.
                    const std::vector<ClassHourLesson> shared = classLessonsAt(model, slot, d, h);
                    if (ofGroups(shared)) {
                        row << groupCellText(shared, [&](int e) { return courseShortName(model, &model.blocks[e]); });
                        teachers << groupCellParts(shared, [&](int e) {
                            const Teacher* t = teacherOf(model, &model.blocks[e]);
                            return t ? text(t->code) : QString();
                        });
                        // Counts the hour, not its lessons: two groups taught side by side add 1.
                        ++lessons;
                        // The hour has its two values by now; going on to the grid would add a
                        // second pair and shift all later columns.
                        continue;
                    }
                }
                const Block* e = blockAt(model, cls.blockGrid[d][h]);
                const Teacher* teacher = teacherOf(model, e);
                row << courseShortName(model, e);
                teachers << (teacher ? text(teacher->code) : QString());
                // Here a block counts when it has a teacher slot, where the teacher's week asks
                // for a class slot.
                if (e && e->teacherSlot > 0) ++lessons;
            }
            out.append(row << teachers << lessons);
        }
    }
    out.commit();
    return filter;
}

namespace {

// idOf maps a slot to its id, which lets teachers and classes share the loop. The count must
// already be clamped, as both callers do; rows come slot by slot with the days ascending.
template <class IdOf>
void fillDays(Database& db, const QString& table, const QString& idColumn, int count, IdOf idOf) {
    ReportTableWriter out(db, table, {idColumn, QStringLiteral("GUN_ID")});
    for (int slot = 1; slot <= count; ++slot)
        for (int d = 1; d <= kDays; ++d) out.append({idOf(slot), d});
    out.commit();
}

} // namespace

void fillTeacherDays(Database& db, const Model& model) {
    fillDays(db, QLatin1String(kTeacherDaysTable), QStringLiteral("OGRETMEN_ID"), teacherCount(model),
             [&model](int slot) { return model.teachers[slot].id; });
}

void fillClassDays(Database& db, const Model& model) {
    fillDays(db, QLatin1String(kClassDaysTable), QStringLiteral("SINIF_ID"), classCount(model),
             [&model](int slot) { return model.classes[slot].id; });
}

void fillTeacherSheet(Database& db, const Model& model) {
    // The temporary sheet lives until the inner fill returns, and the model it refers to outlives
    // both.
    fillTeacherSheet(db, OverallTimetable(model, OverallBy::Teacher));
}

// The sheet must be built by teacher, which is not checked: memberId() goes into OGRETMEN_ID
// whatever the sheet holds. Free hours get a row with empty texts, so each member has kDays *
// kHours rows.
void fillTeacherSheet(Database& db, const OverallTimetable& sheet) {
    ReportTableWriter out(db, QLatin1String(kTeacherSheetTable),
                          {QStringLiteral("OGRETMEN_ID"), QStringLiteral("GUN_ID"),
                           QStringLiteral("DERS_ADI"), QStringLiteral("SINIF_ADI"),
                           QStringLiteral("SAAT_ID")});
    for (int i = 1; i <= sheet.memberCount(); ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                out.append({sheet.memberId(i), d, sheet.courseName(i, d, h), sheet.className(i, d, h), h});
    out.commit();
}

void fillClassSheet(Database& db, const Model& model) {
    fillClassSheet(db, OverallTimetable(model, OverallBy::Class));
}

// Needs a sheet built by class. Where groups have lessons at one hour, courseName() and
// teacherName() return the combined texts, so that hour is still a single row.
void fillClassSheet(Database& db, const OverallTimetable& sheet) {
    ReportTableWriter out(db, QLatin1String(kClassSheetTable),
                          {QStringLiteral("SINIF_ID"), QStringLiteral("GUN_ID"), QStringLiteral("DERS_ADI"),
                           QStringLiteral("OGRETMEN_ADI"), QStringLiteral("SAAT_ID")});
    for (int i = 1; i <= sheet.memberCount(); ++i)
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h)
                out.append({sheet.memberId(i), d, sheet.courseName(i, d, h), sheet.teacherName(i, d, h), h});
    out.commit();
}

// No hour number is written, so an hour without times still gets its row with an empty label;
// leaving it out would move the later hours up.
void fillHourLabels(Database& db, const Model& model) {
    ReportTableWriter out(db, QLatin1String(kHourLabelsTable), {QStringLiteral("SAAT_ADI")});
    for (int h = 1; h <= kHours; ++h)
        out.append({hourLabel(model.lessonHourTexts[h][1], model.lessonHourTexts[h][2])});
    out.commit();
}

} // namespace torvik
