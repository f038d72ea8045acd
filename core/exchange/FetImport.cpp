// Mapping a FET school onto courses, classes, teachers and class-teacher-course rows. Every record
// goes through the operation its entry window uses, and the names FET allows but the windows do not
// (long class names, teacher codes) are shortened into unique ones. Only constraints at 100 % become
// rules; what the model cannot hold, or holds only in part, is listed.
#include "FetImport.h"

#include "FetClasses.h"
#include "FetTimes.h"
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

bool hard(double weight) {
    return weight >= 100;
}

// The most blocks one class-teacher-course row holds.
constexpr int kMostBlocks = 24;

QString percent(double weight) {
    return QStringLiteral("%") + QString::number(weight);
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
    QStringList above;   // the FET sets above it (its group, its year), whose rules apply to it too
    bool whole = false;  // a divided year taken as one class
    std::array<int, 8> entry{}, exit{};
    int closedInside = 0; // hours inside the attendance windows the class is away (FET counts no gap there)
    ClassFreeHours freeHours;
    RowKey key = -1;
    int booked = 0;
};

struct SubjectPlan {
    QString shortName, name;
};

struct LessonPlan {
    QString shortName;   // the course's short name, decided when the courses are stored
    int cls = -1;        // position in classes_
    int subject = -1;    // position in subjects_
    int variant = 0;     // 0: the subject's own short name; n: the n-th other teacher of the class's subject
    QString teacher;     // FET name, empty for none
    QVector<int> blocks; // lesson lengths in FET's order
    QVector<int> parts;  // FET ids of the active parts, in the same order
    QString activities;  // ids, for messages
    int sameDay = 0;     // AYNI_GUN
    QVector<int> joined{};       // the other classes of a lesson for several of them, positions in classes_
    QStringList further{};       // FET names of its further teachers, who teach it at the same hours
    RowKey assignment = -1;      // the TABLO_SOD row once stored
};

struct TeacherPlan {
    TeacherLimits limits;
};

class FetImporter {
public:
    FetImporter(SchoolTables& f, const FetSchool& s, FetImportReport& out) : f_(f), s_(s), out_(out) {}

    bool run() {
        if (!gridFits()) return false;
        if (!readBreaks()) return false;
        readNotAvailable();
        planSubjects();
        planClasses();
        planLessons();
        planClassForms();
        planTeacherLimits();
        planSameDays();
        reportUnsupported();
        storeCourses();
        storeClasses();
        storeTeachers();
        storeDailyMaximum();
        storeLessonHours();
        storeAssignments();
        storePins();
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
        out_.imported << QStringLiteral("Günler ve saatler: %1 gün × %2 saat (%3).")
                             .arg(s_.days.size())
                             .arg(s_.hours.size())
                             .arg(s_.days.join(QStringLiteral(", ")));
        return true;
    }

    // Breaks at 100 %: an hour that is a break on every day leaves the grid (the lesson hours after it
    // move up; its time stays with the names); a break on some days only is no lesson hour for anyone.
    bool readBreaks() {
        QSet<QPair<QString, QString>> slots;
        for (const auto& b : s_.breaks) {
            if (!hard(b.weight)) {
                out_.dropped << QStringLiteral("Teneffüs saatleri (ağırlık %1): yalnız kesin kısıtlama aktarılır.")
                                    .arg(percent(b.weight));
                continue;
            }
            for (const auto& t : b.times) slots.insert(t);
        }
        QStringList removed;
        for (const QString& hour : s_.hours) {
            bool everyDay = !s_.days.isEmpty();
            for (const QString& day : s_.days) everyDay = everyDay && slots.contains({day, hour});
            if (everyDay) {
                removed << hour;
                continue;
            }
            kept_ << hour;
            hourOf_.insert(hour, int(kept_.size()));
        }
        if (kept_.isEmpty()) {
            out_.error = QStringLiteral("FET dosyasında her saat her gün teneffüs; ders saati kalmıyor.");
            return false;
        }
        if (!removed.isEmpty())
            out_.notes << QStringLiteral("Her gün teneffüs olan saatler ders saatlerinden çıkarıldı: %1 "
                                         "(iki saatlik bir ders bu teneffüsün iki yanına yerleşebilir).")
                              .arg(removed.join(QStringLiteral(", ")));
        for (const auto& [day, hour] : slots) {
            const int d = dayOf_.value(day), h = hourOf_.value(hour);
            if (d != 0 && h != 0) breaks_.insert(key(d, h));
        }
        if (!breaks_.isEmpty())
            out_.imported << QStringLiteral("Teneffüsler: %1 saat, bütün öğretmenlere kapalı ve sınıflar için "
                                            "müsait olmayan saat sayıldı.")
                                 .arg(breaks_.size());
        return true;
    }

    // Unavailable day-hours by teacher and by students set; only hard (100 %) constraints count. Hours
    // that left the grid as breaks are nobody's anyway.
    void readNotAvailable() {
        auto collect = [&](const QVector<FetSchool::NotAvailable>& list, QHash<QString, QSet<int>>& into,
                           const QString& what) {
            for (const auto& na : list) {
                if (na.weight < 100) {
                    out_.dropped << QStringLiteral(
                                        "%1 %2 için müsait olmayan saatler: ağırlık %3, bu programda "
                                        "yalnız kesin kısıtlama var; aktarılmadı.")
                                        .arg(what, na.who, percent(na.weight));
                    continue;
                }
                for (const auto& [day, hour] : na.times) {
                    const int d = dayOf_.value(day);
                    if (d == 0 || !s_.hours.contains(hour)) {
                        out_.dropped << QStringLiteral("%1 %2: bilinmeyen gün ya da saat (%3 %4) atlandı.")
                                            .arg(what, na.who, day, hour);
                        continue;
                    }
                    if (const int h = hourOf_.value(hour)) into[na.who].insert(key(d, h));
                }
            }
        };
        collect(s_.teacherNotAvailable, teacherNA_, QStringLiteral("Öğretmen"));
        collect(s_.studentsNotAvailable, studentsNA_, QStringLiteral("Öğrenci grubu"));
    }

