// The feasibility report and the why-not: small schools each infeasible for exactly one reason, random
// schools whose complete timetables (found by a search on the primitives) must never get a proof, the texts
// of every kind of refusal, and reasons that agree with canPlace at every position.
#include "Diagnostics.h"
#include "Engine.h"
#include "SchoolBuilder.h"
#include "StartCheck.h"
#include "WeekLoad.h"

#include <QTest>

#include <functional>
#include <random>

using namespace torvik;
using namespace torvik::test;

namespace {

// A course with its display name set, so texts read as they do in a school.
int course(SchoolBuilder& b, const std::string& shortName, const std::string& name, std::vector<int> blocks,
           bool flexible = false) {
    // The builder numbers courses from 1 in order of creation, so the course with this id sits at
    // index id - 1. The name has to be set afterwards because the builder's own call takes only
    // the short name.
    const int id = b.course(shortName, std::move(blocks), flexible);
    b.data().courses[static_cast<std::size_t>(id - 1)].name = name;
    return id;
}

// Returns the id that the builder gave the block, not its position in a loaded model. Tests that
// go on to use the model must pass the result through slotOf first.
int firstBlock(const SchoolBuilder& b, int assignment, int index = 0) {
    return b.blocksOf(assignment)[static_cast<std::size_t>(index)];
}

// Places what it can the way a run does; true when nothing is left.
bool solves(const WeekData& data) {
    // The run gets its own model loaded from the same data, so its placements do not touch the
    // model from which the caller made its report.
    auto m = loadSchool(data);
    Engine engine(*m);
    engine.solve();
    return engine.counts().unplaced == 0;
}

// One row of the table behind oneReason. The school that build returns must yield exactly one
// finding, and kind, proof and the complete text of that finding are compared with the fields
// here.
struct ReportCase {
    const char* name;
    std::function<WeekData()> build;
    FindingKind kind;
    bool proof;
    const char* text;
};

// 9A present on Monday and Tuesday, hours 1-3: six hours to fill.
SchoolBuilder twoShortDays(int classes = 1) {
    // The order of creation matters: the cases refer to teachers 1 to 3 and classes 1 and 2
    // through enums, so a new teacher or class may only be added after these.
    SchoolBuilder b;
    b.teacher("ALİ");
    b.teacher("VELİ");
    b.teacher("AYŞE");
    for (const char* name : {"9A", "9B"}) {
        // Counts down as it tests: with the default of 1, 9A is created and the second pass breaks
        // before 9B; with 2, both classes are created.
        if (classes-- <= 0) break;
        b.attendDays(b.klass(name), {1, 2}, 1, 3);
    }
    return b;
}

// Each school is arranged to break one check while staying within the others, because a second
// finding would fail the row. When hours or blocks are changed, the totals per class, per teacher
// and per day have to be worked out again.
const std::vector<ReportCase>& reportCases() {
    enum { ALI = 1, VELI = 2, AYSE = 3, A9 = 1, B9 = 2 };
    static const std::vector<ReportCase> cases = {
        {"teacher's hours with one class",
         [] {
             // ALİ has 2 + 2 = 4 hours with 9A, but with Tuesday closed only the 3 Monday hours
             // remain. Each block on its own still fits on Monday, and VELİ is open all week, so
             // neither the block check nor the check on closed class hours has anything to report.
             auto b = twoShortDays();
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {2}));
             b.assign(A9, ALI, course(b, "GEO", "GEOMETRİ", {2}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2}));
             for (int h = 1; h <= 3; ++h) b.closeHour(ALI, 2, h);
             return b.build();
         },
         FindingKind::TeacherClassHours, true,
         "ALİ öğretmenin 9A sınıfında haftada 4 saat dersi var, ama sınıfın okulda olduğu saatlerde yalnızca "
         "3 "
         "saat açık."},
        {"teacher's hours against the open hours of the classes",
         [] {
             // ALİ teaches 4 hours in each class, which is within the 6 hours that either class
             // attends. Only the sum over both classes, 8 hours, exceeds the 6 hours at which he
             // can teach at all, since 9A and 9B attend at the same hours.
             auto b = twoShortDays(2);
             const int mat = course(b, "MAT", "MATEMATİK", {2, 2}), fiz = course(b, "FİZ", "FİZİK", {2});
             for (int c : {A9, B9}) {
                 b.assign(c, ALI, mat);
                 b.assign(c, VELI, fiz);
             }
             return b.build();
         },
         FindingKind::TeacherOpenHours, true,
         "ALİ öğretmenin haftada 8 saat dersi var, ama sınıflarının okulda olduğu saatlerde yalnızca 6 saat "
         "açık."},
        {"teacher's hours against the daily maximum",
         [] {
             // ALİ's 3 + 2 = 5 hours fit into the 6 open hours, so only the maximum stands in the
             // way: 2 days of 2 hours hold 4. The single FİZİK hour brings the class to its full
             // 6.
             auto b = twoShortDays();
             b.dailyMaximum(2);
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {2, 1}));
             b.assign(A9, ALI, course(b, "GEO", "GEOMETRİ", {1, 1}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {1}));
             return b.build();
         },
         FindingKind::TeacherDailyMaximum, true,
         "ALİ öğretmenin haftada 5 saat dersi var, ama günde en fazla 2 saat ders verebildiğinden ders "
         "verebileceği günlere (Pazartesi, Salı) en çok 4 saat sığar."},
        {"class hours at which every teacher is closed",
         [] {
             // Each teacher alone has 5 open hours for 3 hours of lessons. The conflict shows only
             // for the class: it needs all 6 of its hours, and at Tuesday hour 3 neither teacher
             // is open.
             auto b = twoShortDays();
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {2, 1}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             b.closeHour(ALI, 2, 3);
             b.closeHour(VELI, 2, 3);
             return b.build();
         },
         FindingKind::ClassTeachersClosed, true,
         "9A sınıfının haftada 6 saat dersi var, ama okulda olduğu saatlerden yalnızca 5 saatte "
         "öğretmenlerinden "
         "biri açık (hepsinin kapalı olduğu saatler: Salı saat 3)."},
        {"block longer than every free run",
         [] {
             // Three open hours on each day, but never three in a row.
             SchoolBuilder b = twoShortDays();
             // This widens the attendance set by twoShortDays to 8 hours, which the lessons fill
             // exactly: 3 + 3 + 2. The closed hours leave ALİ runs of 1 and 2 hours on both days,
             // and on that tie the expected text names Monday.
             b.attendDays(A9, {1, 2}, 1, 4);
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {3}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             b.assign(A9, AYSE, course(b, "GEO", "GEOMETRİ", {2}));
             b.closeHour(ALI, 1, 2);
             b.closeHour(ALI, 2, 3);
             return b.build();
         },
         FindingKind::BlockNoRun, true,
         "9A sınıfının MATEMATİK dersinin (ALİ) 3 saatlik bloğu hiçbir güne sığmıyor: sınıfın okulda ve "
         "öğretmenin açık olduğu art arda 3 saat yok (en uzun: 2 saat, Pazartesi)."},
        {"block longer than the daily maximum",
         [] {
             // ALİ's 3 hours stay below the 2 x 2 = 4 that two days allow, so his weekly total
             // passes and only the single block of 3 breaks the limit of 2 a day.
             auto b = twoShortDays();
             b.dailyMaximum(2);
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {3}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             return b.build();
         },
         FindingKind::BlockOverDailyMaximum, true,
         "9A sınıfının MATEMATİK dersinin (ALİ) 3 saatlik bloğu, günlük en fazla 2 saat ders sınırından "
         "uzun."},
        {"course-hour restriction on a day the class is away",
         [] {
             // Day 3 is Wednesday, on which 9A does not attend. MATEMATİK has just one block and
             // the hours total 2 + 4 = 6, so the restriction is the sole obstacle.
             auto b = twoShortDays();
             const int mat = course(b, "MAT", "MATEMATİK", {2});
             b.assign(A9, ALI, mat);
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 2}));
             b.courseHour(mat, 3, 1, 4);
             return b.build();
         },
         FindingKind::CourseHourRestriction, true,
         "9A sınıfının MATEMATİK dersinin (ALİ) 2 saatlik bloğu ders saati kısıtlamasına (yalnızca Çarşamba, "
         "saat 1-4 arasında) sığmıyor: izin verilen saatlerde sınıfın okulda ve öğretmenin açık olduğu art "
         "arda 2 "
         "saat yok."},
        {"more blocks than days",
         [] {
             // Three one-hour blocks of a course that is not flexible need three different days,
             // and the class attends two. The hours themselves fit: 3 + 3 = 6.
             auto b = twoShortDays();
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {1, 1, 1}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             return b.build();
         },
         FindingKind::BlocksOverDays, true,
         "9A sınıfının MATEMATİK dersinin (ALİ) 1+1+1 saatlik blokları ayrı günlere konmalı, ama "
         "sığabildikleri "
         "yalnızca 2 gün var: Pazartesi, Salı."},
        {"flexible blocks, two a day",
         [] {
             // A flexible course given as {5} becomes five blocks of one hour. Two days at two
             // blocks each take 4 of them, although the class attends 4 + 2 = 6 hours and so has
             // room for all 5 hours plus FİZİK.
             SchoolBuilder b;
             b.teacher("ALİ");
             b.teacher("VELİ");
             const int c = b.klass("9A");
             b.attend(c, 1, 1, 4);
             b.attend(c, 2, 1, 2);
             b.assign(c, ALI, course(b, "İNG", "İNGİLİZCE", {5}, true));
             b.assign(c, VELI, course(b, "FİZ", "FİZİK", {1}));
             return b.build();
         },
         FindingKind::BlocksOverDays, true,
         "9A sınıfının İNGİLİZCE dersinin (ALİ) 5 bloğu bir güne en çok ikişer, yan yana konabilir, ama "
         "sığabildikleri günler (Pazartesi, Salı) en çok 4 blok alır."},
        {"two different-day courses",
         [] {
             // Pair kind 1 keeps two courses on different days. Either course alone needs 2 of the
             // 3 days, so only the pair taken together, with 2 + 2 = 4 blocks, runs out of days.
             SchoolBuilder b;
             b.teacher("ALİ");
             b.teacher("VELİ");
             b.teacher("AYŞE");
             const int c = b.klass("9A");
             b.attendDays(c, {1, 2, 3}, 1, 2);
             const int fiz = course(b, "FİZ", "FİZİK", {1, 1}), kim = course(b, "KİM", "KİMYA", {1, 1});
             b.assign(c, ALI, fiz);
             b.assign(c, VELI, kim);
             b.assign(c, AYSE, course(b, "MAT", "MATEMATİK", {1, 1}));
             b.pair(fiz, kim, 1);
             return b.build();
         },
         FindingKind::DifferentDayOverDays, true,
         "9A sınıfında farklı günlerde olması gereken FİZİK ve KİMYA derslerinin 1+1+1+1 saatlik blokları "
         "ayrı "
         "günlere konmalı, ama sığabildikleri yalnızca 3 gün var: Pazartesi, Salı, Çarşamba."},
        {"lesson whose teacher is not loaded",
         [] {
             // The assignment and its blocks both carry the teacher's id, so both are rewritten to
             // 99, which belongs to none of the three teachers. MATEMATİK took block ids 1 and 2,
             // which is why the text names 3 and 4.
             auto b = twoShortDays();
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {2, 1}));
             const int fiz = b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             WeekData w = b.build();
             w.assignments[static_cast<std::size_t>(fiz - 1)].teacherId = 99;
             for (auto& e : w.blocks)
                 if (e.assignmentId == fiz) e.teacherId = 99;
             return w;
         },
         FindingKind::UnlinkedBlock, true,
         "3, 4 nolu atama kayıtlarının öğretmeni bulunamadı; bu ders yerleştirilemez."},
        {"daily maximum of zero",
         [] {
             // With a maximum of 0 no lesson can be placed, yet the report must hold a single
             // general finding and not one more for each teacher or block that the maximum also
             // rules out.
             auto b = twoShortDays();
             b.dailyMaximum(0);
             b.assign(A9, ALI, course(b, "MAT", "MATEMATİK", {2, 1}));
             b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2, 1}));
             return b.build();
         },
         FindingKind::NoDailyHours, true, "Genel günlük en fazla ders saati 0: hiçbir ders yerleştirilemez."},
        {"consecutive pair longer than the day (a warning)",
         [] {
             // GEOMETRİ and COĞRAFYA need 2 + 2 = 4 hours in a row and the longest day has 3. The
             // timetable can still be completed with the two on different days and one MATEMATİK
             // hour beside each, so this is a warning and not a proof.
             auto b = twoShortDays();
             const int geo = course(b, "GEO", "GEOMETRİ", {2}), cog = course(b, "COĞ", "COĞRAFYA", {2});
             b.assign(A9, ALI, geo);
             b.assign(A9, VELI, cog);
             b.assign(A9, AYSE, course(b, "MAT", "MATEMATİK", {1, 1}));
             b.pair(geo, cog, 2);
             return b.build();
         },
         FindingKind::ConsecutiveCannotFit, false,
         "9A sınıfında GEOMETRİ dersinin hemen arkasına COĞRAFYA dersi gelmeli, ama iki blok (2 + 2 saat) "
         "sınıfın "
         "en uzun gününe (3 saat) sığmıyor; atama bu kısıtlamayı sağlayamaz."},
    };
    return cases;
}

