// Mapping a FET school onto courses, classes, teachers and class-teacher-course rows. Every record
// goes through the operation its entry window uses, and the names FET allows but the windows do not
// (long class names, teacher codes) are shortened into unique ones.
#include "FetImport.h"

#include "ImportValues.h"
#include "SchoolTables.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace torvik {

namespace {

int key(int day, int hour) {
    return day * 100 + hour;
}

// The name upper-cased when it fits, else its letters and digits cut to length; a number replaces
// the end when the name is taken.
QString shortened(const QString& text, int length, int attempt) {
    QString base = importName(text);
    if (base.size() > length || attempt > 0) {
        QString letters;
        for (QChar c : base)
            if (c.isLetterOrNumber()) letters += c;
        base = letters.left(length);
    }
    if (attempt == 0) return base;
    const QString n = QString::number(attempt + 1);
    return base.left(length - int(n.size())) + n;
}

struct ClassPlan {
    QString fetName, name;
    std::array<int, 8> entry{}, exit{};
    int key = -1;
    int booked = 0;
};

struct SubjectPlan {
    QString shortName, name;
};

struct LessonPlan {
    int cls = -1;        // position in classes_
    int subject = -1;    // position in subjects_
    QString teacher;     // FET name, empty for none
    QVector<int> blocks; // lesson lengths in FET's order
    QString activities;  // ids, for messages
};

class FetImporter {
public:
    FetImporter(SchoolTables& f, const FetSchool& s, FetImportReport& out) : f_(f), s_(s), out_(out) {}

    bool run() {
        if (!gridFits()) return false;
        readNotAvailable();
        planSubjects();
        planClasses();
        planLessons();
        reportUnsupported();
        storeCourses();
        storeClasses();
        storeTeachers();
        storeDailyMaximum();
        storeLessonHours();
        storeAssignments();
        compareHours();
        return true;
    }

private:
    bool gridFits() {
        if (s_.days.isEmpty() || s_.days.size() > 7 || s_.hours.isEmpty() || s_.hours.size() > 16) {
            out_.error =
                QStringLiteral("FET dosyasında %1 gün ve günde %2 saat var; en az 1, en fazla 7 gün ve "
                               "16 saat aktarılabilir.")
                    .arg(s_.days.size())
                    .arg(s_.hours.size());
            return false;
        }
        for (int d = 0; d < s_.days.size(); ++d) dayOf_.insert(s_.days[d], d + 1);
        for (int h = 0; h < s_.hours.size(); ++h) hourOf_.insert(s_.hours[h], h + 1);
        out_.imported << QStringLiteral("Günler ve saatler: %1 gün × %2 saat (%3).")
                             .arg(s_.days.size())
                             .arg(s_.hours.size())
                             .arg(s_.days.join(QStringLiteral(", ")));
        return true;
    }

    // Unavailable day-hours by teacher and by students set; only hard (100 %) constraints count.
    void readNotAvailable() {
        auto collect = [&](const QVector<FetSchool::NotAvailable>& list, QHash<QString, QSet<int>>& into,
                           const QString& what) {
            for (const auto& na : list) {
                if (na.weight < 100) {
                    out_.dropped << QStringLiteral(
                                        "%1 %2 için müsait olmayan saatler: ağırlık %%3, bu programda "
                                        "yalnız kesin kısıtlama var; aktarılmadı.")
                                        .arg(what, na.who)
                                        .arg(na.weight);
                    continue;
                }
                for (const auto& [day, hour] : na.times) {
                    const int d = dayOf_.value(day), h = hourOf_.value(hour);
                    if (d == 0 || h == 0) {
                        out_.dropped << QStringLiteral("%1 %2: bilinmeyen gün ya da saat (%3 %4) atlandı.")
                                            .arg(what, na.who, day, hour);
                        continue;
                    }
                    into[na.who].insert(key(d, h));
                }
            }
        };
        collect(s_.teacherNotAvailable, teacherNA_, QStringLiteral("Öğretmen"));
        collect(s_.studentsNotAvailable, studentsNA_, QStringLiteral("Öğrenci grubu"));
    }

