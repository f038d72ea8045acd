// Small schools for engine tests, built as the database would deliver them.
#include "SchoolBuilder.h"

#include "WeekLoad.h"

#include <numeric>
#include <stdexcept>

namespace torvik::test {

SchoolBuilder::SchoolBuilder(int week) {
    data_.week = week;
    data_.dailyMaximum = 16;
}

SchoolBuilder& SchoolBuilder::dailyMaximum(int hours) {
    data_.dailyMaximum = hours;
    return *this;
}

int SchoolBuilder::teacher(const std::string& name) {
    WeekData::Teacher t;
    t.INDEX = static_cast<int>(data_.teachers.size()) + 1;
    t.ADI = name;
    t.KODU = name.substr(0, 3);
    t.BRANSI = "GENEL";
    for (auto& text : t.KAPALI_SAAT_TABLOSU) text.assign(112, '1');
    data_.teachers.push_back(t);
    return t.INDEX;
}

WeekData::Teacher& SchoolBuilder::teacherRow(int id) {
    for (auto& t : data_.teachers)
        if (t.INDEX == id) return t;
    throw std::invalid_argument("no teacher " + std::to_string(id));
}

WeekData::Class& SchoolBuilder::classRow(int id) {
    for (auto& c : data_.classes)
        if (c.INDEX == id) return c;
    throw std::invalid_argument("no class " + std::to_string(id));
}

const WeekData::Course& SchoolBuilder::courseRow(int id) const {
    for (const auto& c : data_.courses)
        if (c.INDEX == id) return c;
    throw std::invalid_argument("no course " + std::to_string(id));
}

void SchoolBuilder::closeHour(int teacherId, int day, int hour) {
    teacherRow(teacherId).KAPALI_SAAT_TABLOSU[data_.week][(day - 1) * 16 + hour - 1] = '0';
}

void SchoolBuilder::setClosedText(int teacherId, int week, const std::string& text) {
    teacherRow(teacherId).KAPALI_SAAT_TABLOSU[week] = text;
}

int SchoolBuilder::klass(const std::string& name) {
    WeekData::Class c;
    c.INDEX = static_cast<int>(data_.classes.size()) + 1;
    c.SINIF_ADI = name;
    c.fieldName = "Yok";
    c.levelName = "Yok";
    c.attendanceFound = true;
    data_.classes.push_back(c);
    return c.INDEX;
}

void SchoolBuilder::attend(int classId, int day, int entry, int exit) {
    classRow(classId).attendance[day] = {entry, exit};
}

void SchoolBuilder::attendDays(int classId, std::initializer_list<int> days, int entry, int exit) {
    for (int d : days) attend(classId, d, entry, exit);
}

void SchoolBuilder::noAttendanceRow(int classId) {
    auto& c = classRow(classId);
    c.attendanceFound = false;
    c.attendance = {};
}

int SchoolBuilder::course(const std::string& shortName, std::vector<int> blocks, bool divisible,
                          bool joinable) {
    WeekData::Course c;
    c.INDEX = static_cast<int>(data_.courses.size()) + 1;
    c.DERS_ADI = shortName + " DERSİ";
    c.DERS_KISA_ADI = shortName;
    c.BOLUNEBILIR = divisible;
    c.BIRLESEBILIR = joinable;
    c.HDS = std::accumulate(blocks.begin(), blocks.end(), 0);
    data_.courses.push_back(c);
    blocks_.push_back(std::move(blocks));
    return c.INDEX;
}

int SchoolBuilder::assign(int classId, int teacherId, int courseId) {
    WeekData::Assignment a;
    a.INDEX = static_cast<int>(data_.assignments.size()) + 1;
    a.DERS_ID = courseId;
    a.SINIF_ID = classId;
    a.OGRETMEN_ID = teacherId;
    a.HAFTA_NO = data_.week;
    data_.assignments.push_back(a);
    const auto& c = courseRow(courseId);
    if (teacherId >= 1) {
        teacherRow(teacherId).bookedHours[data_.week] += c.HDS;
        std::vector<int> lengths = blocks_[static_cast<std::size_t>(courseId - 1)];
        if (c.BOLUNEBILIR || c.BIRLESEBILIR) lengths.assign(static_cast<std::size_t>(c.HDS), 1);
        for (int len : lengths) {
            WeekData::Element e;
            e.INDEX = static_cast<int>(data_.elements.size()) + 1;
            e.SOD_ID = a.INDEX;
            e.SURE = len;
            e.DERS_ID = courseId;
            e.SINIF_ID = classId;
            e.OGRETMEN_ID = teacherId;
            data_.elements.push_back(e);
        }
    }
    return a.INDEX;
}

std::vector<int> SchoolBuilder::elementsOf(int assignmentId) const {
    std::vector<int> ids;
    for (const auto& e : data_.elements)
        if (e.SOD_ID == assignmentId) ids.push_back(e.INDEX);
    return ids;
}

void SchoolBuilder::pair(int course1, int course2, int kind) {
    WeekData::CoursePair p;
    p.DERS_ID_1 = course1;
    p.DERS_ID_2 = course2;
    p.KISITLAMA_TIPI = kind;
    p.shortName1 = courseRow(course1).DERS_KISA_ADI;
    p.shortName2 = courseRow(course2).DERS_KISA_ADI;
    data_.coursePairs.push_back(p);
}

void SchoolBuilder::courseHour(int courseId, int day, int start, int end) {
    data_.courseHours.push_back({courseId, day, start, end});
}

void SchoolBuilder::stored(int elementId, int day, int hour, bool fixed) {
    for (auto& e : data_.elements)
        if (e.INDEX == elementId) {
            e.YERLESTIMI = true;
            e.CAKILDIMI = fixed;
            e.GUN_ID = day;
            e.SAAT_ID = hour;
            return;
        }
    throw std::invalid_argument("no element " + std::to_string(elementId));
}

std::unique_ptr<Model> loadSchool(const WeekData& data) {
    auto model = std::make_unique<Model>();
    LoadResult r = fillModel(*model, data);
    if (!r.ok) throw std::runtime_error(r.message);
    model->run.currentWeek = data.week;
    Engine(*model).replaceStoredPlacements();
    return model;
}

int slotOf(const Model& model, int elementId) {
    for (int i = 1; i <= model.elementCount; ++i)
        if (model.eleman[i].id == elementId) return i;
    return 0;
}

} // namespace torvik::test