// --- random schools ---------------------------------------------------------------------------------------

// One to two classes on two or three short days, a few teachers with closed hours, courses with blocks
// (some flexible, some sharing a short name), course pairs of every kind and a course-hour restriction.
WeekData randomSchool(std::mt19937& rng) {
    // Both bounds are inclusive. Every draw uses the one generator, so adding, removing or
    // reordering a draw changes every school that follows it in a test.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SchoolBuilder b;
    b.dailyMaximum(pick(2, 6));
    const int teachers = pick(2, 3), classes = pick(1, 2), days = pick(2, 4);
    for (int t = 1; t <= teachers; ++t) {
        b.teacher("T" + std::to_string(t));
        for (int k = pick(0, 4); k > 0; --k) {
            // The day is drawn in a statement of its own because C++ leaves the order in which
            // function arguments are evaluated open; two draws inside one call could swap.
            const int d = pick(1, days);
            b.closeHour(t, d, pick(1, 5));
        }
    }
    // The first and fourth names are equal, so a short name is shared only when all four courses
    // are drawn, between courses 1 and 4.
    static const char* const names[] = {"A", "B", "C", "A"};
    const int courses = pick(2, 4);
    for (int i = 0; i < courses; ++i) {
        std::vector<int> blocks;
        // One to three blocks: each has 3 hours with a chance of one in six and otherwise 1 or 2.
        // A block of 3 can exceed a daily maximum of 2 or the shortest attendance, which is 2
        // hours.
        for (int k = pick(1, 3); k > 0; --k) blocks.push_back(pick(0, 5) == 0 ? 3 : pick(1, 2));
        b.course(names[i], blocks, pick(0, 3) == 0);
    }
    for (int c = 1; c <= classes; ++c) {
        b.klass("S" + std::to_string(c));
        for (int d = 1; d <= days; ++d)
            if (pick(0, 4) != 0) {
                // Attendance starts at hour 1 or 2 and lasts two to four hours, so hour 5 is the
                // latest that occurs. The closed hours above are drawn from the same range, 1 to
                // 5.
                const int entry = pick(1, 2);
                b.attend(c, d, entry, entry + pick(1, 3));
            }
        // Lessons up to the class's hours, now and then one hour over.
        int room = pick(0, 3) == 0 ? 1 : 0;
        // Both ends of a window count, so attendance from 2 to 4 adds 3 hours. A last hour of 0
        // marks a day without attendance and must be skipped, or 0 - 0 + 1 would add an hour that
        // does not exist.
        for (const auto& window : b.data().classes.back().attendance)
            if (window[1] != 0) room += window[1] - window[0] + 1;
        for (int k = 0; k < 4; ++k) {
            const int t = pick(1, teachers), lesson = pick(1, courses);
            const int hours = b.data().courses[static_cast<std::size_t>(lesson - 1)].weeklyHours;
            // The first lesson is taken even when it exceeds the room, so each class has at least
            // one. That can make room negative, after which no further lesson fits. A lesson that
            // is skipped still uses up one of the four attempts.
            if (k > 0 && hours > room) continue;
            b.assign(c, t, lesson);
            room -= hours;
        }
    }
    for (int k = pick(0, 2); k > 0; --k) {
        // The two draws are independent, so a course can be paired with itself and two pairs can
        // contradict each other. Neither is filtered out, and the report and the search both have
        // to cope with it.
        const int first = pick(1, courses), second = pick(1, courses);
        b.pair(first, second, pick(1, 3));
    }
    if (pick(0, 3) == 0) {
        const int mode = pick(0, 2), from = pick(1, 4), to = from + pick(0, 2);
        // Day 8 stands for every day. Among the hours, 0/0 means the start of the class's day and
        // 20/20 its end; other values are plain hours. restrictionAllows reads the same codes.
        const int day = pick(0, 1) ? 8 : pick(1, days);
        const int restricted = pick(1, courses);
        if (mode == 0) b.courseHour(restricted, day, 0, 0);
        if (mode == 1) b.courseHour(restricted, day, 20, 20);
        if (mode == 2) b.courseHour(restricted, day, from, to);
    }
    return b.build();
}