    void planSubjects() {
        QSet<QString> used;
        for (const FetSchool::Subject& subject : s_.subjects) {
            SubjectPlan p;
            p.name = importName(subject.longName.isEmpty() ? subject.name : subject.longName);
            const QString code = importName(subject.code);
            const QString base = code.isEmpty() || code.size() > 5 ? subject.name : code;
            for (int attempt = 0;; ++attempt) {
                p.shortName = shortened(base, 5, attempt);
                if (!used.contains(p.shortName)) break;
            }
            used.insert(p.shortName);
            if (p.shortName != importName(subject.name))
                out_.notes
                    << QStringLiteral("Ders %1 kısa adıyla aktarılıyor: %2.").arg(subject.name, p.shortName);
            subjectOf_.insert(subject.name, int(subjects_.size()));
            subjects_.push_back(p);
        }
    }

    // Sets with nothing divided below them: years without groups, and groups.
    void planClasses() {
        QSet<QString> used;
        for (const FetSchool::StudentsSet& set : s_.students) {
            const bool isClass = set.kind == FetSchool::SetKind::Group ||
                                 (set.kind == FetSchool::SetKind::Year && !set.divided);
            if (!isClass) continue;
            ClassPlan c;
            c.fetName = set.name;
            for (int attempt = 0;; ++attempt) {
                c.name = shortened(set.name, 6, attempt);
                if (!used.contains(c.name)) break;
            }
            used.insert(c.name);
            if (c.name != importName(set.name))
                out_.notes << QStringLiteral(
                                  "Sınıf %1 adıyla aktarılıyor: %2 (sınıf adı en fazla 6 karakter).")
                                  .arg(set.name, c.name);
            QSet<int> closed = studentsNA_.value(set.name);
            if (set.kind == FetSchool::SetKind::Group) closed.unite(studentsNA_.value(set.year));
            for (int d = 1; d <= s_.days.size(); ++d) {
                QVector<int> open;
                for (int h = 1; h <= s_.hours.size(); ++h)
                    if (!closed.contains(key(d, h))) open << h;
                if (open.isEmpty()) continue;
                c.entry[d] = open.first();
                c.exit[d] = open.last();
                if (open.size() != c.exit[d] - c.entry[d] + 1)
                    out_.notes << QStringLiteral(
                                      "%1, %2: müsait saatler aralıklı; %3 - %4 arası geliyor sayıldı.")
                                      .arg(c.name, s_.days[d - 1])
                                      .arg(c.entry[d])
                                      .arg(c.exit[d]);
            }
            classOf_.insert(set.name, int(classes_.size()));
            classes_.push_back(c);
        }
        for (const FetSchool::StudentsSet& set : s_.students) setKind_.insert(set.name, &set);
    }

    void planLessons() {
        // Split lessons share the id of their first part as group id.
        QVector<int> order;
        QHash<int, QVector<const FetSchool::Activity*>> parts;
        for (const FetSchool::Activity& a : s_.activities) {
            const int group = a.groupId != 0 ? a.groupId : a.id;
            if (!parts.contains(group)) order << group;
            parts[group].push_back(&a);
        }
        QSet<QString> teacherNames;
        for (const FetSchool::Teacher& t : s_.teachers) teacherNames.insert(t.name);
        QHash<QString, int> planOf; // class|subject
        for (int group : order) {
            const QVector<const FetSchool::Activity*>& list = parts[group];
            const FetSchool::Activity& a = *list.first();
            const QString what = QStringLiteral("Etkinlik %1 (%2, %3)")
                                     .arg(a.id)
                                     .arg(a.subject, a.students.join(QStringLiteral(" + ")));
            auto drop = [&](const QString& why) { out_.dropped << what + QStringLiteral(": ") + why; };
            if (!a.active) {
                drop(QStringLiteral("etkin değil."));
                continue;
            }
            if (!subjectOf_.contains(a.subject)) {
                drop(QStringLiteral("dersi ders listesinde yok."));
                continue;
            }
            if (a.students.size() != 1) {
                drop(a.students.isEmpty()
                         ? QStringLiteral("öğrenci grubu yok.")
                         : QStringLiteral("birden fazla öğrenci grubu; bir ders tek sınıfa verilir."));
                continue;
            }
            const QString set = a.students.first();
            if (!classOf_.contains(set)) {
                const FetSchool::StudentsSet* s = setKind_.value(set);
                drop(!s ? QStringLiteral("öğrenci grubu tanımsız.")
                     : s->kind == FetSchool::SetKind::Subgroup
                         ? QStringLiteral("%1 bir alt grup; alt gruplar sınıf olarak aktarılmaz.").arg(set)
                         : QStringLiteral("%1 gruplara ayrılmış; dersler grupların kendisine verilmeli.")
                               .arg(set));
                continue;
            }
            if (a.teachers.size() > 1) {
                drop(QStringLiteral("birden fazla öğretmen (%1); bir derse tek öğretmen verilir.")
                         .arg(a.teachers.join(QStringLiteral(", "))));
                continue;
            }
            const QString teacher = a.teachers.value(0);
            if (!teacher.isEmpty() && !teacherNames.contains(teacher)) {
                drop(QStringLiteral("öğretmeni %1 öğretmen listesinde yok.").arg(teacher));
                continue;
            }
            QVector<int> blocks;
            for (const FetSchool::Activity* part : list)
                if (part->active) blocks << std::max(1, part->duration);
            const int cls = classOf_.value(set), subject = subjectOf_.value(a.subject);
            const QString k = QStringLiteral("%1|%2").arg(cls).arg(subject);
            if (const auto it = planOf.constFind(k); it != planOf.constEnd()) {
                LessonPlan& p = lessons_[*it];
                if (p.teacher != teacher) {
                    drop(
                        QStringLiteral(
                            "%1 bu sınıfa %2 ile de veriliyor; bir sınıfın bir dersi tek öğretmenle "
                            "verilir.")
                            .arg(a.subject, p.teacher.isEmpty() ? QStringLiteral("öğretmensiz") : p.teacher));
                    continue;
                }
                p.blocks += blocks;
                p.activities += QStringLiteral(", ") + QString::number(a.id);
                continue;
            }
            if (teacher.isEmpty())
                out_.notes << what + QStringLiteral(": öğretmeni yok; öğretmensiz satır olarak aktarılıyor.");
            planOf.insert(k, int(lessons_.size()));
            lessons_.push_back({cls, subject, teacher, blocks, QString::number(a.id)});
        }
    }