    void planSubjects() {
        for (const FetSchool::Subject& subject : s_.subjects) {
            SubjectPlan p;
            p.name = importName(subject.longName.isEmpty() ? subject.name : subject.longName);
            const QString code = importName(subject.code);
            const QString base = code.isEmpty() || code.size() > 5 ? subject.name : code;
            for (int attempt = 0;; ++attempt) {
                p.shortName = shortened(base, 5, attempt);
                if (!usedShortNames_.contains(p.shortName)) break;
            }
            usedShortNames_.insert(p.shortName);
            if (p.shortName != importName(subject.name))
                out_.notes
                    << QStringLiteral("Ders %1 kısa adıyla aktarılıyor: %2.").arg(subject.name, p.shortName);
            subjectOf_.insert(subject.name, int(subjects_.size()));
            subjects_.push_back(p);
        }
    }

    // The short name of the n-th other teacher's lesson of a subject in one class: a free name made from
    // the subject's own ("MAT2"), the same for that rank in every class.
    QString variantName(int subject, int variant) {
        const QString k = QStringLiteral("%1|%2").arg(subject).arg(variant);
        if (const auto it = variantNames_.constFind(k); it != variantNames_.constEnd()) return *it;
        QString name;
        for (int attempt = variant;; ++attempt) {
            name = shortened(subjects_[subject].shortName, 5, attempt);
            if (!usedShortNames_.contains(name)) break;
        }
        usedShortNames_.insert(name);
        variantNames_.insert(k, name);
        return name;
    }

    // The classes (FetClasses.h), each with its attendance from its available hours.
    void planClasses() {
        for (const FetSchool::StudentsSet& set : s_.students) setKind_.insert(set.name, &set);
        int overlappingYears = 0;
        const QVector<ClassSet> chosen = classSets(s_, &overlappingYears);
        QSet<QString> used;
        for (const auto& [set, above] : chosen) {
            if (classOf_.contains(set->name)) continue;
            ClassPlan c;
            c.fetName = set->name;
            c.above = above;
            c.whole = set->kind == FetSchool::SetKind::Year && set->divided;
            for (int attempt = 0;; ++attempt) {
                c.name = shortened(set->name, 6, attempt);
                if (!used.contains(c.name)) break;
            }
            used.insert(c.name);
            if (c.name != importName(set->name))
                out_.notes << QStringLiteral(
                                  "Sınıf %1 adıyla aktarılıyor: %2 (sınıf adı en fazla 6 karakter).")
                                  .arg(set->name, c.name);
            QSet<int> closed = studentsNA_.value(set->name) + breaks_;
            for (const QString& a : above) closed.unite(studentsNA_.value(a));
            const int hours = int(kept_.size());
            for (int d = 1; d <= s_.days.size(); ++d) {
                QVector<int> open;
                for (int h = 1; h <= hours; ++h)
                    if (!closed.contains(key(d, h))) open << h;
                if (open.isEmpty()) continue;
                c.entry[d] = open.first();
                c.exit[d] = open.last();
                const int inside = c.exit[d] - c.entry[d] + 1 - int(open.size());
                c.closedInside += inside;
                if (inside > 0)
                    out_.notes << QStringLiteral(
                                      "%1, %2: müsait saatler aralıklı; %3 - %4 arası geliyor sayıldı.")
                                      .arg(c.name, s_.days[d - 1])
                                      .arg(c.entry[d])
                                      .arg(c.exit[d]);
            }
            classOf_.insert(set->name, int(classes_.size()));
            classes_.push_back(c);
        }
        int years = 0, groups = 0, subgroups = 0;
        for (const auto& [set, above] : chosen)
            (set->kind == FetSchool::SetKind::Year ? years : set->kind == FetSchool::SetKind::Group ? groups : subgroups) += 1;
        const int overlaps = overlappingYears;
        if (!chosen.isEmpty())
            out_.notes << QStringLiteral("Sınıflar FET'in öğrenci ağacından: %1 yıl, %2 grup, %3 alt grup sınıf "
                                         "oldu%4.")
                              .arg(years)
                              .arg(groups)
                              .arg(subgroups)
                              .arg(overlaps ? QStringLiteral("; %1 yılın grupları birbirine geçtiğinden yıl tek sınıf")
                                                  .arg(overlaps)
                                            : QString());
    }