// The course-hour restriction read from the model's course fields, written here from the rule itself.
bool restrictionAllows(const Model& m, int e, int d, int h) {
    // Takes the block by its slot and tests a start hour against the restriction alone. Whether
    // the class, the teacher or the grid is free at that hour is left to canPlace.
    const Block& el = m.blocks[e];
    const Course& c = m.courses[el.courseSlot];
    if (!c.hourRestricted) return true;
    if (c.restrictedDay != 8 && c.restrictedDay != d) return false;
    const auto& window = m.classes[el.classSlot].attendance[m.run.currentWeek][d];
    int from = c.restrictedFrom, to = c.restrictedTo;
    // The window for the start of the day reaches one hour beyond the block: with attendance from
    // hour 1 and a block of 2 it runs from 1 to 3, which allows starts at 1 and 2.
    if (from == 0 && to == 0) {
        from = window[0];
        to = window[0] + el.length;
    } else if (from == 20 && to == 20) {
        // For the end of the day the window is exactly as long as the block, leaving one start:
        // with attendance from 1 to 6, a block of 2 may start only at 5 and a block of 1 only at
        // 6.
        from = window[1] - el.length + 1;
        to = window[1];
    }
    // The whole block must lie inside the window, not just its start. The clamps keep the window
    // within hours 1 to 16, whatever the fields hold.
    return h >= std::max(from, 1) && h + el.length - 1 <= std::min(to, 16);
}