    void reportUnsupported() {
        QStringList places;
        if (s_.rooms) places << QStringLiteral("%1 derslik").arg(s_.rooms);
        if (s_.buildings) places << QStringLiteral("%1 bina").arg(s_.buildings);
        if (!places.isEmpty())
            out_.dropped << places.join(QStringLiteral(" ve ")) +
                                QStringLiteral(" aktarılmadı: bu programda derslik ve bina yok.");
        if (s_.activityTags)
            out_.dropped << QStringLiteral("%1 etkinlik etiketi aktarılmadı.").arg(s_.activityTags);
        for (auto it = s_.otherTimeConstraints.begin(); it != s_.otherTimeConstraints.end(); ++it)
            out_.dropped
                << QStringLiteral("Zaman kısıtlaması %1: %2 tane aktarılmadı.").arg(it.key()).arg(it.value());
        for (auto it = s_.otherSpaceConstraints.begin(); it != s_.otherSpaceConstraints.end(); ++it)
            out_.dropped
                << QStringLiteral("Yer kısıtlaması %1: %2 tane aktarılmadı.").arg(it.key()).arg(it.value());
        if (s_.inactiveConstraints)
            out_.notes << QStringLiteral("%1 etkin olmayan kısıtlama atlandı.").arg(s_.inactiveConstraints);
        QSet<int> used;
        for (const LessonPlan& p : lessons_) used.insert(p.subject);
        for (int i = 0; i < subjects_.size(); ++i)
            if (!used.contains(i))
                out_.dropped << QStringLiteral(
                                    "Ders %1: etkinliği olmadığından haftalık saati yok; aktarılmadı.")
                                    .arg(s_.subjects[i].name);
    }

    // Blocks into the seven distribution entries, the first block first.
    Distribution distributionOf(const QVector<int>& given, bool& split, const QString& label) {
        QVector<int> blocks = given;
        Distribution d{};
        split = false;
        if (blocks.size() > 7) {
            if (std::all_of(blocks.begin(), blocks.end(), [](int b) { return b == 1; })) {
                // Single hours only: the may-be-split flag makes as many one-hour blocks as the sum.
                split = true;
                for (int k = 1; k <= 6; ++k) d[k] = 1;
                d[7] = int(blocks.size()) - 6;
                out_.notes << QStringLiteral(
                                  "%1: %2 tek saatlik parça; ders \"Bölünebilir\" olarak aktarılıyor.")
                                  .arg(label)
                                  .arg(blocks.size());
                return d;
            }
            while (blocks.size() > 7) {
                int best = 0;
                for (int i = 1; i + 1 < blocks.size(); ++i)
                    if (blocks[i] + blocks[i + 1] < blocks[best] + blocks[best + 1]) best = i;
                blocks[best] += blocks[best + 1];
                blocks.remove(best + 1);
            }
            out_.notes
                << QStringLiteral("%1: 7'den fazla parça; en kısa komşu parçalar birleştirildi.").arg(label);
        }
        for (int k = 1; k <= blocks.size(); ++k) d[k] = blocks[k - 1];
        return d;
    }

