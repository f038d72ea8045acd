// The subjects, variants and rule pools of planted schools. Short names follow the school screens' rule
// (upper case, at most five characters); a subject never has two variants with the same weekly hours.
#include "PlantedCatalog.h"

#include <sstream>

namespace torvik::plant {

// Subject::branch is a position in this list, so inserting or reordering entries moves subjects to
// another branch. The builder in PlantedSchool.cpp keeps exactly ten teacher lists, one per entry
// here; an eleventh branch needs that array enlarged as well.
const std::vector<const char*> kBranches = {"MATEMATİK", "FİZİK",     "KİMYA",   "BİYOLOJİ",  "TÜRKÇE",
                                            "SOSYAL",    "İNGİLİZCE", "FELSEFE", "REHBERLİK", "ÖLÇME"};

// In the last column each word is one variant and each digit one block: "32" is five weekly hours
// as a three-hour and a two-hour block. For flexible subjects only the digit sum counts. Course
// ids follow from this order, so a new row or word shifts the ids of everything after it.
const std::vector<Subject> kSubjects = {
    {"MATEMATİK", "MAT", 0, Flex::None, 10, "2 3 32 33 333"},
    {"GEOMETRİ", "GEO", 0, Flex::None, 6, "2 3 22"},
    {"PROBLEMLER", "PRB", 0, Flex::Divisible, 2, "2 3"},
    {"FİZİK", "FİZ", 1, Flex::None, 7, "2 3 22 32"},
    {"KİMYA", "KİM", 2, Flex::None, 6, "2 21 22 32"},
    {"BİYOLOJİ", "BİY", 3, Flex::None, 6, "2 3 22"},
    {"TÜRKÇE", "TÜR", 4, Flex::None, 9, "3 211 32 33"},
    {"EDEBİYAT", "EDB", 4, Flex::None, 5, "2 3 22"},
    {"PARAGRAF", "PRG", 4, Flex::None, 1, "1 2"},
    {"TARİH", "TAR", 5, Flex::None, 5, "2 3"},
    {"COĞRAFYA", "COĞ", 5, Flex::None, 5, "2 3 111"},
    {"SOSYAL BİLGİLER", "SOS", 5, Flex::None, 1, "1 2"},
    {"İNGİLİZCE", "İNG", 6, Flex::Divisible, 3, "2 3 4"},
    {"FELSEFE", "FEL", 7, Flex::Joinable, 2, "2 3"},
    {"DİN KÜLTÜRÜ", "DİN", 7, Flex::None, 2, "1 2"},
    {"REHBERLİK", "PDR", 8, Flex::None, 2, "1"},
    {"DENEME SINAVI", "DNM", 9, Flex::None, 4, "3"},
};

// The rule drawing uses subjectOf() on these names as an index without testing for -1, so every
// name must stand in kSubjects. The same holds for the next pool.
const std::vector<NamePair> kDifferentDayPool = {{"FİZ", "KİM"}, {"TAR", "COĞ"}, {"BİY", "KİM"},
                                                 {"EDB", "TAR"}, {"GEO", "FİZ"}, {"TÜR", "İNG"}};

const std::vector<NamePair> kNotConsecutivePool = {{"MAT", "GEO"}, {"TÜR", "EDB"}, {"FİZ", "BİY"},
                                                   {"İNG", "FEL"}, {"MAT", "FİZ"}, {"KİM", "PRB"}};

// Order matters: the first course lies before the second on a shared day. Each name and hour
// figure must match an existing variant, as TÜR with 4 hours matches "211". GEO before MAT meets
// MAT/GEO of the pool above; the drawing keeps at most one rule per subject pair.
const std::vector<CoursePairDef> kConsecutivePool = {{"GEO", 2, "MAT", 5},
                                                     {"PRG", 1, "TÜR", 4},
                                                     {"SOS", 1, "TAR", 2},
                                                     {"DİN", 1, "FEL", 2},
                                                     {"PDR", 1, "EDB", 2}};

// A variant takes only one restriction, so of the two DNM rows the one shuffled to the front wins.
// Every variant named here has a single block, which is why fits() may test the starts with the
// first block's length alone.
const std::vector<RestrictionDef> kRestrictionPool = {
    {"DNM", 3, 6, 20, 20},                      // the trial exam at the end of Saturday
    {"DNM", 3, 8, 20, 20},                      // ... or at the end of any day
    {"PDR", 1, 8, 0, 0},                        // guidance in the first hours
    {"EDB", 2, 8, 0, 0},   {"MAT", 2, 8, 1, 4}, // morning mathematics
    {"FİZ", 3, 3, 5, 9},                        // the laboratory on Wednesday afternoon
    {"TAR", 2, 8, 20, 20}, {"DİN", 1, 5, 5, 8}, {"BİY", 2, 2, 0, 0}};

const std::vector<const char*> kFirstNames = {
    "AHMET",   "MEHMET", "AYŞE", "FATMA", "MUSTAFA", "EMİNE", "ALİ",   "ZEYNEP", "HÜSEYİN", "ELİF",
    "İBRAHİM", "ŞULE",   "ÖMER", "GÜL",   "MURAT",   "SEVGİ", "HASAN", "ÇİĞDEM", "YUSUF",   "DİLEK"};
const std::vector<const char*> kLastNames = {
    "YILMAZ", "KAYA",  "DEMİR", "ŞAHİN", "ÇELİK", "YILDIZ", "YILDIRIM", "ÖZTÜRK", "AYDIN", "ÖZDEMİR",
    "ARSLAN", "DOĞAN", "KILIÇ", "ASLAN", "ÇETİN", "KARA",   "KOÇ",      "KURT",   "ÖZKAN", "ŞİMŞEK"};

const std::vector<CourseVariant>& variants() {
    // Built once, on the first call; later calls return the same vector, so positions and
    // references stay valid.
    static const std::vector<CourseVariant> all = [] {
        std::vector<CourseVariant> out;
        for (int s = 0; s < int(kSubjects.size()); ++s) {
            std::istringstream in(kSubjects[s].variants);
            std::string distribution;
            while (in >> distribution) {
                CourseVariant v;
                v.subject = s;
                v.flexible = kSubjects[s].flex != Flex::None;
                // One character is one block, so a block can be at most nine hours long.
                for (char c : distribution) v.hours += c - '0';
                if (v.flexible)
                    v.blocks.assign(std::size_t(v.hours), 1);
                else
                    for (char c : distribution) v.blocks.push_back(c - '0');
                out.push_back(v);
            }
        }
        return out;
    }();
    return all;
}

int subjectOf(const std::string& shortName) {
    for (int s = 0; s < int(kSubjects.size()); ++s)
        if (shortName == kSubjects[s].shortName) return s;
    return -1;
}

// MAT with 5 hours gives position 2, after "2" and "3", and so course id 3. Hours are unique
// within a subject, so the first match is the only one.
int variantOf(const std::string& shortName, int hours) {
    const int s = subjectOf(shortName);
    const auto& all = variants();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].subject == s && all[i].hours == hours) return i;
    return -1;
}

} // namespace torvik::plant
