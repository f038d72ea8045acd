// The refusals of the week loader.
#include "LoadTexts.h"

namespace torvik {

namespace {

// Builds the sentence the plain count bounds in loadRefusalText share, so those cases differ only
// in the words they pass. what has to read on into "sınırı aşıyor", and unit stays singular after
// the number: "Sınıf sayısı", 200, "sınıf", 201 gives "Sınıf sayısı sınırı aşıyor: en fazla 200
// sınıf yüklenebilir, bulunan 201."
std::string tooMany(const char* what, std::int64_t limit, const char* unit, std::int64_t found) {
    return std::string(what) + " sınırı aşıyor: en fazla " + std::to_string(limit) + " " + unit +
           " yüklenebilir, bulunan " + std::to_string(found) + ".";
}

} // namespace

// c.ok decides first, so bound is not looked at for a passed check. A new LoadBound needs its own
// case: a value without one reaches the empty return at the end, which reads like a pass.
std::string loadRefusalText(const LoadCheck& c) {
    if (c.ok) return {};
    switch (c.bound) {
    case LoadBound::None:
        break;
    // A range with both ends allowed, not a count, so tooMany's wording does not fit; found is the
    // week number itself.
    case LoadBound::Week:
        return "Hafta numarası 0 ile " + std::to_string(c.limit) + " arasında olmalıdır, bulunan " +
               std::to_string(c.found) + ".";
    case LoadBound::Teachers:
        return tooMany("Öğretmen sayısı", c.limit, "öğretmen", c.found);
    case LoadBound::Classes:
        return tooMany("Sınıf sayısı", c.limit, "sınıf", c.found);
    case LoadBound::Courses:
        return tooMany("Ders sayısı", c.limit, "ders", c.found);
    case LoadBound::Assignments:
        return tooMany("Sınıf-öğretmen-ders kaydı sayısı", c.limit, "kayıt", c.found);
    case LoadBound::Blocks:
        return tooMany("Eleman sayısı", c.limit, "eleman", c.found);
    case LoadBound::LessonHours:
        return tooMany("Ders saati kaydı sayısı", c.limit, "kayıt", c.found);
    case LoadBound::DifferentDayPairs:
        return tooMany("Farklı gün kısıtlaması sayısı", c.limit, "ders çifti", c.found);
    case LoadBound::ConsecutivePairs:
        return tooMany("Ardışık ders kısıtlaması sayısı", c.limit, "ders çifti", c.found);
    case LoadBound::NotConsecutivePairs:
        return tooMany("Ardışık olmayan ders kısıtlaması sayısı", c.limit, "ders çifti", c.found);
    case LoadBound::BlocksOfAssignment:
        return "Sınıf-öğretmen-ders kaydı " + std::to_string(c.assignmentId) +
               " için eleman sayısı sınırı aşıyor: en fazla " + std::to_string(c.limit) +
               " eleman yüklenebilir, bulunan " + std::to_string(c.found) + ".";
    // found is a product, not a sum: divisions of 2, 3 and 4 groups cut the class into 24 parts,
    // not 9.
    case LoadBound::ClassParts:
        return "Sınıf " + std::to_string(c.classId) +
               " grupları sınıfı çok parçaya bölüyor: bölümlerin grup sayılarının çarpımı en fazla " +
               std::to_string(c.limit) + " olabilir, bulunan " + std::to_string(c.found) + ".";
    }
    return {};
}

} // namespace torvik