    void storeCourses() {
        auto& courses = f_.courses();
        int added = 0, reused = 0;
        for (LessonPlan& p : lessons_) {
            const SubjectPlan& subject = subjects_[p.subject];
            CourseRecord r;
            r.name = subject.name;
            r.shortName = subject.shortName;
            for (int b : p.blocks) r.weeklyHours += b;
            const QString label = QStringLiteral("%1 (%2 saat)").arg(r.shortName).arg(r.weeklyHours);
            r.distribution = distributionOf(p.blocks, r.mayBeSplit, label);
            const QString variant = QStringLiteral("%1|%2").arg(r.shortName).arg(r.weeklyHours);
            if (courseKey_.contains(variant)) {
                if (courseBlocks_.value(variant) != r.distribution)
                    out_.notes << QStringLiteral(
                                      "%1: sınıflarda farklı bölünüyor; ilk görülen bölünme (%2) kullanıldı.")
                                      .arg(label, blocksText(courseBlocks_.value(variant)));
                continue;
            }
            const int code = courses.checkNewCourse(r);
            RowKey k = -1;
            if (code == 2) {
                const CourseRecordResult existing = courses.findCourseVariant(r.shortName, r.weeklyHours);
                k = existing.index;
                ++reused;
                if (existing.distribution != r.distribution)
                    out_.notes << QStringLiteral("%1 zaten kayıtlı; kayıtlı bölünmesi (%2) kullanılıyor.")
                                      .arg(label, blocksText(existing.distribution));
            } else if (code == 0) {
                courses.addCourse(r, &k);
                ++added;
            } else {
                out_.dropped << QStringLiteral("%1: %2").arg(label, courses.checkMessage(code));
            }
            courseKey_.insert(variant, k);
            courseBlocks_.insert(variant, r.distribution);
        }
        out_.courses = added;
        out_.imported << QStringLiteral("Dersler: %1 yeni%2.")
                             .arg(added)
                             .arg(reused ? QStringLiteral(", %1 kayıtlı olan kullanıldı").arg(reused)
                                         : QString());
    }

    void storeClasses() {
        auto& week = f_.attendance();
        int added = 0, reused = 0;
        for (ClassPlan& c : classes_) {
            AttendanceRecord r;
            r.schoolClass = {0, c.name, 0, 0, 0};
            r.week = 0;
            for (int d = 1; d <= 7; ++d) r.setDay(d, c.entry[d], c.exit[d]);
            const ClassWeekCodes codes = week.checkNewClassWithWeek(r);
            if (codes.nameCode == 1) {
                c.key = classKeyByName(c.name);
                ++reused;
                out_.notes << QStringLiteral("Sınıf %1 zaten kayıtlı; saatleri değiştirilmedi.").arg(c.name);
                continue;
            }
            if (!codes.ok() || !week.addClassWithWeeks(r)) {
                out_.dropped << QStringLiteral("Sınıf %1: %2")
                                    .arg(c.name, week.weekMessages(codes).join(QLatin1Char(' ')));
                continue;
            }
            c.key = r.schoolClass.index;
            ++added;
        }
        out_.classes = added;
        out_.imported << QStringLiteral("Sınıflar: %1 yeni%2 (müsait saatlerinden geliş-gidiş saatleriyle).")
                             .arg(added)
                             .arg(reused ? QStringLiteral(", %1 kayıtlı olan kullanıldı").arg(reused)
                                         : QString());
    }

    int classKeyByName(const QString& name) {
        for (const ListItem& c : f_.classes().fillClassPicker(QStringLiteral("INDEX"), name, false))
            if (c.caption == name) return c.data;
        return -1;
    }