    // Every class may leave hours of its attendance free. Its form follows the students' gap rules at
    // 100 % that apply to it (every set, its own set, its year): a weekly or daily limit of 0 leaves free
    // hours only at the edges of a day, a weekly N allows N holes, and no rule allows any number; with
    // "max beginnings at second hour" 0 its days begin at the entry hour.
    void planClassForms() {
        QSet<int> reported;
        for (ClassPlan& c : classes_) {
            int holes = -1;
            bool entry = false;
            for (int i = 0; i < s_.studentsLimits.size(); ++i) {
                const FetSchool::StudentsLimit& l = s_.studentsLimits[i];
                if (!l.students.isEmpty() && l.students != c.fetName && !c.above.contains(l.students))
                    continue;
                const auto drop = [&](const QString& why) {
                    if (!reported.contains(i)) out_.dropped << why;
                    reported.insert(i);
                };
                const QString who = l.students.isEmpty() ? QStringLiteral("Öğrenciler") : l.students;
                if (!hard(l.weight)) {
                    drop(QStringLiteral("%1 için boş saat ya da ilk saat kısıtlaması (ağırlık %2): yalnız kesin "
                                        "kısıtlama aktarılır.")
                             .arg(who, percent(l.weight)));
                    continue;
                }
                switch (l.rule) {
                case FetSchool::StudentsRule::GapsPerWeek:
                    holes = holes < 0 ? l.value : std::min(holes, l.value);
                    break;
                case FetSchool::StudentsRule::GapsPerDay:
                    if (l.value == 0)
                        holes = 0;
                    else
                        drop(QStringLiteral("%1 için günde en çok %2 boş saat: bu programda boş saat sınırı "
                                            "haftalıktır; aktarılmadı.")
                                 .arg(who)
                                 .arg(l.value));
                    break;
                case FetSchool::StudentsRule::BeginningsAtSecondHour:
                    if (l.value == 0)
                        entry = true;
                    else
                        drop(QStringLiteral("%1 için haftada en çok %2 gün ikinci saatte başlama: aktarılmadı.")
                                 .arg(who)
                                 .arg(l.value));
                    break;
                }
            }
            // Hours the class is away inside its day are no gap for FET, but holes here.
            if (holes >= 0 && c.closedInside > 0) {
                out_.notes << QStringLiteral("%1: gün içindeki %2 müsait olmayan saat boş saat sayıldığından "
                                             "boş saat sınırı %3 yerine %4.")
                                  .arg(c.name)
                                  .arg(c.closedInside)
                                  .arg(holes)
                                  .arg(holes + c.closedInside);
                holes += c.closedInside;
            }
            if ((holes >= 0 || entry) && lessonsLeftOut(c)) {
                // Lessons FET had in these hours are not here: holes and late starts they filled would
                // make the week harder than FET's.
                out_.notes << QStringLiteral("%1: dersleri tam aktarılamadığından boş saat kuralı aktarılmadı (boş "
                                             "saat sınırı yok).")
                                  .arg(c.name);
                relaxedClasses_ << c.name;
                holes = -1;
                entry = false;
            }
            c.freeHours = {true, holes, entry};
        }
        int edges = 0, limited = 0, any = 0, fromEntry = 0;
        for (const ClassPlan& c : classes_) {
            (c.freeHours.holeLimit == 0 ? edges : c.freeHours.holeLimit > 0 ? limited : any) += 1;
            fromEntry += c.freeHours.startsAtEntry;
        }
        if (!classes_.isEmpty())
            out_.imported << QStringLiteral("Sınıfların boş saatleri: %1 sınıf başta/sonda boş saat, %2 sınıf en "
                                            "çok N boş saat (hafta), %3 sınıf boş saat sınırı yok; %4 sınıfın günü "
                                            "giriş saatinde başlar.")
                                 .arg(edges)
                                 .arg(limited)
                                 .arg(any)
                                 .arg(fromEntry);
    }

    // Each teacher's own limits from the constraints at 100 %: the daily maximum below the general one,
    // days a week, and gaps a week (a daily limit of 0 is a weekly 0), the gaps counted as FET counts them
    // (a closed hour is no gap).
    void planTeacherLimits() {
        const int days = int(s_.days.size());
        for (const FetSchool::Teacher& t : s_.teachers) teacherPlan_.insert(t.name, {});
        const auto apply = [&](const QString& teacher, auto&& change) {
            if (teacher.isEmpty()) {
                for (auto it = teacherPlan_.begin(); it != teacherPlan_.end(); ++it) change(it->limits);
            } else if (teacherPlan_.contains(teacher)) {
                change(teacherPlan_[teacher].limits);
            }
        };
        const auto lower = [](int& field, int value) { field = field < 0 ? value : std::min(field, value); };
        for (const FetSchool::TeacherLimit& l : s_.teacherLimits) {
            const QString who = l.teacher.isEmpty() ? QStringLiteral("Öğretmenler") : l.teacher;
            if (!hard(l.weight)) {
                out_.dropped << QStringLiteral("%1 için gün ya da boş saat sınırı (ağırlık %2): yalnız kesin "
                                               "kısıtlama aktarılır.")
                                    .arg(who, percent(l.weight));
                continue;
            }
            switch (l.rule) {
            case FetSchool::TeacherRule::DaysPerWeek:
                if (l.value < days) apply(l.teacher, [&](TeacherLimits& x) { lower(x.dayMaximum, l.value); });
                break;
            case FetSchool::TeacherRule::GapsPerWeek:
                apply(l.teacher, [&](TeacherLimits& x) { lower(x.gapMaximum, l.value); });
                break;
            case FetSchool::TeacherRule::GapsPerDay:
                if (l.value == 0)
                    apply(l.teacher, [&](TeacherLimits& x) { x.gapMaximum = 0; });
                else
                    out_.dropped << QStringLiteral("%1 için günde en çok %2 boş saat: bu programda boş saat "
                                                   "sınırı haftalıktır; aktarılmadı.")
                                        .arg(who)
                                        .arg(l.value);
                break;
            }
        }
        general_ = 0;
        for (const auto& m : s_.maxHoursDaily)
            if (m.teacher.isEmpty() && hard(m.weight) && m.maximum > 0)
                general_ = general_ == 0 ? m.maximum : std::min(general_, m.maximum);
        for (const auto& m : s_.maxHoursDaily) {
            if (!hard(m.weight)) {
                out_.dropped << QStringLiteral("%1 için günde en çok %2 saat (ağırlık %3): yalnız kesin sınır "
                                               "aktarılır.")
                                    .arg(m.teacher.isEmpty() ? QStringLiteral("Öğretmenler") : m.teacher)
                                    .arg(m.maximum)
                                    .arg(percent(m.weight));
                continue;
            }
            if (m.teacher.isEmpty()) continue;
            // An own maximum above the general one changes nothing.
            if (general_ > 0 && m.maximum >= general_) continue;
            apply(m.teacher, [&](TeacherLimits& x) { lower(x.dailyMaximum, m.maximum); });
        }
        int relaxed = 0;
        for (auto it = teacherPlan_.begin(); it != teacherPlan_.end(); ++it) {
            if (it->limits.gapMaximum < 0) continue;
            if (droppedTeachers_.contains(it.key())) {
                // A lesson of the teacher that did not come in may have filled a gap.
                it->limits.gapMaximum = -1;
                ++relaxed;
                continue;
            }
            it->limits.gapsBetweenOpenHours = true;
        }
        if (relaxed)
            out_.dropped << QStringLiteral("%1 öğretmenin boş saat sınırı: dersleri tam aktarılamadığından "
                                           "aktarılmadı.")
                                .arg(relaxed);
    }