// A complete timetable by depth-first search over canPlace positions in slot order; what it finds is a
// genuine completion under the primitives (and the course-hour restrictions).
bool completes(Engine& engine, int from, long& budget) {
    // On success the model keeps the complete timetable; on failure every placement made here has
    // been taken back. The budget is shared by all levels of the recursion, and it is what tells a
    // caller why the result is false.
    Model& m = engine.model();
    int e = from;
    while (e <= m.blockCount && m.blocks[e].placed) ++e;
    if (e > m.blockCount) return true;
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h) {
            // A negative budget means the search was cut off, while false with a budget of 0 or
            // more means every branch was tried and no timetable exists. Once negative it stays
            // negative, so the outer levels soon stop too.
            if (--budget < 0) return false;
            // canPlace does not look at course-hour restrictions, so they are tested beside it.
            // Without the second test the search could find timetables that break a restriction,
            // and a correct proof would then look false.
            if (!engine.canPlace(e, d, h) || !restrictionAllows(m, e, d, h)) continue;
            engine.place(e, d, h);
            if (completes(engine, e + 1, budget)) return true;
            // The position led nowhere, so the block is lifted again before the next one is tried;
            // the search relies on the grids being back as they were before place.
            engine.remove(e, d, h);
        }
    return false;
}

// Every position of every block: reasons other than the restriction's exactly when canPlace refuses,
// never a count left unexplained, and the candidates and the why-not's free starts among the free positions.
void crossCheck(Engine& engine, const char* where) {
    Model& m = engine.model();
    for (int e = 1; e <= m.blockCount; ++e) {
        const Block& el = m.blocks[e];
        const WhyNot why = whyNot(m, e);
        // Filled by day and then by hour. The comparison with the candidates at the end depends on
        // this order as well as on the contents.
        std::vector<std::pair<int, int>> free;
        for (int d = 1; d <= 7; ++d) {
            std::vector<int> freeOnDay;
            for (int h = 1; h <= 16; ++h) {
                const auto reasons = reasonsAt(m, e, d, h);
                // Course-hour reasons are kept apart from the others because canPlace does not
                // apply the restriction: a position can be free for canPlace and still carry such
                // a reason.
                bool hard = false, restricted = false;
                for (const Reason& r : reasons) {
                    // A leftover is a blocked count that no rule accounts for. Walks made only of
                    // place and remove must not produce one, so its appearance means that a reason
                    // is missing or that the counts have drifted.
                    QVERIFY2(r.kind != ReasonKind::Leftover, qPrintable(QString::fromStdString(r.text)));
                    QVERIFY(!r.text.empty());
                    (r.kind == ReasonKind::CourseHour ? restricted : hard) = true;
                }
                const QString at = QStringLiteral("%1: block %2 at %3/%4: %5")
                                       .arg(where)
                                       .arg(e)
                                       .arg(d)
                                       .arg(h)
                                       .arg(QString::fromStdString(reasonsText(reasons)));
                // Checked in both directions: a refusal without a reason fails, and so does a
                // reason at a position that canPlace accepts.
                QVERIFY2(hard == !engine.canPlace(e, d, h), qPrintable(at));
                // A block that would run past hour 16 gets no course-hour reason, so the
                // restriction is expected to show only where the block ends in time. A block of 2
                // starting at 16 would end at 17 and is exempt.
                QVERIFY2(restricted == (h + el.length - 1 <= 16 && !restrictionAllows(m, e, d, h)),
                         qPrintable(at));
                if (reasons.empty()) {
                    free.push_back({d, h});
                    freeOnDay.push_back(h);
                }
            }
            QCOMPARE(why.days[static_cast<std::size_t>(d - 1)].freeStarts, freeOnDay);
        }
        // Candidates are compared only for blocks still to be placed; a placed block has had its
        // reasons and free starts checked above.
        if (el.placed) continue;
        engine.computeCandidates(e);
        std::vector<std::pair<int, int>> candidates;
        for (int k = 1; k <= el.candidateCount; ++k)
            candidates.push_back({el.candidates[k].day, el.candidates[k].hour});
        // With consecutive pairs in the school the candidates may be fewer than the free
        // positions, but they may not include one that has a reason against it.
        for (const auto& c : candidates) QVERIFY(std::find(free.begin(), free.end(), c) != free.end());
        // Without consecutive pairs the candidates are the free positions themselves.
        if (m.constraints.consecutive.count == 0) QCOMPARE(candidates, free);
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The private section below holds the second table, which needs
// the types declared there.
class TestEngineDiagnostics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows carry only an index into the table, because a column's type has to be known to Qt's
    // meta-type system, which int is and ReportCase is not.
    void oneReason_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < reportCases().size(); ++i)
            QTest::newRow(reportCases()[i].name) << static_cast<int>(i);
    }
    void oneReason() {
        QFETCH(int, index);
        const ReportCase& c = reportCases()[static_cast<std::size_t>(index)];
        const WeekData data = c.build();
        auto m = loadSchool(data);
        // The school must pass the ordinary start check first. This shows that the problem is one
        // which only the feasibility report brings up.
        QVERIFY(checkStart(*m).ok());
        const FeasibilityReport report = feasibilityReport(*m);
        // Exactly one finding is required, so a check that fires needlessly on another row's
        // school fails here as well. The report's text is printed to show which one it was.
        QVERIFY2(report.findings.size() == 1, report.text().c_str());
        const Finding& f = report.findings.front();
        QCOMPARE(int(f.kind), int(c.kind));
        QCOMPARE(f.proof, c.proof);
        QCOMPARE(report.infeasible(), c.proof);
        QCOMPARE(QString::fromStdString(f.text), QString::fromUtf8(c.text));
        // A proof stands against the run itself; a warning's school is still completed.
        QCOMPARE(solves(data), !c.proof);
    }

    void reportTexts() {
        const FeasibilityReport empty;
        QCOMPARE(QString::fromStdString(empty.text()),
                 QStringLiteral("Haftanın tamamlanamayacağını gösteren bir sorun bulunmadı."));
        // The warning is added before the proof, yet the expected text lists the proof first under
        // the heading and the warning last, so the order of output cannot simply follow the order
        // of insertion.
        FeasibilityReport r;
        r.findings.push_back({FindingKind::ConsecutiveCannotFit, false, 0, 0, 0, 0, 0, 0, 0, 0, {}, "U."});
        r.findings.push_back({FindingKind::BlockNoRun, true, 0, 0, 0, 0, 0, 0, 0, 0, {}, "B."});
        QCOMPARE(QString::fromStdString(r.text()),
                 QStringLiteral("Bu haftanın ataması tamamlanamaz:\n- B.\nUyarı: U."));
    }

    // A search that completes a random school proves it feasible, so its report must hold no proof; the
    // schools it cannot complete show that the checks find something at all.
    void randomSchoolsWithATimetableGetNoProof() {
        // The seed is fixed so that a failing school can be reached again by its number, which the
        // failure message prints.
        std::mt19937 rng(20240611);
        int completed = 0, proved = 0;
        // One model refilled for every school: a fresh one per school costs more than the search.
        auto m = std::make_unique<Model>();
        for (int i = 0; i < 3000; ++i) {
            const WeekData data = randomSchool(rng);
            // A successful search leaves its timetable in the model, so this relies on fillModel
            // clearing the placements and grids of the previous school completely.
            QVERIFY(fillModel(*m, data).ok);
            // The report has to be made before the search, which places blocks in the same model;
            // afterwards it would describe a filled week.
            const FeasibilityReport report = feasibilityReport(*m);
            Engine engine(*m);
            long budget = 20000;
            if (completes(engine, 1, budget)) {
                ++completed;
                QVERIFY2(
                    !report.infeasible(),
                    qPrintable(
                        QStringLiteral("school %1: %2").arg(i).arg(QString::fromStdString(report.text()))));
            } else if (budget >= 0) {
                // Here the search was exhausted, so no timetable exists. The report need not prove
                // that for each such school, as its checks do not cover every cause, so the proofs
                // are only counted. Schools whose budget ran out count on neither side.
                proved += report.infeasible();
            }
        }
        // These lower bounds stop the test from passing emptily, for example if a change to the
        // generator made nearly every school impossible or the report stopped finding anything.
        QVERIFY2(completed > 400, qPrintable(QString::number(completed)));
        QVERIFY2(proved > 400, qPrintable(QString::number(proved)));
    }

    void reasonsOfEachRule_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < whyNotCases().size(); ++i)
            QTest::newRow(whyNotCases()[i].name) << static_cast<int>(i);
    }
    void reasonsOfEachRule() {
        QFETCH(int, index);
        const WhyNotCase& c = whyNotCases()[static_cast<std::size_t>(index)];
        SchoolBuilder b;
        b.teacher("ALİ");
        b.teacher("VELİ");
        b.attendDays(b.klass("9A"), {1, 2}, 1, 6);
        b.attendDays(b.klass("9B"), {1, 2}, 1, 6);
        // The setup adds its lessons to the builder and must run before build. The probe it
        // returns holds a block id, which slotOf turns into a slot once the model exists.
        Probe p = c.setup(b);
        auto m = loadSchool(b.build());
        // Changes the loaded model directly, for states that cannot be described in the school's
        // data. Most rows leave it empty.
        if (c.tweak) c.tweak(*m, p);
        QStringList got;
        for (const Reason& r : reasonsAt(*m, slotOf(*m, p.block), p.day, p.hour))
            got << QString::fromStdString(r.text);
        QStringList expected;
        for (const char* t : c.texts) expected << QString::fromUtf8(t);
        // The lists are compared in order, so the sequence in which reasonsAt reports several
        // reasons is part of what is tested.
        QCOMPARE(got, expected);
        QCOMPARE(got.isEmpty(), c.texts.empty());
    }

    void whyNotOfAnUnplacedLesson() {
        SchoolBuilder b;
        b.teacher("ALİ");
        b.teacher("VELİ");
        const int c = b.klass("9A");
        b.attend(c, 1, 1, 2);
        b.attend(c, 2, 1, 3);
        const int mat = b.assign(c, 1, course(b, "MAT", "MATEMATİK", {2}));
        const int fiz = b.assign(c, 2, course(b, "FİZ", "FİZİK", {2}));
        b.stored(firstBlock(b, fiz), 1, 1);
        // Tuesday has hours 1 to 3 for a block of 2. Starts at 1 and 2 both cover the closed hour
        // 2, and a start at 3 needs hour 4, when the class is away, so no start is left.
        b.closeHour(1, 2, 2);
        auto m = loadSchool(b.build());
        const int e = slotOf(*m, firstBlock(b, mat));
        const QString expected =
            QStringLiteral("9A sınıfının MATEMATİK dersi (ALİ, 2 saat):\n"
                           "  Pazartesi: 9A sınıfının FİZİK dersi var (saat 1-2). 9A sınıfı "
                           "okulda değil (saat 3-16).\n"
                           "  Salı: ALİ öğretmenin kapalı saati (saat 2). 9A sınıfı okulda "
                           "değil (saat 4-16).\n"
                           "  Çarşamba: 9A sınıfı bu gün okulda değil.\n"
                           "  Perşembe: 9A sınıfı bu gün okulda değil.\n"
                           "  Cuma: 9A sınıfı bu gün okulda değil.\n"
                           "  Cumartesi: 9A sınıfı bu gün okulda değil.\n"
                           "  Pazar: 9A sınıfı bu gün okulda değil.");
        QCOMPARE(QString::fromStdString(whyNot(*m, e).text()), expected);
        // FİZİK is already placed, so MATEMATİK is the only unplaced lesson and the text for all
        // of them equals the text for this one.
        QCOMPARE(QString::fromStdString(unplacedWhyNotText(*m)), expected);

        // Once a day has room the line names the starts; a placed lesson says where it lies.
        Engine engine(*m);
        engine.remove(slotOf(*m, firstBlock(b, fiz)), 1, 1);
        QVERIFY(QString::fromStdString(whyNot(*m, e).text())
                    .contains(QStringLiteral("  Pazartesi: başlayabileceği saatler 1.")));
        // The refused attempt must come first: Tuesday hour 3 would run into hour 4, so place
        // returns 0 and leaves the block unplaced for the second call, which returns 1.
        QVERIFY(engine.place(e, 2, 3) == 0 && engine.place(e, 1, 1) == 1);
        QCOMPARE(QString::fromStdString(whyNot(*m, e).text()),
                 QStringLiteral("9A sınıfının MATEMATİK dersi (ALİ, 2 saat): Pazartesi saat 1-2 yerleşik."));
    }

    // Random schools with random placements, before and after a grid reset (which adds the closed hours'
    // weight to the blocked matrices).
    void reasonsAgreeWithCanPlace() {
        std::mt19937 rng(77);
        for (int i = 0; i < 80; ++i) {
            auto m = loadSchool(randomSchool(rng));
            Engine engine(*m);
            // The test for an empty model protects the draw below, since a uniform distribution
            // from 1 to 0 is undefined.
            for (int step = 0; step < 40 && m->blockCount > 0; ++step) {
                const int e = std::uniform_int_distribution<int>(1, m->blockCount)(rng);
                const Block& el = m->blocks[e];
                if (el.placed) {
                    // Picking a placed block lifts it, so the walk empties the grids as well as
                    // filling them and counts that remove fails to take back would show up in
                    // crossCheck.
                    engine.remove(e, el.day, el.hour);
                    continue;
                }
                // The result is ignored because a refusal is a normal step that leaves the block
                // unplaced. Hours 1 to 5 cover the longest attendance that randomSchool creates.
                engine.place(e, std::uniform_int_distribution<int>(1, 3)(rng),
                             std::uniform_int_distribution<int>(1, 5)(rng));
            }
            crossCheck(engine, "after a walk");
            // The same placements are checked again, now with closed hours counted in the grids.
            // Those counts have to be explained as closed hours, since crossCheck accepts no
            // leftover.
            engine.resetGrids();
            crossCheck(engine, "after a reset");
        }
    }