    void storeTeachers() {
        auto& teachers = f_.teachers();
        int added = 0, reused = 0, closedTeachers = 0, closedHours = 0;
        QHash<QString, QString> subjectOfTeacher;
        for (const LessonPlan& p : lessons_)
            if (!p.teacher.isEmpty() && !subjectOfTeacher.contains(p.teacher))
                subjectOfTeacher.insert(p.teacher, subjects_[p.subject].name);
        for (const FetSchool::Teacher& t : s_.teachers) {
            TeacherRecord r;
            r.name = importName(t.name);
            r.title = -1;
            r.dutyDay = -1;
            const QString qualified = t.qualifiedSubjects.value(0);
            r.subject = subjectOf_.contains(qualified) ? subjects_[subjectOf_.value(qualified)].name
                                                       : subjectOfTeacher.value(t.name);
            const int code = chooseTeacherCode(teachers, r);
            if (code == 2) {
                teacherKey_.insert(t.name, teacherKeyByName(r.name));
                ++reused;
                out_.notes << QStringLiteral("Öğretmen %1 zaten kayıtlı; kapalı saatleri değiştirilmedi.")
                                  .arg(r.name);
                continue;
            }
            if (code != 0) {
                out_.dropped << QStringLiteral("Öğretmen %1: %2").arg(r.name, teachers.teacherMessage(code));
                continue;
            }
            RowKey k = -1;
            teachers.addTeacher(r, &k);
            teacherKey_.insert(t.name, k);
            ++added;
            const QSet<int> closed = teacherNA_.value(t.name);
            if (closed.isEmpty()) continue;
            QString table = allOpenHours();
            for (int dh : closed) table[(dh / 100 - 1) * 16 + (dh % 100 - 1)] = QLatin1Char('0');
            teachers.setClosedHours(k, 0, table);
            ++closedTeachers;
            closedHours += int(closed.size());
        }
        out_.teachers = added;
        out_.imported << QStringLiteral("Öğretmenler: %1 yeni%2 (kodları adlarından).")
                             .arg(added)
                             .arg(reused ? QStringLiteral(", %1 kayıtlı olan kullanıldı").arg(reused)
                                         : QString());
        if (closedTeachers)
            out_.imported << QStringLiteral("Kapalı saatler: %1 öğretmenin %2 saati (1. hafta).")
                                 .arg(closedTeachers)
                                 .arg(closedHours);
    }

    int teacherKeyByName(const QString& name) {
        for (const ListItem& t :
             f_.teachers().fillTeacherPicker(QStringLiteral("INDEX"), name, QString(), false))
            if (t.caption == name) return t.data;
        return -1;
    }

    void storeDailyMaximum() {
        int schoolWide = 0;
        for (const auto& m : s_.maxHoursDaily)
            if (m.teacher.isEmpty() && m.weight >= 100 && m.maximum > 0)
                schoolWide = schoolWide == 0 ? m.maximum : std::min(schoolWide, m.maximum);
        for (const auto& m : s_.maxHoursDaily) {
            if (m.teacher.isEmpty() && m.weight >= 100) continue;
            if (m.weight >= 100 && m.maximum == schoolWide) continue;
            out_.dropped
                << (m.teacher.isEmpty()
                        ? QStringLiteral("Öğretmenlere günde en çok %1 saat (ağırlık %%2): yalnız kesin "
                                         "sınır aktarılır.")
                              .arg(m.maximum)
                              .arg(m.weight)
                        : QStringLiteral("%1 için günde en çok %2 saat: bu programda günlük sınır bütün "
                                         "öğretmenler için birdir; aktarılmadı.")
                              .arg(m.teacher)
                              .arg(m.maximum));
        }
        if (schoolWide == 0) return;
        f_.teachers().setDailyMaximum(schoolWide);
        out_.imported << QStringLiteral("Bir öğretmene günde en çok %1 ders saati.").arg(schoolWide);
    }