    // Whether an activity of the class's students, or of a set above or below it, did not come in.
    bool lessonsLeftOut(const ClassPlan& c) const {
        for (const QString& set : droppedSets_) {
            if (set == c.fetName || c.above.contains(set)) return true;
            const FetSchool::StudentsSet* s = setKind_.value(set);
            if (!s) continue;
            if (s->parents.contains(c.fetName)) return true;
            const FetSchool::StudentsSet* own = setKind_.value(c.fetName);
            if (own && own->kind == FetSchool::SetKind::Year && s->year == c.fetName) return true;
            if (own && own->kind == FetSchool::SetKind::Group && s->kind == FetSchool::SetKind::Subgroup &&
                s->parents.contains(c.fetName))
                return true;
        }
        return false;
    }

    // The next variant of a subject free in every one of the classes, taken in each of them.
    int nextVariant(const QVector<int>& classes, int subject) {
        int variant = 0;
        for (int c : classes) variant = std::max(variant, ranksOf_.value(QStringLiteral("%1|%2").arg(c).arg(subject)));
        for (int c : classes) ranksOf_[QStringLiteral("%1|%2").arg(c).arg(subject)] = variant + 1;
        return variant;
    }

    void planLessons() {
        // Split lessons share the id of their first part as group id. FET lets a part be given to other
        // teachers or students than the rest: such a part is a lesson of its own, so that every block
        // keeps its own teachers and students.
        QStringList order;
        QHash<QString, QVector<const FetSchool::Activity*>> parts;
        for (const FetSchool::Activity& a : s_.activities) {
            const int group = a.groupId != 0 ? a.groupId : a.id;
            const QString k = QStringLiteral("%1|%2|%3|%4")
                                  .arg(group)
                                  .arg(a.subject, a.teachers.join(QLatin1Char('\n')), a.students.join(QLatin1Char('\n')));
            if (!parts.contains(k)) order << k;
            parts[k].push_back(&a);
        }
        QSet<QString> teacherNames;
        for (const FetSchool::Teacher& t : s_.teachers) teacherNames.insert(t.name);
        QHash<QString, QStringList> teachersOf; // class|subject -> the teachers of its lessons so far
        for (const QString& group : order) {
            const QVector<const FetSchool::Activity*>& list = parts[group];
            // A lesson is its active parts: one whose first part is switched off still has the others.
            const auto firstActive = std::find_if(list.begin(), list.end(),
                                                  [](const FetSchool::Activity* p) { return p->active; });
            const FetSchool::Activity& a = firstActive != list.end() ? **firstActive : *list.first();
            const QString what = QStringLiteral("Etkinlik %1 (%2, %3)")
                                     .arg(a.id)
                                     .arg(a.subject, a.students.join(QStringLiteral(" + ")));
            auto drop = [&](const QString& why) {
                out_.dropped << what + QStringLiteral(": ") + why;
                // What FET placed here and the model does not: the rules of these sets and teachers
                // about free hours and gaps no longer mean what they meant.
                for (const QString& set : a.students) droppedSets_.insert(set);
                for (const QString& t : a.teachers) droppedTeachers_.insert(t);
            };
            if (!a.active) {
                out_.dropped << what + QStringLiteral(": etkin değil.");
                continue;
            }
            if (!subjectOf_.contains(a.subject)) {
                drop(QStringLiteral("dersi ders listesinde yok."));
                continue;
            }
            if (a.students.isEmpty()) {
                drop(QStringLiteral("öğrenci grubu yok."));
                continue;
            }
            // The classes the activity's students fill: a class itself, or every class under a set above
            // classes (a year, a group taken apart): one lesson joined across them. A set below a class
            // (a part of it) cannot come in: the lesson would need groups of the class.
            QVector<int> lessonClasses;
            QString refused;
            for (const QString& set : a.students) {
                const auto take = [&](int c) {
                    if (!lessonClasses.contains(c)) lessonClasses << c;
                };
                if (classOf_.contains(set)) {
                    take(classOf_.value(set));
                    continue;
                }
                const FetSchool::StudentsSet* s = setKind_.value(set);
                if (!s) {
                    refused = QStringLiteral("öğrenci grubu %1 tanımsız.").arg(set);
                    break;
                }
                const int before = int(lessonClasses.size());
                for (int c = 0; c < classes_.size(); ++c)
                    if (classes_[c].above.contains(set)) take(c);
                if (lessonClasses.size() > before) continue;
                refused = QStringLiteral("%1 bir sınıfın bölümü (%2); sınıfın bölümlerine ders verilemez.")
                              .arg(set, s->kind == FetSchool::SetKind::Subgroup ? QStringLiteral("alt grup")
                                                                                : QStringLiteral("grup"));
                break;
            }
            if (!refused.isEmpty() || lessonClasses.isEmpty()) {
                drop(refused.isEmpty() ? QStringLiteral("öğrenci grubu tanımsız.") : refused);
                continue;
            }
            QStringList lessonTeachers;
            for (const QString& t : a.teachers)
                if (!lessonTeachers.contains(t)) lessonTeachers << t;
            const auto unknown = std::find_if(lessonTeachers.begin(), lessonTeachers.end(),
                                              [&](const QString& t) { return !teacherNames.contains(t); });
            if (unknown != lessonTeachers.end()) {
                drop(QStringLiteral("öğretmeni %1 öğretmen listesinde yok.").arg(*unknown));
                continue;
            }
            const QString teacher = lessonTeachers.value(0);
            const QString set = a.students.first();
            QVector<int> blocks, ids;
            for (const FetSchool::Activity* part : list)
                if (part->active) {
                    blocks << std::max(1, part->duration);
                    ids << part->id;
                }
            (void)set;
            const int cls = lessonClasses.first(), subject = subjectOf_.value(a.subject);
            // Each activity of FET (with its parts) is one lesson: its own rules between its parts hold,
            // and nothing FET did not say ties it to the class's other lessons of the subject. A second
            // one of a subject in a class is a course row of its own; a joined lesson takes a short name
            // none of its classes has yet.
            const QString k = QStringLiteral("%1|%2").arg(cls).arg(subject);
            const int variant = nextVariant(lessonClasses, subject);
            if (variant > 0)
                out_.notes << what +
                                  (teachersOf[k].contains(teacher)
                                       ? QStringLiteral(": bu sınıfın %1 dersinin ayrı bir etkinliği; %2 kısa adlı ayrı "
                                                        "bir ders olarak aktarılıyor.")
                                       : QStringLiteral(": bu sınıfta %1 dersini başka öğretmen de veriyor; %2 kısa adlı "
                                                        "ayrı bir ders olarak aktarılıyor."))
                                      .arg(a.subject, variantName(subject, variant));
            teachersOf[k] << teacher;
            lessons_.push_back({QString(), cls, subject, variant, teacher, blocks, ids, QString::number(a.id), 0,
                                lessonClasses.mid(1), lessonTeachers.mid(1)});
        }
        // More single hours than a lesson holds blocks: the rest go to lessons of their own.
        for (int i = 0; i < lessons_.size(); ++i) {
            LessonPlan& p = lessons_[i];
            const bool ones = std::all_of(p.blocks.begin(), p.blocks.end(), [](int b) { return b == 1; });
            if (!ones || p.blocks.size() <= kMostBlocks) continue;
            LessonPlan rest = p;
            rest.blocks = p.blocks.mid(kMostBlocks);
            rest.parts = p.parts.mid(kMostBlocks);
            rest.variant = nextVariant(QVector<int>{p.cls} + p.joined, p.subject);
            p.blocks.resize(kMostBlocks);
            p.parts.resize(kMostBlocks);
            out_.notes << QStringLiteral("Etkinlik %1: %2 saatten fazlası %3 kısa adlı ayrı bir ders olarak aktarılıyor.")
                              .arg(p.activities.section(u',', 0, 0))
                              .arg(kMostBlocks)
                              .arg(variantName(p.subject, rest.variant));
            lessons_.push_back(rest);
        }
    }

