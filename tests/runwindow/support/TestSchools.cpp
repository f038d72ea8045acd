// Test schools: a greedy one, a crowded random one and an unplaceable lesson.
#include "TestSchools.h"

#include "SchoolDatabase.h"
#include "SchoolWriter.h"
#include "Settings.h"

#include <random>
#include <stdexcept>

namespace torvik::test {

SchoolBuilder easySchool() {
    SchoolBuilder b;
    const int a = b.klass("9-A"), c = b.klass("10-Ş");
    b.attendDays(a, {1, 2}, 1, 4);
    b.attendDays(c, {1, 2, 3}, 1, 2);
    const int t1 = b.teacher("AYŞE GÜLER"), t2 = b.teacher("ÇETİN ÖZ"), t3 = b.teacher("İPEK ŞEN");
    b.assign(a, t1, b.course("MAT", {2, 2}));
    b.assign(a, t2, b.course("FİZ", {2}));
    b.assign(a, t3, b.course("TÜR", {2}));
    b.assign(c, t2, b.course("KİM", {1, 1, 1}));
    b.assign(c, t3, b.course("EDB", {1, 1, 1}));
    return b;
}

SchoolBuilder crowdedSchool(unsigned seed, int classes, int teachers) {
    std::mt19937 rng(seed);
    SchoolBuilder b;
    b.dailyMaximum(6);
    std::vector<int> ts;
    for (int i = 0; i < teachers; ++i) ts.push_back(b.teacher("ÖĞRETMEN " + std::to_string(i + 1)));
    const std::vector<std::pair<std::string, std::vector<int>>> plan = {
        {"MAT", {2, 2}},    {"TÜR", {2, 2}}, {"FİZ", {2, 1}}, {"KİM", {2, 1}}, {"BİY", {2, 1}},
        {"İNG", {1, 1, 1}}, {"TAR", {2, 1}}, {"COĞ", {2, 1}}, {"GEO", {2, 1}}, {"REH", {1}}};
    std::vector<int> courses;
    for (const auto& [name, blocks] : plan) courses.push_back(b.course(name, blocks, name == "İNG"));
    b.pair(courses[2], courses[3], 1);
    b.pair(courses[0], courses[6], 3);
    b.courseHour(courses[9], 8, 20, 20);
    for (int c = 0; c < classes; ++c) {
        const int k = b.klass("S-" + std::to_string(c + 1));
        b.attendDays(k, {1, 2, 3, 4, 5}, 1, 6);
        for (int course : courses) b.assign(k, ts[rng() % ts.size()], course);
    }
    for (int i = 0; i < teachers / 2; ++i)
        b.closeHour(ts[rng() % ts.size()], 1 + int(rng() % 5), 1 + int(rng() % 6));
    return b;
}

void addUnplaceableLesson(SchoolBuilder& b) {
    const int k = b.klass("KAPALI");
    b.attend(k, 1, 1, 1);
    const int t = b.teacher("KAPALI ÖĞRETMEN");
    b.closeHour(t, 1, 1);
    b.assign(k, t, b.course("ETÜ", {1}));
}

void writeSchoolFile(const QString& path, const WeekData& school) {
    Database db;
    const OpenResult r = createSchoolDatabase(db, path, PasswordStore::defaultPassword());
    if (!r.ok()) throw std::runtime_error(r.message.toStdString());
    writeSchool(db, school);
}

} // namespace torvik::test