private:
    // The position to ask about: the block by its builder id, with a day and the hour at which it
    // would start.
    struct Probe {
        int block = 0, day = 0, hour = 0;
    };
    // One row for reasonsOfEachRule: setup extends the basic school and returns the position, and
    // texts lists every reason expected there. An empty list means the position must be free.
    struct WhyNotCase {
        const char* name;
        std::function<Probe(SchoolBuilder&)> setup;
        std::vector<const char*> texts;
        std::function<void(Model&, const Probe&)> tweak = {};
    };

    // 9A and 9B present Monday and Tuesday, hours 1-6; ALİ is teacher 1, VELİ teacher 2.
    static const std::vector<WhyNotCase>& whyNotCases() {
        enum { ALI = 1, VELI = 2, A9 = 1, B9 = 2 };
        // Static so that the setups below can call it without capturing it. It returns the
        // assignment's id, not the course's; setups that need the course fetch it as the last one
        // in the built data.
        static const auto mat = [](SchoolBuilder& b, std::vector<int> blocks = {2}, int klass = A9) {
            return b.assign(klass, ALI, course(b, "MAT", "MATEMATİK", std::move(blocks)));
        };
        static const std::vector<WhyNotCase> cases = {
            {"class away at an hour",
             [](SchoolBuilder& b) {
                 // Attendance on Monday is cut to hours 1 to 4. A block of 2 starting at 4 covers
                 // 4 and 5, and only hour 5 may be named.
                 b.attend(A9, 1, 1, 4);
                 return Probe{firstBlock(b, mat(b)), 1, 4};
             },
             {"9A sınıfı okulda değil (saat 5)."}},
            {"class away all day",
             [](SchoolBuilder& b) {
                 b.attend(A9, 2, 0, 0);
                 return Probe{firstBlock(b, mat(b)), 2, 1};
             },
             {"9A sınıfı bu gün okulda değil."}},
            {"past the last hour",
             [](SchoolBuilder& b) {
                 // The block would end at 16 + 2 - 1 = 17. The class is away at hour 16 too, but
                 // the text about the end of the day has to stand alone.
                 return Probe{firstBlock(b, mat(b)), 1, 16};
             },
             {"Ders 16. saatte başlarsa 16. saati aşar."}},
            {"teacher's closed hour",
             [](SchoolBuilder& b) {
                 b.closeHour(ALI, 1, 3);
                 return Probe{firstBlock(b, mat(b)), 1, 2};
             },
             {"ALİ öğretmenin kapalı saati (saat 3)."}},
            {"daily maximum reached",
             [](SchoolBuilder& b) {
                 // The probe at 3-4 does not overlap the stored lesson at 1-2, so only the total
                 // is at fault: 2 + 2 = 4 hours against a maximum of 3.
                 b.dailyMaximum(3);
                 b.stored(firstBlock(b, b.assign(B9, ALI, course(b, "FİZ", "FİZİK", {2}))), 1, 1);
                 return Probe{firstBlock(b, mat(b)), 1, 3};
             },
             {"ALİ öğretmenin bu gün 2 saat dersi var; 2 saatlik ders eklenirse günlük en fazla 3 saat "
              "sınırı "
              "aşılır."}},
            {"teacher busy with another class",
             [](SchoolBuilder& b) {
                 // The probe at 2-3 meets the other lesson only at hour 2, yet the text gives that
                 // lesson's full extent, 1-2.
                 b.stored(firstBlock(b, b.assign(B9, ALI, course(b, "FİZ", "FİZİK", {2}))), 1, 1);
                 return Probe{firstBlock(b, mat(b)), 1, 2};
             },
             {"ALİ öğretmenin 9B sınıfında FİZİK dersi var (saat 1-2)."}},
            {"daily maximum and the teacher busy",
             [](SchoolBuilder& b) {
                 b.dailyMaximum(3);
                 b.stored(firstBlock(b, b.assign(B9, ALI, course(b, "FİZ", "FİZİK", {2}))), 1, 1);
                 return Probe{firstBlock(b, mat(b)), 1, 2};
             },
             {"ALİ öğretmenin bu gün 2 saat dersi var; 2 saatlik ders eklenirse günlük en fazla 3 saat "
              "sınırı "
              "aşılır.",
              "ALİ öğretmenin 9B sınıfında FİZİK dersi var (saat 1-2)."}},
            {"class busy with another course",
             [](SchoolBuilder& b) {
                 // The stored lesson belongs to VELİ, so ALİ is free and the clash is the class's
                 // alone.
                 b.stored(firstBlock(b, b.assign(A9, VELI, course(b, "FİZ", "FİZİK", {2}))), 1, 1);
                 return Probe{firstBlock(b, mat(b)), 1, 2};
             },
             {"9A sınıfının FİZİK dersi var (saat 1-2)."}},
            {"same lesson already that day",
             [](SchoolBuilder& b) {
                 // The second block at 4-5 does not touch the first at 1-2. It is refused because
                 // a lesson that is not flexible may have only one block a day.
                 const int a = mat(b, {2, 2});
                 b.stored(firstBlock(b, a, 0), 1, 1);
                 return Probe{firstBlock(b, a, 1), 1, 4};
             },
             {"Bu dersin başka bir bloğu bu gün yerleşik (saat 1-2)."}},
            {"flexible lesson away from its block",
             [](SchoolBuilder& b) {
                 // The flexible {3} becomes blocks of one hour. With one at hour 3, a start at 5
                 // leaves hour 4 between them; the next row probes hour 4 itself, which is
                 // allowed.
                 const int a = b.assign(A9, ALI, course(b, "İNG", "İNGİLİZCE", {3}, true));
                 b.stored(firstBlock(b, a, 0), 1, 3);
                 return Probe{firstBlock(b, a, 1), 1, 5};
             },
             {"Bu dersin başka bir bloğu bu gün yerleşik (saat 3); bu güne yalnızca onun hemen yanına "
              "konabilir."}},
            {"flexible lesson right beside its block",
             [](SchoolBuilder& b) {
                 const int a = b.assign(A9, ALI, course(b, "İNG", "İNGİLİZCE", {3}, true));
                 b.stored(firstBlock(b, a, 0), 1, 3);
                 return Probe{firstBlock(b, a, 1), 1, 4};
             },
             {}},
            {"not-consecutive partner",
             [](SchoolBuilder& b) {
                 const int tar = course(b, "TAR", "TARİH", {2});
                 b.stored(firstBlock(b, b.assign(A9, VELI, tar)), 1, 3);
                 const int a = mat(b);
                 // Pair kind 3 forbids the two courses to touch. TARİH lies at 3-4 and the probe
                 // at 5-6 follows it directly, with no overlap that could add a second reason.
                 b.pair(b.build().courses.back().id, tar, 3);
                 return Probe{firstBlock(b, a), 1, 5};
             },
             {"Ardışık olmayan ders kısıtlaması: TARİH dersinin (saat 3-4) hemen önüne ya da arkasına "
              "konamaz."}},
            {"different-day partner",
             [](SchoolBuilder& b) {
                 // The stored hour 1 and the probe at 3-4 are apart, so nothing but the
                 // different-day pair can refuse the position.
                 const int fiz = course(b, "FİZ", "FİZİK", {2}), kim = course(b, "KİM", "KİMYA", {1});
                 b.stored(firstBlock(b, b.assign(A9, VELI, kim)), 1, 1);
                 b.pair(fiz, kim, 1);
                 return Probe{firstBlock(b, b.assign(A9, ALI, fiz)), 1, 3};
             },
             {"Farklı gün kısıtlaması: KİMYA dersi bu gün yerleşik (saat 1)."}},
            {"consecutive partner, first course",
             [](SchoolBuilder& b) {
                 // In pair kind 2 the first course has to come before the second on a shared day.
                 // Hour 4 lies after COĞRAFYA at 3, so GEOMETRİ is refused; the next row tests the
                 // same rule from the second course's side.
                 const int geo = course(b, "GEO", "GEOMETRİ", {1}), cog = course(b, "COĞ", "COĞRAFYA", {1});
                 b.stored(firstBlock(b, b.assign(A9, VELI, cog)), 1, 3);
                 b.pair(geo, cog, 2);
                 return Probe{firstBlock(b, b.assign(A9, ALI, geo)), 1, 4};
             },
             {"Ardışık ders kısıtlaması: COĞRAFYA dersinden (saat 3) önce olmalı."}},
            {"consecutive partner, second course",
             [](SchoolBuilder& b) {
                 const int geo = course(b, "GEO", "GEOMETRİ", {1}), cog = course(b, "COĞ", "COĞRAFYA", {1});
                 b.stored(firstBlock(b, b.assign(A9, ALI, geo)), 1, 3);
                 b.pair(geo, cog, 2);
                 return Probe{firstBlock(b, b.assign(A9, VELI, cog)), 1, 2};
             },
             {"Ardışık ders kısıtlaması: GEOMETRİ dersinden (saat 3) sonra olmalı."}},
            {"course hours at the end of the day",
             [](SchoolBuilder& b) {
                 // The class attends until hour 6, so for a block of one hour the end of the day
                 // leaves hour 6 as the only start, which the text must list.
                 const int reh = course(b, "REH", "REHBERLİK", {1});
                 b.courseHour(reh, 8, 20, 20);
                 return Probe{firstBlock(b, b.assign(A9, ALI, reh)), 1, 2};
             },
             {"Ders saati kısıtlaması (her gün, günün son saatlerinde): bu gün yalnızca şu saatlere "
              "konabilir: 6."}},
            {"course hours on another day",
             [](SchoolBuilder& b) {
                 const int a = mat(b);
                 b.courseHour(b.build().courses.back().id, 2, 1, 3);
                 return Probe{firstBlock(b, a), 1, 1};
             },
             {"Ders saati kısıtlaması (yalnızca Salı, saat 1-3 arasında): bu gün hiçbir saate konamaz."}},
            {"the lesson itself",
             [](SchoolBuilder& b) {
                 // The probe overlaps the block's own placement. It must be reported as already
                 // placed, not as a clash of the teacher or the class with itself.
                 const int e = firstBlock(b, mat(b));
                 b.stored(e, 1, 1);
                 return Probe{e, 1, 2};
             },
             {"Ders zaten bu gün yerleşik (saat 1-2)."}},
            {"hour closed and opened again by hand",
             [](SchoolBuilder& b) {
                 // The tweak raises the count at Monday hour 3, which the probe at 2-3 covers. No
                 // closed hour or lesson accounts for it, so this is the one row that expects the
                 // leftover text.
                 return Probe{firstBlock(b, mat(b)), 1, 2};
             },
             {"Önceki bir değişiklikten kalan engel (saat 3); atama başlatılınca kalkar."},
             // What closing and opening an hour in the editor leaves behind.
             [](Model& m, const Probe& p) { m.blocks[slotOf(m, p.block)].blocked[1][3] += 1; }},
        };
        return cases;
    }
};

// Runs the tests without a GUI application. The include after it is needed because the Q_OBJECT
// class is defined in this source file, so its moc output has to be compiled along with it.
QTEST_GUILESS_MAIN(TestEngineDiagnostics)
#include "tst_engine_diagnostics.moc"