    // The blocks of one lesson lie on different days where FET has them at least a day apart at 100 %
    // for every two of its parts; where it has not, they may share a day: side by side when every such
    // pair has "consecutive if same day", anywhere otherwise.
    void planSameDays() {
        QHash<int, int> lessonOfPart;
        for (int i = 0; i < lessons_.size(); ++i)
            for (int id : lessons_[i].parts) lessonOfPart.insert(id, i);
        // Per pair of parts (smaller id first): 2 apart at 100 %, 1 side by side when on one day.
        QHash<QPair<int, int>, int> pairs;
        int across = 0, twoDays = 0, soft = 0;
        for (const FetSchool::MinDays& m : s_.minDays) {
            if (m.minDays < 1) continue;
            QSet<int> lessons;
            for (int id : m.activities)
                if (lessonOfPart.contains(id)) lessons.insert(lessonOfPart.value(id));
            if (lessons.size() > 1) ++across;
            if (m.minDays > 1 && hard(m.weight)) ++twoDays;
            if (!hard(m.weight)) ++soft;
            const int level = hard(m.weight) ? 2 : (m.consecutiveIfSameDay ? 1 : 0);
            for (int i = 0; i < m.activities.size(); ++i)
                for (int j = i + 1; j < m.activities.size(); ++j) {
                    const int a = std::min(m.activities[i], m.activities[j]);
                    const int b = std::max(m.activities[i], m.activities[j]);
                    int& best = pairs[{a, b}];
                    best = std::max(best, level);
                }
        }
        int apart = 0, sideBySide = 0, anywhere = 0;
        for (LessonPlan& p : lessons_) {
            if (p.parts.size() < 2) continue;
            int weakest = 2;
            for (int i = 0; i < p.parts.size(); ++i)
                for (int j = i + 1; j < p.parts.size(); ++j)
                    weakest = std::min(weakest, pairs.value({std::min(p.parts[i], p.parts[j]),
                                                            std::max(p.parts[i], p.parts[j])},
                                                           0));
            p.sameDay = weakest == 2 ? 0 : weakest == 1 ? 1 : 2;
            (weakest == 2 ? apart : weakest == 1 ? sideBySide : anywhere) += 1;
        }
        if (apart + sideBySide + anywhere > 0)
            out_.imported << QStringLiteral("Birden fazla bloklu dersler: %1 ders blokları ayrı günlerde, %2 ders "
                                            "aynı günde yan yana olabilir, %3 ders aynı günde olabilir.")
                                 .arg(apart)
                                 .arg(sideBySide)
                                 .arg(anywhere);
        if (soft)
            out_.dropped << QStringLiteral("Etkinlikler arası en az gün kısıtlaması: %1 tanesi kesin değil; bu "
                                           "derslerin blokları aynı güne de konabilir.")
                                .arg(soft);
        if (twoDays)
            out_.dropped << QStringLiteral("Etkinlikler arası en az 2 ya da daha çok gün: %1 tane; bloklar yalnız "
                                           "ayrı günlere konur.")
                                .arg(twoDays);
        if (across)
            out_.dropped << QStringLiteral("Etkinlikler arası en az gün kısıtlaması farklı dersler arasında: %1 "
                                           "tane aktarılmadı.")
                                .arg(across);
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

    QString shortNameOf(const LessonPlan& p) {
        return p.variant == 0 ? subjects_[p.subject].shortName : variantName(p.subject, p.variant);
    }

    void storeCourses() {
        auto& courses = f_.courses();
        int added = 0, reused = 0;
        for (LessonPlan& p : lessons_) {
            const SubjectPlan& subject = subjects_[p.subject];
            CourseRecord r;
            r.name = subject.name;
            r.shortName = shortNameOf(p);
            for (int b : p.blocks) r.weeklyHours += b;
            const QString label = QStringLiteral("%1 (%2 saat)").arg(r.shortName).arg(r.weeklyHours);
            r.distribution = distributionOf(p.blocks, r.mayBeSplit, label);
            QString variant = QStringLiteral("%1|%2").arg(r.shortName).arg(r.weeklyHours);
            // The same subject and hours split differently in another class: a course of its own, so that
            // each lesson keeps FET's blocks.
            for (int attempt = 1; courseKey_.contains(variant) && courseBlocks_.value(variant) != r.distribution;
                 ++attempt) {
                const QString k = QStringLiteral("%1|%2|%3").arg(r.shortName).arg(r.weeklyHours).arg(blocksText(r.distribution));
                if (!splitNames_.contains(k)) {
                    QString name;
                    for (int n = attempt;; ++n) {
                        name = shortened(r.shortName, 5, n);
                        if (!usedShortNames_.contains(name)) break;
                    }
                    usedShortNames_.insert(name);
                    splitNames_.insert(k, name);
                    out_.notes << QStringLiteral("%1: başka bir sınıfta farklı bölünüyor (%2); %3 kısa adlı ayrı "
                                                 "bir ders olarak aktarılıyor.")
                                      .arg(label, blocksText(r.distribution), name);
                }
                r.shortName = splitNames_.value(k);
                variant = QStringLiteral("%1|%2").arg(r.shortName).arg(r.weeklyHours);
            }
            p.shortName = r.shortName;
            if (courseKey_.contains(variant)) continue;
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
            f_.classes().setFreeHours(c.key, c.freeHours);
            ++added;
        }
        out_.classes = added;
        out_.imported << QStringLiteral("Sınıflar: %1 yeni%2 (müsait saatlerinden geliş-gidiş saatleriyle).")
                             .arg(added)
                             .arg(reused ? QStringLiteral(", %1 kayıtlı olan kullanıldı").arg(reused)
                                         : QString());
    }

    RowKey classKeyByName(const QString& name) {
        for (const ListItem& c : f_.classes().fillClassPicker(QStringLiteral("INDEX"), name, false))
            if (c.caption == name) return c.data;
        return -1;
    }

    // A teacher record for a FET teacher, or for a lesson without one: a placeholder of its own that has
    // no closed hours and no limits, so the lesson means what it meant in FET.
    void storeTeachers() {
        auto& teachers = f_.teachers();
        int added = 0, reused = 0, closedTeachers = 0, closedHours = 0, limited = 0;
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
            int code = chooseTeacherCode(teachers, r);
            // Many names with the same initials run out of codes made from them: the name's own letters.
            for (int attempt = 0; code == 1 && attempt < 1000; ++attempt) {
                r.code = shortened(t.name, 5, attempt);
                code = teachers.checkNewTeacher(r);
            }
            if (code == 2) {
                teacherKey_.insert(t.name, teacherKeyByName(r.name));
                ++reused;
                out_.notes << QStringLiteral("Öğretmen %1 zaten kayıtlı; kapalı saatleri ve sınırları "
                                             "değiştirilmedi.")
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
            const TeacherLimits limits = teacherPlan_.value(t.name).limits;
            if (limits != TeacherLimits{}) {
                teachers.setLimits(k, limits);
                ++limited;
            }
            const QSet<int> closed = teacherNA_.value(t.name) + breaks_;
            if (closed.isEmpty()) continue;
            QString table = allOpenHours();
            for (int dh : closed) table[(dh / 100 - 1) * 16 + (dh % 100 - 1)] = QLatin1Char('0');
            teachers.setClosedHours(k, 0, table);
            ++closedTeachers;
            closedHours += int(teacherNA_.value(t.name).size());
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
        if (limited)
            out_.imported << QStringLiteral("Öğretmene özel sınırlar (günlük en çok saat, haftada en çok gün, en çok "
                                            "boş saat): %1 öğretmen.")
                                 .arg(limited);
    }

    RowKey teacherKeyByName(const QString& name) {
        for (const ListItem& t :
             f_.teachers().fillTeacherPicker(QStringLiteral("INDEX"), name, QString(), false))
            if (t.caption == name) return t.data;
        return -1;
    }

    void storeDailyMaximum() {
        if (general_ == 0) return;
        f_.teachers().setDailyMaximum(general_);
        out_.imported << QStringLiteral("Bir öğretmene günde en çok %1 ders saati.").arg(general_);
    }

    // Hour names that hold clock times ("08:30", "08:30-09:10", "1 (8:00)") give the lesson-hour times,
    // but only where none were entered yet; an hour without an end keeps its end unset.
    void storeLessonHours() {
        const std::optional<QVector<LessonTime>> times = lessonTimes(kept_);
        if (!times) {
            out_.notes << QStringLiteral("FET saat adları saat olarak okunamadı; ders saatleri değiştirilmedi.");
            return;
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
                const bool start = g % 2 == 0;
                r.name = h <= times->size() ? (start ? (*times)[h - 1].start : (*times)[h - 1].end) : QString();
                r.weekday = g < 2;
            }
        lessonHours.storeLessonHours(table, 64);
        out_.imported
            << QStringLiteral("Ders saatleri: %1 saatin başlangıcı FET saat adlarından.").arg(times->size());
    }

    void storeAssignments() {
        auto& assignments = f_.assignments();
        QHash<RowKey, QStringList> taken;
        int added = 0, joinedRows = 0, joinedLessons = 0, teamLessons = 0;
        for (LessonPlan& p : lessons_) {
            ClassPlan& c = classes_[p.cls];
            const QString shortName = p.shortName;
            int hours = 0;
            for (int b : p.blocks) hours += b;
            const RowKey course = courseKey_.value(QStringLiteral("%1|%2").arg(shortName).arg(hours), -1);
            if (c.key < 0 || course < 0) continue; // reported where the class or course was refused
            if (!taken.contains(c.key)) assignments.listForClassWeek(c.key, 0, taken[c.key]);
            if (taken[c.key].contains(shortName)) {
                out_.dropped << QStringLiteral("%1 %2 (etkinlik %3): Bu ders zaten tanimli")
                                    .arg(c.name, shortName, p.activities);
                continue;
            }
            AssignmentRecord r;
            r.classes = c.key;
            r.courses = course;
            r.teachers = p.teacher.isEmpty() ? placeholderTeacher(p) : teacherKey_.value(p.teacher, -1);
            if (r.teachers < 0) {
                out_.dropped << QStringLiteral("%1 %2 (etkinlik %3): öğretmeni aktarılamadığından aktarılmadı.")
                                    .arg(c.name, shortName, p.activities);
                continue;
            }
            r.week = 0;
            assignments.addAssignment(r);
            p.assignment = r.index;
            if (p.sameDay != 0) assignments.setSameDay(r.index, p.sameDay);
            taken[c.key] << shortName;
            c.booked += hours;
            ++added;
            // The lesson's other classes: rows of their own joined to this one, which holds the blocks.
            for (int j : p.joined) {
                ClassPlan& other = classes_[j];
                if (other.key < 0) continue;
                if (!taken.contains(other.key)) assignments.listForClassWeek(other.key, 0, taken[other.key]);
                if (taken[other.key].contains(shortName)) {
                    out_.dropped << QStringLiteral("%1 %2 (etkinlik %3): Bu ders zaten tanimli")
                                        .arg(other.name, shortName, p.activities);
                    continue;
                }
                AssignmentRecord m = r;
                m.index = -1;
                m.classes = other.key;
                assignments.addAssignment(m);
                assignments.joinAssignment(m.index, r.index);
                taken[other.key] << shortName;
                other.booked += hours;
                ++joinedRows;
            }
            QVector<RowKey> further;
            for (const QString& t : p.further)
                if (const RowKey k = teacherKey_.value(t, -1); k >= 0 && k != r.teachers && !further.contains(k))
                    further << k;
            if (!further.isEmpty() && assignments.setFurtherTeachers(r.index, further)) ++teamLessons;
            if (!p.joined.isEmpty()) ++joinedLessons;
        }
        out_.assignments = added + joinedRows;
        out_.imported << QStringLiteral(
                             "Sınıf-öğretmen-ders satırları: %1 (1. hafta, FET'teki bölünmeleriyle).")
                             .arg(added + joinedRows);
        if (joinedLessons)
            out_.imported << QStringLiteral("Birleşik dersler: %1 ders birden fazla sınıfa birlikte veriliyor "
                                            "(%2 sınıf satırı birleştirildi).")
                                 .arg(joinedLessons)
                                 .arg(joinedRows);
        if (teamLessons)
            out_.imported << QStringLiteral("Birden fazla öğretmenli dersler: %1 ders, ek öğretmenleri aynı saatlerde "
                                            "derste.")
                                 .arg(teamLessons);
        if (placeholders_) {
            // The general daily maximum lives in every teacher row, the placeholders' too.
            if (general_ > 0) f_.teachers().setDailyMaximum(general_);
            out_.notes << QStringLiteral("Öğretmeni olmayan %1 ders \"ÖĞRETMENSİZ\" adlı birer öğretmenle "
                                         "aktarılıyor.")
                              .arg(placeholders_);
        }
    }

    // FET's activities with a fixed start at 100 % (ConstraintActivityPreferredStartingTime: the pinned
    // and locked ones, and every activity of a timetable FET wrote) become pinned blocks of their lesson,
    // a part to a block of its length. The week's load then re-places them under every rule, so a pin
    // that breaks one stays unplaced and the run says why.
    void storePins() {
        QHash<int, const FetSchool::Pin*> pinOf;
        int soft = 0;
        for (const FetSchool::Pin& p : s_.pins) {
            if (!hard(p.weight)) {
                ++soft;
                continue;
            }
            pinOf.insert(p.activity, &p);
        }
        if (soft)
            out_.dropped << QStringLiteral("Etkinliklerin başlangıç saati (ConstraintActivityPreferredStartingTime): "
                                           "%1 tanesi kesin değil; aktarılmadı.")
                                .arg(soft);
        if (pinOf.isEmpty()) return;
        QHash<int, int> lengthOf;
        for (const FetSchool::Activity& a : s_.activities) lengthOf.insert(a.id, std::max(1, a.duration));
        Database& db = *f_.connection();
        int pinned = 0, outside = 0, unmatched = 0;
        QSet<int> seen;
        for (const LessonPlan& p : lessons_) {
            if (p.assignment < 0) continue;
            if (std::none_of(p.parts.begin(), p.parts.end(), [&](int id) { return pinOf.contains(id); })) continue;
            const ResultSet blocks = db.select(
                QStringLiteral("SELECT \"INDEX\", SURE FROM TABLO_ATAMA WHERE SOD_ID = ? ORDER BY \"INDEX\""),
                {QVariant::fromValue(p.assignment)});
            std::vector<bool> taken(static_cast<std::size_t>(blocks.rows.size()), false);
            for (int id : p.parts) {
                const FetSchool::Pin* pin = pinOf.value(id);
                if (!pin) continue;
                seen.insert(id);
                const int d = dayOf_.value(pin->day), h = hourOf_.value(pin->hour);
                if (d == 0 || h == 0) {
                    ++outside;
                    continue;
                }
                bool found = false;
                for (std::size_t i = 0; i < taken.size() && !found; ++i) {
                    const auto& row = blocks.rows[static_cast<qsizetype>(i)];
                    if (taken[i] || row[1].toInt() != lengthOf.value(id, 1)) continue;
                    taken[i] = found = true;
                    db.exec(QStringLiteral("UPDATE TABLO_ATAMA SET GUN_ID = ?, SAAT_ID = ?, YERLESTIMI = 1, "
                                           "CAKILDIMI = 1 WHERE \"INDEX\" = ?"),
                            {d, h, row[0]});
                    ++pinned;
                }
                if (!found) ++unmatched;
            }
        }
        if (pinned)
            out_.imported << QStringLiteral("Sabit başlangıç saatli etkinlikler: %1 blok çakılı olarak yerleştirildi.")
                                 .arg(pinned);
        const int notIn = int(pinOf.size()) - int(seen.size());
        if (notIn)
            out_.dropped << QStringLiteral("Etkinliklerin başlangıç saati: %1 tanesi aktarılmayan etkinliklerin; "
                                           "aktarılmadı.")
                                .arg(notIn);
        if (outside)
            out_.dropped << QStringLiteral("Etkinliklerin başlangıç saati: %1 tanesi programda olmayan bir gün ya da "
                                           "saatte; aktarılmadı.")
                                .arg(outside);
        if (unmatched)
            out_.dropped << QStringLiteral("Etkinliklerin başlangıç saati: %1 tanesinin dersinde o uzunlukta blok "
                                           "yok; aktarılmadı.")
                                .arg(unmatched);
    }

    // The teacher of a lesson FET gives none: a placeholder of its own, with no closed hours but the
    // breaks and no limits, so the lesson means what it meant in FET. -1 when none can be made.
    RowKey placeholderTeacher(const LessonPlan& p) {
        auto& teachers = f_.teachers();
        TeacherRecord r;
        r.subject = subjects_[p.subject].name;
        r.title = -1;
        r.dutyDay = -1;
        // A name and a code no teacher of the school has.
        int code = -1;
        for (int n = 1; code != 0 && n < 10000; ++n) {
            r.name = QStringLiteral("ÖĞRETMENSİZ %1").arg(n);
            r.code = QStringLiteral("Ö%1").arg(n);
            code = teachers.checkNewTeacher(r);
        }
        if (code != 0) return -1;
        RowKey k = -1;
        teachers.addTeacher(r, &k);
        // Without a teacher in FET no teacher's daily maximum held the lesson either.
        teachers.setLimits(k, {16, -1, -1, false});
        if (!breaks_.isEmpty()) {
            QString table = allOpenHours();
            for (int dh : breaks_) table[(dh / 100 - 1) * 16 + (dh % 100 - 1)] = QLatin1Char('0');
            teachers.setClosedHours(k, 0, table);
        }
        ++placeholders_;
        ++out_.teachers;
        return k;
    }

    // A class's lessons must fit into its hours of presence; the run refuses a class they overflow.
    void compareHours() {
        for (const ClassPlan& c : classes_) {
            int presence = 0;
            for (int d = 1; d <= 7; ++d)
                if (c.entry[d] != 0 && c.exit[d] != 0) presence += c.exit[d] - c.entry[d] + 1;
            if (c.key >= 0 && c.booked > presence)
                out_.notes << QStringLiteral("%1: okulda %2 saat, dersleri %3 saat; atamadan önce düzeltin.")
                                  .arg(c.name)
                                  .arg(presence)
                                  .arg(c.booked);
        }
    }

    SchoolTables& f_;
    const FetSchool& s_;
    FetImportReport& out_;
    QHash<QString, int> dayOf_, hourOf_;
    QStringList kept_; // the FET hours that stay lesson hours, in order
    QSet<int> breaks_; // key(day, hour) of the lesson hours that are breaks on some days
    QHash<QString, QSet<int>> teacherNA_, studentsNA_;
    QVector<SubjectPlan> subjects_;
    QHash<QString, int> subjectOf_;
    QSet<QString> usedShortNames_;
    QHash<QString, QString> variantNames_;
    QHash<QString, int> ranksOf_; // class|subject -> the lessons of it so far
    int placeholders_ = 0;
    QHash<QString, QString> splitNames_; // short name|hours|blocks -> the short name of that split
    QVector<ClassPlan> classes_;
    QHash<QString, int> classOf_;
    QHash<QString, const FetSchool::StudentsSet*> setKind_;
    QHash<QString, TeacherPlan> teacherPlan_;
    QSet<QString> droppedSets_, droppedTeachers_;
    QStringList relaxedClasses_;
    int general_ = 0;
    QVector<LessonPlan> lessons_;
    QHash<QString, RowKey> courseKey_;
    QHash<QString, Distribution> courseBlocks_;
    QHash<QString, RowKey> teacherKey_;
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
