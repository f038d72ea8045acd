// Filling the model from one week's rows, with bound checks before anything is written.
#include "WeekLoad.h"

#include "ModelIndex.h"

#include <algorithm>
#include <unordered_map>

namespace torvik {

namespace {

std::string tooMany(const std::string& what, int limit, const std::string& unit, std::size_t found) {
    return what + " sınırı aşıyor: en fazla " + std::to_string(limit) + " " + unit +
           " yüklenebilir, bulunan " + std::to_string(found) + ".";
}

// Last slot (1-based) per id, the linking rule of the loader.
template <class Rows> std::unordered_map<int, int> lastSlotById(const Rows& rows) {
    std::unordered_map<int, int> map;
    map.reserve(rows.size() * 2 + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) map[rows[i].INDEX] = static_cast<int>(i) + 1;
    return map;
}

int lookup(const std::unordered_map<int, int>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

} // namespace

std::string boundsMessage(const WeekData& data) {
    if (data.week < 0 || data.week >= kWeeks)
        return "Hafta numarası 0 ile 5 arasında olmalıdır, bulunan " + std::to_string(data.week) + ".";
    if (data.teachers.size() > kMaxOgretmen)
        return tooMany("Öğretmen sayısı", kMaxOgretmen, "öğretmen", data.teachers.size());
    if (data.classes.size() > kMaxSinif)
        return tooMany("Sınıf sayısı", kMaxSinif, "sınıf", data.classes.size());
    if (data.courses.size() > kMaxDers) return tooMany("Ders sayısı", kMaxDers, "ders", data.courses.size());
    if (data.assignments.size() > kMaxSod)
        return tooMany("Sınıf-öğretmen-ders kaydı sayısı", kMaxSod, "kayıt", data.assignments.size());
    if (data.elements.size() > kMaxEleman)
        return tooMany("Eleman sayısı", kMaxEleman, "eleman", data.elements.size());
    if (data.lessonHours.size() > kMaxSaat)
        return tooMany("Ders saati kaydı sayısı", kMaxSaat, "kayıt", data.lessonHours.size());

    std::array<std::size_t, 4> pairs{};
    for (const auto& p : data.coursePairs)
        if (p.KISITLAMA_TIPI >= 1 && p.KISITLAMA_TIPI <= 3) ++pairs[p.KISITLAMA_TIPI];
    static const char* kKinds[4] = {"", "Farklı gün kısıtlaması sayısı", "Ardışık ders kısıtlaması sayısı",
                                    "Ardışık olmayan ders kısıtlaması sayısı"};
    for (int kind = 1; kind <= 3; ++kind)
        if (pairs[kind] > kMaxPairs) return tooMany(kKinds[kind], kMaxPairs, "ders çifti", pairs[kind]);

    auto sodSlot = lastSlotById(data.assignments);
    std::vector<int> perAssignment(data.assignments.size() + 1, 0);
    for (const auto& e : data.elements) {
        int slot = lookup(sodSlot, e.SOD_ID);
        if (slot == 0) continue;
        if (++perAssignment[slot] > kMaxSodEleman) {
            int found = 0;
            for (const auto& f : data.elements) found += (lookup(sodSlot, f.SOD_ID) == slot);
            return "Sınıf-öğretmen-ders kaydı " + std::to_string(data.assignments[slot - 1].INDEX) +
                   " için eleman sayısı sınırı aşıyor: en fazla " + std::to_string(kMaxSodEleman) +
                   " eleman yüklenebilir, bulunan " + std::to_string(found) + ".";
        }
    }
    return {};
}

LoadResult loadLessonHours(Model& model, const std::vector<WeekData::LessonHour>& rows) {
    if (rows.size() > kMaxSaat)
        return {false, tooMany("Ders saati kaydı sayısı", kMaxSaat, "kayıt", rows.size())};
    if (rows.empty()) return {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LessonHourRecord& r = model.saat[i + 1];
        r.INDEX = rows[i].INDEX;
        r.SAAT_ADI = rows[i].SAAT_ADI;
        r.HAFTA_ICI = rows[i].HAFTA_ICI;
    }
    // Hour h takes records h, 16 + h, 32 + h and 48 + h; texts of records not loaded stay as they were.
    const int loaded = static_cast<int>(rows.size());
    for (int h = 1; h <= kHours; ++h)
        for (int g = 0; g < 4; ++g) {
            int rec = g * kHours + h;
            if (rec <= loaded) model.saatText[h][g + 1] = model.saat[rec].SAAT_ADI;
        }
    return {};
}

LoadResult fillModel(Model& model, const WeekData& data) {
    if (std::string msg = boundsMessage(data); !msg.empty()) return {false, msg};
    const int week = data.week;

    // Teachers.
    for (std::size_t i = 0; i < data.teachers.size(); ++i) {
        const auto& row = data.teachers[i];
        Ogretmen& t = model.ogretmen[i + 1];
        t.id = row.INDEX;
        t.name = row.ADI;
        t.code = row.KODU;
        t.branch = row.BRANSI;
        t.NOBET_GUN_ID = row.NOBET_GUN_ID;
        t.UNVAN_ID = row.UNVAN_ID;
        for (auto& day : t.classGrid) day.fill(0);
        for (auto& day : t.elementGrid) day.fill(0);
        for (auto& day : t.freeGrid) day.fill(1);
        for (int k = 0; k < kWeeks; ++k) {
            const std::string& text = row.KAPALI_SAAT_TABLOSU[k];
            for (auto& day : t.openHours[k]) day.fill(0);
            for (int d = 1; d <= kDays; ++d)
                for (int h = 1; h <= kHours; ++h) {
                    std::size_t pos = static_cast<std::size_t>((d - 1) * kHours + h - 1);
                    t.openHours[k][d][h] = (pos < text.size() && text[pos] == '1') ? 1 : 0;
                }
            t.bookedHours[k] = row.bookedHours[k];
        }
    }
    model.teacherCount = static_cast<int>(data.teachers.size());

    // Classes with the attendance of the loaded week.
    for (std::size_t i = 0; i < data.classes.size(); ++i) {
        const auto& row = data.classes[i];
        Sinif& c = model.sinif[i + 1];
        c.id = row.INDEX;
        c.name = row.SINIF_ADI;
        c.streamName = row.fieldName;
        c.levelName = row.levelName;
        for (int d = 1; d <= kDays; ++d) {
            c.courseGrid[d].fill(0);
            c.elementGrid[d].fill(0);
            c.freeGrid[d].fill(0);
            int entry = row.attendanceFound ? row.attendance[d][0] : 0;
            int exit = row.attendanceFound ? row.attendance[d][1] : 0;
            c.attendance[week][d] = {entry, exit};
            if (row.attendanceFound)
                for (int h = std::max(entry, 1); h <= std::min(exit, kHours); ++h) c.freeGrid[d][h] = 1;
        }
    }
    model.classCount = static_cast<int>(data.classes.size());

    // Assignments of the week.
    for (std::size_t i = 0; i < data.assignments.size(); ++i) {
        const auto& row = data.assignments[i];
        Sod& s = model.sod[i + 1];
        s.id = row.INDEX;
        s.DERS_ID = row.DERS_ID;
        s.SINIF_ID = row.SINIF_ID;
        s.OGRETMEN_ID = row.OGRETMEN_ID;
        s.HAFTA_NO = row.HAFTA_NO;
        s.elementCount = 0;
    }
    model.assignmentCount = static_cast<int>(data.assignments.size());

    // Courses.
    for (std::size_t i = 0; i < data.courses.size(); ++i) {
        const auto& row = data.courses[i];
        Ders& c = model.ders[i + 1];
        c.id = row.INDEX;
        c.name = row.DERS_ADI;
        c.shortName = row.DERS_KISA_ADI;
        c.BOLUNEBILIR = row.BOLUNEBILIR ? 1 : 0;
        c.BIRLESEBILIR = row.BIRLESEBILIR ? 1 : 0;
        c.HDS = row.HDS;
        c.hourRestricted = 0;
    }
    model.courseCount = static_cast<int>(data.courses.size());

    // Elements; candidates, visited flag and best-state fields keep what they held.
    for (std::size_t i = 0; i < data.elements.size(); ++i) {
        const auto& row = data.elements[i];
        Eleman& e = model.eleman[i + 1];
        e.id = row.INDEX;
        e.SOD_ID = row.SOD_ID;
        e.SURE = row.SURE;
        e.YERLESTIMI = row.YERLESTIMI ? 1 : 0;
        e.CAKILDIMI = row.CAKILDIMI ? 1 : 0;
        e.GUN_ID = row.GUN_ID;
        e.SAAT_ID = row.SAAT_ID;
        e.DERS_ID = row.sodFound ? row.DERS_ID : -1;
        e.OGRETMEN_ID = row.sodFound ? row.OGRETMEN_ID : -1;
        e.SINIF_ID = row.sodFound ? row.SINIF_ID : -1;
        for (auto& day : e.blocked) day.fill(0);
    }
    model.elementCount = static_cast<int>(data.elements.size());

    // Constraints.
    Kisitlama& k = model.kisitlama;
    k.differentDay.count = k.consecutive.count = k.notConsecutive.count = 0;
    for (const auto& row : data.coursePairs) {
        CoursePairs* list = nullptr;
        switch (row.KISITLAMA_TIPI) {
        case 1:
            list = &k.differentDay;
            break;
        case 2:
            list = &k.consecutive;
            break;
        case 3:
            list = &k.notConsecutive;
            break;
        default:
            continue;
        }
        int n = ++list->count;
        list->pairs[n] = {row.DERS_ID_1, row.DERS_ID_2};
        list->names[n] = {row.shortName1, row.shortName2};
    }
    {
        std::unordered_map<int, int> firstCourse;
        for (int i = model.courseCount; i >= 1; --i) firstCourse[model.ders[i].id] = i;
        for (const auto& row : data.courseHours) {
            int slot = lookup(firstCourse, row.DERS_ID);
            if (slot == 0) continue;
            Ders& c = model.ders[slot];
            c.hourRestricted = 1;
            c.KISITLAMA_SAATI_BASLANGIC = row.KISITLAMA_SAATI_BASLANGIC;
            c.KISITLAMA_SAATI_BITIS = row.KISITLAMA_SAATI_BITIS;
            c.KISITLAMA_GUNU = row.KISITLAMA_GUNU;
        }
    }
    k.MAX_SAAT_ADEDI = data.dailyMaximum;

    // Links by slot. An element whose id matches no loaded row gets slot 0, which can never be placed,
    // instead of a slot left over from an earlier week.
    auto teacherSlot = lastSlotById(data.teachers);
    auto classSlot = lastSlotById(data.classes);
    auto courseSlot = lastSlotById(data.courses);
    auto sodSlot = lastSlotById(data.assignments);
    for (int i = 1; i <= model.elementCount; ++i) {
        Eleman& e = model.eleman[i];
        e.ogretmenSlot = lookup(teacherSlot, e.OGRETMEN_ID);
        e.sinifSlot = lookup(classSlot, e.SINIF_ID);
        e.dersSlot = lookup(courseSlot, e.DERS_ID);
        const Ders& c = model.ders[e.dersSlot];
        e.flexible = (e.dersSlot != 0 && (c.BOLUNEBILIR || c.BIRLESEBILIR)) ? 1 : 0;
        e.sodSlot = lookup(sodSlot, e.SOD_ID);
        if (e.sodSlot != 0) {
            Sod& s = model.sod[e.sodSlot];
            s.elements[++s.elementCount] = i;
        }
    }

    loadLessonHours(model, data.lessonHours);
    rebuildIndex(model);
    return {};
}

std::vector<PlacementRow> placementRows(const Model& model, int count) {
    std::vector<PlacementRow> rows;
    count = std::clamp(count, 0, kMaxEleman);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const Eleman& e = model.eleman[i];
        rows.push_back({e.id, e.GUN_ID, e.SAAT_ID, e.YERLESTIMI != 0, e.CAKILDIMI != 0});
    }
    return rows;
}

std::string openHoursText(const Model& model, int teacherSlot, int week) {
    std::string text(static_cast<std::size_t>(kDays * kHours), '0');
    if (teacherSlot < 1 || teacherSlot >= kMaxOgretmen + 1 || week < 0 || week >= kWeeks) return text;
    const auto& open = model.ogretmen[teacherSlot].openHours[week];
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h)
            if (open[d][h] == 1) text[static_cast<std::size_t>((d - 1) * kHours + h - 1)] = '1';
    return text;
}

std::vector<OpenHoursRow> openHoursRows(const Model& model, int count) {
    std::vector<OpenHoursRow> rows;
    count = std::clamp(count, 0, kMaxOgretmen);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        OpenHoursRow row;
        row.INDEX = model.ogretmen[i].id;
        for (int k = 0; k < kWeeks; ++k) row.KAPALI_SAAT_TABLOSU[k] = openHoursText(model, i, k);
        rows.push_back(std::move(row));
    }
    return rows;
}

void applyPlacements(WeekData& data, const Model& model) {
    std::unordered_map<int, int> slotById;
    for (int i = 1; i <= model.elementCount; ++i) slotById[model.eleman[i].id] = i;
    for (auto& row : data.elements) {
        int slot = lookup(slotById, row.INDEX);
        if (slot == 0) continue;
        const Eleman& e = model.eleman[slot];
        row.GUN_ID = e.GUN_ID;
        row.SAAT_ID = e.SAAT_ID;
        row.YERLESTIMI = e.YERLESTIMI != 0;
        row.CAKILDIMI = e.CAKILDIMI != 0;
    }
}

} // namespace torvik
