// The bulk commands over the record operations.
#include "BulkCommands.h"

#include "SchoolTables.h"

#include <QRegularExpression>

#include <algorithm>

namespace torvik {

LessonTimes generateLessonTimes(const LessonTimeRule& rule) {
    LessonTimes t;
    for (int h = 0; h < 16; ++h) t.starts[h] = t.ends[h] = QLatin1String(kNoLessonTime);
    if (!rule.firstStart.isValid()) {
        t.error = QStringLiteral("İlk dersin başlangıç saati geçerli değil.");
        return t;
    }
    if (rule.lessonMinutes < 1 || rule.hours < 1 || rule.hours > 16) {
        t.error = QStringLiteral("Ders süresi en az 1 dakika, ders sayısı 1 ile 16 arasında olmalı.");
        return t;
    }
    int minute = rule.firstStart.hour() * 60 + rule.firstStart.minute();
    auto text = [](int m) {
        return QStringLiteral("%1:%2")
            .arg(m / 60, 2, 10, QLatin1Char('0'))
            .arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    for (int h = 0; h < rule.hours; ++h) {
        const int end = minute + rule.lessonMinutes;
        if (end > 24 * 60) {
            t.error = QStringLiteral("%1. ders gece yarısından sonra bitiyor; ilk saati, ders süresini, "
                                     "teneffüsleri ya da ders sayısını azaltın.")
                          .arg(h + 1);
            return t;
        }
        t.starts[h] = text(minute);
        t.ends[h] = text(end);
        const int pause =
            rule.breaks.isEmpty() ? 0 : rule.breaks[std::min<qsizetype>(h, rule.breaks.size() - 1)];
        minute = end + pause;
    }
    return t;
}

bool parseBreaks(const QString& text, QVector<int>& breaks, QString& error) {
    breaks.clear();
    static const QRegularExpression sep(QStringLiteral("[,;\\s]+"));
    for (const QString& part : text.split(sep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int m = part.toInt(&ok);
        if (!ok || m < 0 || m > 240) {
            error =
                QStringLiteral("Teneffüs süreleri 0 ile 240 arasında dakikalar olmalı: \"%1\".").arg(part);
            return false;
        }
        breaks << m;
    }
    if (breaks.isEmpty()) {
        error = QStringLiteral("Teneffüs süresini yazın (örneğin 10, ya da her teneffüs için 10, 10, 20).");
        return false;
    }
    return true;
}

BulkResult applyAttendance(SchoolTables& f, int sourceClass, const QVector<int>& targetClasses) {
    BulkResult r;
    auto& week = f.attendance();
    try {
        Transaction t(*f.connection());
        const AttendanceRecordResult source = week.loadWeeklyRow(week.findWeeklyRow(sourceClass, 0));
        if (!source.found) {
            r.error = QStringLiteral("Kaynak sınıfın 1. hafta saatleri bulunamadı.");
            return r;
        }
        for (int target : targetClasses) {
            if (target == sourceClass) continue;
            AttendanceRecordResult row = week.loadWeeklyRow(week.findWeeklyRow(target, 0));
            if (!row.found) {
                r.failed
                    << QStringLiteral("%1: 1. hafta satırı yok.").arg(f.classes().loadClass(target).name);
                continue;
            }
            row.entryHour = source.entryHour;
            row.exitHour = source.exitHour;
            const ClassWeekCodes codes = week.checkChangedWeek(row);
            if (!codes.ok() || !week.changeWeek(row)) {
                r.failed << row.schoolClass.name + QStringLiteral(": ") +
                                week.weekMessages(codes).join(QLatin1Char(' '));
                continue;
            }
            ++r.changed;
        }
        t.commit();
    } catch (const DatabaseError& e) {
        r = BulkResult{};
        r.error = e.message();
    }
    return r;
}

QVector<RowKey> assignmentRowsOf(SchoolTables& f, int classKey) {
    QVector<RowKey> keys;
    for (const ListItem& item : f.assignments().groupedListForClass(classKey)) keys += item.keys;
    std::sort(keys.begin(), keys.end());
    return keys;
}

BulkResult copyAssignmentsWithTeachers(SchoolTables& f, int sourceClass, const QVector<int>& targetClasses) {
    BulkResult r;
    auto& assignments = f.assignments();
    try {
        Transaction t(*f.connection());
        QVector<AssignmentRecord> rows;
        for (RowKey key : assignmentRowsOf(f, sourceClass))
            if (const AssignmentRecordResult row = assignments.loadAssignment(key); row.found) rows << row;
        for (int target : targetClasses) {
            if (target == sourceClass) continue;
            for (RowKey key : assignmentRowsOf(f, target)) assignments.deleteAssignment(key);
            for (AssignmentRecord copy : rows) {
                copy.classes = target;
                assignments.addAssignment(copy);
            }
            ++r.changed;
        }
        t.commit();
    } catch (const DatabaseError& e) {
        r = BulkResult{};
        r.error = e.message();
    }
    return r;
}

ClosedGrid closedGridFromText(const QString& table) {
    ClosedGrid g{};
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h) {
            const int pos = (d - 1) * 16 + h - 1;
            g[d][h] = pos < table.size() && table[pos] == QLatin1Char('0');
        }
    return g;
}

QString closedTextFromGrid(const ClosedGrid& grid) {
    QString t = allOpenHours();
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h)
            if (grid[d][h]) t[(d - 1) * 16 + h - 1] = QLatin1Char('0');
    return t;
}

} // namespace torvik