    // Hour names that are clock times ("08:30" or "08:30-09:10") become the lesson-hour times, but
    // only where none were entered yet.
    void storeLessonHours() {
        static const QRegularExpression time(
            QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:\\s*[-–]\\s*(\\d{1,2})[:.](\\d{2}))?$"));
        QStringList starts, ends;
        for (const QString& h : s_.hours) {
            const auto m = time.match(h.trimmed());
            if (!m.hasMatch()) {
                out_.notes << QStringLiteral(
                    "FET saat adları saat olarak okunamadı; ders saatleri değiştirilmedi.");
                return;
            }
            auto hhmm = [](const QString& hh, const QString& mm) {
                return QStringLiteral("%1:%2").arg(hh.toInt(), 2, 10, QLatin1Char('0')).arg(mm);
            };
            starts << hhmm(m.captured(1), m.captured(2));
            ends << (m.captured(3).isEmpty() ? QStringLiteral("00:00") : hhmm(m.captured(3), m.captured(4)));
        }
        auto& lessonHours = f_.lessonHours();
        LessonHourRecords table{};
        lessonHours.loadLessonHours(table);
        static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
        for (int i = 1; i <= 64; ++i)
            if (table[i].name.contains(nonZeroDigit)) {
                out_.notes << QStringLiteral("Ders saatleri zaten girilmiş; FET saatleri yazılmadı.");
                return;
            }
        for (int g = 0; g < 4; ++g)
            for (int h = 1; h <= 16; ++h) {
                LessonHourRecord& r = table[16 * g + h];
                const QStringList& source = g % 2 == 0 ? starts : ends;
                r.name = h <= source.size() ? source[h - 1] : QStringLiteral("00:00");
                r.weekday = g < 2;
            }
        lessonHours.storeLessonHours(table, 64);
        out_.imported
            << QStringLiteral("Ders saatleri: %1 saatin başlangıcı FET saat adlarından.").arg(starts.size());
    }

    void storeAssignments() {
        auto& assignments = f_.assignments();
        QHash<int, QStringList> taken;
        int added = 0;
        for (const LessonPlan& p : lessons_) {
            ClassPlan& c = classes_[p.cls];
            const SubjectPlan& subject = subjects_[p.subject];
            int hours = 0;
            for (int b : p.blocks) hours += b;
            const int course =
                courseKey_.value(QStringLiteral("%1|%2").arg(subject.shortName).arg(hours), -1);
            if (c.key < 0 || course < 0) continue; // reported where the class or course was refused
            if (!taken.contains(c.key)) assignments.listForClassWeek(c.key, 0, taken[c.key]);
            if (taken[c.key].contains(subject.shortName)) {
                out_.dropped << QStringLiteral("%1 %2 (etkinlik %3): Bu ders zaten tanimli")
                                    .arg(c.name, subject.shortName, p.activities);
                continue;
            }
            AssignmentRecord r;
            r.classes = c.key;
            r.courses = course;
            r.teachers = p.teacher.isEmpty() ? -1 : teacherKey_.value(p.teacher, -1);
            r.week = 0;
            assignments.addAssignment(r);
            taken[c.key] << subject.shortName;
            c.booked += hours;
            ++added;
        }
        out_.assignments = added;
        out_.imported << QStringLiteral(
                             "Sınıf-öğretmen-ders satırları: %1 (1. hafta, FET'teki bölünmeleriyle).")
                             .arg(added);
    }

    // The run window wants a class's hours of presence to equal its courses' hours.
    void compareHours() {
        for (const ClassPlan& c : classes_) {
            int presence = 0;
            for (int d = 1; d <= 7; ++d)
                if (c.entry[d] != 0 && c.exit[d] != 0) presence += c.exit[d] - c.entry[d] + 1;
            if (c.key >= 0 && c.booked > 0 && presence != c.booked)
                out_.notes << QStringLiteral("%1: okulda %2 saat, dersleri %3 saat; atamadan önce eşitleyin.")
                                  .arg(c.name)
                                  .arg(presence)
                                  .arg(c.booked);
        }
    }

    SchoolTables& f_;
    const FetSchool& s_;
    FetImportReport& out_;
    QHash<QString, int> dayOf_, hourOf_;
    QHash<QString, QSet<int>> teacherNA_, studentsNA_;
    QVector<SubjectPlan> subjects_;
    QHash<QString, int> subjectOf_;
    QVector<ClassPlan> classes_;
    QHash<QString, int> classOf_;
    QHash<QString, const FetSchool::StudentsSet*> setKind_;
    QVector<LessonPlan> lessons_;
    QHash<QString, int> courseKey_;
    QHash<QString, Distribution> courseBlocks_;
    QHash<QString, int> teacherKey_;
};

} // namespace

FetImportReport runFetImport(SchoolTables& factory, const FetSchool& school, bool write) {
    FetImportReport out;
    Database& db = *factory.connection();
    if (db.inTransaction()) {
        out.error = QStringLiteral("Başka bir kayıt işlemi sürerken içe aktarma yapılamaz.");
        return out;
    }
    try {
        Transaction t(db);
        if (!FetImporter(factory, school, out).run()) return out;
        if (write) {
            t.commit();
            out.written = true;
        }
    } catch (const DatabaseError& e) {
        out.written = false;
        out.error = e.message();
    }
    return out;
}

} // namespace torvik
