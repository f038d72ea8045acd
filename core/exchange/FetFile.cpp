// Reading a FET file: the XML into a small element tree first, then the parts FET writes, in the
// layouts of its older and newer versions (days and hours with or without <Day>/<Hour> wrappers).
#include "FetFile.h"

#include "Paths.h"
#include "Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <vector>

namespace torvik {

namespace {

// Turns the bytes of a FET file into a FetSchool. readFetFile checks the kind of file, its size,
// its suffix and its content, then hands the bytes to parseFet. That builds a tree of Nodes with
// readTree and picks each list from the root by name, so the order of the lists in the file does
// not matter. Lists that are absent leave their part empty, and numbers that are absent or
// unreadable take a fallback. Constraints that are inactive or not understood are counted instead
// of read, and a failure comes back as a message in the result's error.
constexpr qint64 kMaxFetBytes = 64 * 1024 * 1024;
// FET nests five levels; far deeper nesting is no FET file and would only cost stack.
constexpr std::size_t kMaxDepth = 64;

// An element with its own text and its children held by value. A pointer to a child holds only
// until the parent's vector grows, which no longer happens once readTree has returned.
struct Node {
    QString name;
    QString text;
    std::vector<Node> children;

    // Gives the first child of that name, or nullptr; the pointer leads into the tree and lives as
    // long as it.
    const Node* child(QLatin1String n) const {
        for (const Node& c : children)
            if (c.name == n) return &c;
        return nullptr;
    }
    // An absent child and an empty one both give an empty string; callers that must tell them
    // apart use child().
    QString childText(QLatin1String n) const {
        const Node* c = child(n);
        return c ? c->text.trimmed() : QString();
    }
    QStringList childTexts(QLatin1String n) const {
        QStringList out;
        for (const Node& c : children)
            if (c.name == n) out << c.text.trimmed();
        return out;
    }
};

bool readTree(QXmlStreamReader& xml, Node& root) {
    // The open elements from the root down to the current one; the last entry receives text and
    // children.
    std::vector<Node*> stack;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (stack.empty()) {
                root.name = xml.name().toString();
                // The root counts as a level, so 64 open elements are accepted and a 65th inside
                // them is refused.
                stack.push_back(&root);
            } else if (stack.size() >= kMaxDepth) {
                // Raised on the reader itself, so parseFet reports it with its line just like a
                // syntax error.
                xml.raiseError(QStringLiteral("öğeler çok derin iç içe"));
                return false;
            } else {
                stack.back()->children.push_back(Node{xml.name().toString(), {}, {}});
                // This pointer stays good while the element is open: the parent's vector grows
                // only when a sibling starts, and by then this entry has been popped.
                stack.push_back(&stack.back()->children.back());
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!stack.empty()) stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, so they are appended. The white
            // space between child elements lands here too, which is why texts are trimmed when
            // read.
            if (!stack.empty()) stack.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    // The loop also ends on an error, so reaching the end does not yet mean the document was
    // whole.
    return !xml.hasError();
}

bool activeFlag(const Node& n) {
    const QString a = n.childText(QLatin1String("Active"));
    // An absent tag means active, and only "false" in any case switches an element off: "FALSE"
    // does, "no" does not.
    return a.isEmpty() || a.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

double weightOf(const Node& n) {
    bool ok = false;
    const double w = n.childText(QLatin1String("Weight_Percentage")).toDouble(&ok);
    // A constraint whose weight is absent or not a number counts as fully binding, at 100 percent.
    return ok ? w : 100;
}

int intOf(const Node& n, QLatin1String name, int fallback) {
    bool ok = false;
    const int v = n.childText(name).toInt(&ok);
    // The fallback covers both an absent tag and unreadable text; a number that does parse is
    // passed on as it is, also zero or a negative one.
    return ok ? v : fallback;
}

// <Days_List><Day><Name>..</Name></Day>..</Days_List>, or the older <Name> directly in the list.
QStringList namesOf(const Node* list, QLatin1String item) {
    QStringList names;
    if (!list) return names;
    for (const Node& c : list->children) {
        // An item without a name still adds an empty entry, so the names after it keep their
        // positions.
        if (c.name == item) names << c.childText(QLatin1String("Name"));
        if (c.name == QLatin1String("Name")) names << c.text.trimmed();
    }
    return names;
}

QVector<QPair<QString, QString>> timesOf(const Node& n, QLatin1String item) {
    QVector<QPair<QString, QString>> times;
    // Day and hour stay names here, in file order; they are not matched against the school's days
    // and hours.
    for (const Node& c : n.children)
        if (c.name == item) times.push_back({c.childText(QLatin1String("Day")), c.childText(QLatin1String("Hour"))});
    return times;
}

QVector<QPair<QString, QString>> notAvailableTimes(const Node& n) {
    return timesOf(n, QLatin1String("Not_Available_Time"));
}

// Anything else, the empty string included, is false.
bool truthy(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// The students' and teachers' limits the import reads, by element name: the rule, whether it names one
// set or teacher (its tag), and the tag of its number.
struct LimitElement {
    const char* name;
    bool students;
    // Holds a StudentsRule or a TeacherRule as a number; `students` says which, and
    // readTimeConstraints casts it back accordingly.
    int rule;
    const char* whoTag; // nullptr: every set or teacher
    const char* valueTag;
};
// A limit of the same shape needs only a row here. Each element name occurs once, so the lookup
// finds at most one row.
const LimitElement kLimitElements[] = {
    {"ConstraintStudentsMaxGapsPerWeek", true, int(FetSchool::StudentsRule::GapsPerWeek), nullptr, "Max_Gaps"},
    {"ConstraintStudentsSetMaxGapsPerWeek", true, int(FetSchool::StudentsRule::GapsPerWeek), "Students",
     "Max_Gaps"},
    {"ConstraintStudentsMaxGapsPerDay", true, int(FetSchool::StudentsRule::GapsPerDay), nullptr, "Max_Gaps"},
    {"ConstraintStudentsSetMaxGapsPerDay", true, int(FetSchool::StudentsRule::GapsPerDay), "Students", "Max_Gaps"},
    {"ConstraintStudentsEarlyMaxBeginningsAtSecondHour", true,
     int(FetSchool::StudentsRule::BeginningsAtSecondHour), nullptr, "Max_Beginnings_At_Second_Hour"},
    {"ConstraintStudentsSetEarlyMaxBeginningsAtSecondHour", true,
     int(FetSchool::StudentsRule::BeginningsAtSecondHour), "Students", "Max_Beginnings_At_Second_Hour"},
    {"ConstraintTeachersMaxDaysPerWeek", false, int(FetSchool::TeacherRule::DaysPerWeek), nullptr,
     "Max_Days_Per_Week"},
    {"ConstraintTeacherMaxDaysPerWeek", false, int(FetSchool::TeacherRule::DaysPerWeek), "Teacher_Name",
     "Max_Days_Per_Week"},
    {"ConstraintTeachersMaxGapsPerWeek", false, int(FetSchool::TeacherRule::GapsPerWeek), nullptr, "Max_Gaps"},
    {"ConstraintTeacherMaxGapsPerWeek", false, int(FetSchool::TeacherRule::GapsPerWeek), "Teacher_Name",
     "Max_Gaps"},
    {"ConstraintTeachersMaxGapsPerDay", false, int(FetSchool::TeacherRule::GapsPerDay), nullptr, "Max_Gaps"},
    {"ConstraintTeacherMaxGapsPerDay", false, int(FetSchool::TeacherRule::GapsPerDay), "Teacher_Name",
     "Max_Gaps"},
};

// Flattens the tree of years, groups and subgroups into one list with a single entry per name. A
// subgroup "A1" listed under the groups "A" and "B" becomes one entry with the parents A and B,
// and classSets recognises overlapping groups by that second parent.
void readStudents(const Node* list, FetSchool& s) {
    if (!list) return;
    // Maps a name to its index in s.students; an index stays right when the list grows and moves
    // its entries.
    QHash<QString, int> seen;
    auto add = [&](const FetSchool::StudentsSet& set, const QString& parent = QString()) {
        auto it = seen.constFind(set.name);
        // The first occurrence fixes the kind, the year and the divided flag; later ones only add
        // a parent.
        if (it == seen.constEnd()) {
            // The size before the push is the index the new entry will get, so the insertion must
            // come first.
            it = seen.insert(set.name, int(s.students.size()));
            s.students.push_back(set);
        }
        QStringList& parents = s.students[*it].parents;
        // A year comes without a parent, and a set repeated under the same parent does not list it
        // twice.
        if (!parent.isEmpty() && !parents.contains(parent)) parents << parent;
    };
    for (const Node& year : list->children) {
        if (year.name != QLatin1String("Year")) continue;
        const QString yearName = year.childText(QLatin1String("Name"));
        const bool groups = year.child(QLatin1String("Group")) != nullptr;
        // A year is its own year, which lets the entries of a whole tree be matched by that one
        // field.
        add({yearName, FetSchool::SetKind::Year, yearName, groups, {}});
        for (const Node& group : year.children) {
            if (group.name != QLatin1String("Group")) continue;
            const bool subgroups = group.child(QLatin1String("Subgroup")) != nullptr;
            add({group.childText(QLatin1String("Name")), FetSchool::SetKind::Group, yearName, subgroups, {}}, yearName);
            for (const Node& sub : group.children)
                if (sub.name == QLatin1String("Subgroup"))
                    add({sub.childText(QLatin1String("Name")), FetSchool::SetKind::Subgroup, yearName, false, {}},
                        group.childText(QLatin1String("Name")));
        }
    }
}

void readTimeConstraints(const Node* list, FetSchool& s) {
    if (!list) return;
    for (const Node& c : list->children) {
        // Tested before the kind, so an inactive constraint is counted here whatever it is and its
        // content is never read.
        if (!activeFlag(c)) {
            ++s.inactiveConstraints;
            continue;
        }
        // Skipped without counting, so it does not show up among the constraints that were not
        // understood.
        if (c.name == QLatin1String("ConstraintBasicCompulsoryTime")) continue;
        if (c.name == QLatin1String("ConstraintTeacherNotAvailableTimes")) {
            s.teacherNotAvailable.push_back(
                {c.childText(QLatin1String("Teacher")), weightOf(c), true, notAvailableTimes(c)});
        } else if (c.name == QLatin1String("ConstraintStudentsSetNotAvailableTimes")) {
            s.studentsNotAvailable.push_back(
                {c.childText(QLatin1String("Students")), weightOf(c), true, notAvailableTimes(c)});
        } else if (c.name == QLatin1String("ConstraintTeachersMaxHoursDaily")) {
            // An empty name marks a limit that names no teacher; the branch for a single teacher
            // fills the same list with a name.
            s.maxHoursDaily.push_back(
                {QString(), intOf(c, QLatin1String("Maximum_Hours_Daily"), 0), weightOf(c), true});
        } else if (c.name == QLatin1String("ConstraintTeacherMaxHoursDaily")) {
            s.maxHoursDaily.push_back({c.childText(QLatin1String("Teacher_Name")),
                                       intOf(c, QLatin1String("Maximum_Hours_Daily"), 0), weightOf(c), true});
        } else if (c.name == QLatin1String("ConstraintBreakTimes")) {
            s.breaks.push_back({weightOf(c), timesOf(c, QLatin1String("Break_Time"))});
        } else if (c.name == QLatin1String("ConstraintActivityPreferredStartingTime")) {
            // The day and hour stay names, and the weight is kept so that the reader of the pins
            // can tell a binding one from a wish.
            s.pins.push_back({intOf(c, QLatin1String("Activity_Id"), 0), c.childText(QLatin1String("Preferred_Day")),
                              c.childText(QLatin1String("Preferred_Hour")), weightOf(c)});
        } else if (c.name == QLatin1String("ConstraintMinDaysBetweenActivities")) {
            FetSchool::MinDays m;
            for (const QString& id : c.childTexts(QLatin1String("Activity_Id"))) m.activities << id.toInt();
            m.minDays = intOf(c, QLatin1String("MinDays"), 1);
            // FET itself takes a missing tag as true.
            const Node* consecutive = c.child(QLatin1String("Consecutive_If_Same_Day"));
            // Only an absent tag defaults to true; a tag that is present but empty reads as false.
            m.consecutiveIfSameDay = !consecutive || truthy(consecutive->text.trimmed());
            m.weight = weightOf(c);
            s.minDays.push_back(m);
        } else {
            const LimitElement* limit = nullptr;
            for (const LimitElement& l : kLimitElements)
                if (c.name == QLatin1String(l.name)) limit = &l;
            if (!limit) {
                // Counted per element name, so the caller can say which kinds were left out and
                // how many of each.
                ++s.otherTimeConstraints[c.name];
                continue;
            }
            // Stays empty for the rows without a tag for the name, whose limit holds for every set
            // or teacher.
            const QString who = limit->whoTag ? c.childText(QLatin1String(limit->whoTag)) : QString();
            const int value = intOf(c, QLatin1String(limit->valueTag), 0);
            if (limit->students)
                s.studentsLimits.push_back({FetSchool::StudentsRule(limit->rule), who, value, weightOf(c)});
            else
                s.teacherLimits.push_back({FetSchool::TeacherRule(limit->rule), who, value, weightOf(c)});
        }
    }
}

} // namespace

// The path serves only the messages; nothing is opened here, so bytes from any source can be
// parsed.
FetReadResult parseFet(const QByteArray& bytes, const QString& path) {
    FetReadResult r;
    const QString shown = QDir::toNativeSeparators(path);
    QXmlStreamReader xml(bytes);
    Node root;
    if (!readTree(xml, root)) {
        r.error = QStringLiteral("%1 okunamadı: XML hatası, satır %2: %3")
                      .arg(shown)
                      .arg(xml.lineNumber())
                      .arg(xml.errorString());
        return r;
    }
    // Any well-formed XML gets this far; the root's name, compared with its case, is what makes it
    // a FET file.
    if (root.name != QLatin1String("fet")) {
        r.error = QStringLiteral("%1 bir FET dosyası değil.").arg(shown);
        return r;
    }
    FetSchool& s = r.school;
    s.institution = root.childText(QLatin1String("Institution_Name"));
    // child() may give nullptr here, which namesOf turns into an empty list.
    s.days = namesOf(root.child(QLatin1String("Days_List")), QLatin1String("Day"));
    s.hours = namesOf(root.child(QLatin1String("Hours_List")), QLatin1String("Hour"));
    if (const Node* list = root.child(QLatin1String("Subjects_List")))
        for (const Node& c : list->children)
            if (c.name == QLatin1String("Subject"))
                s.subjects.push_back({c.childText(QLatin1String("Name")),
                                      c.childText(QLatin1String("Long_Name")),
                                      c.childText(QLatin1String("Code"))});
    if (const Node* list = root.child(QLatin1String("Teachers_List")))
        for (const Node& c : list->children)
            if (c.name == QLatin1String("Teacher")) {
                FetSchool::Teacher t;
                t.name = c.childText(QLatin1String("Name"));
                if (const Node* q = c.child(QLatin1String("Qualified_Subjects")))
                    t.qualifiedSubjects = q->childTexts(QLatin1String("Qualified_Subject"));
                s.teachers.push_back(t);
            }
    readStudents(root.child(QLatin1String("Students_List")), s);
    if (const Node* list = root.child(QLatin1String("Activities_List")))
        for (const Node& c : list->children) {
            if (c.name != QLatin1String("Activity")) continue;
            FetSchool::Activity a;
            a.id = intOf(c, QLatin1String("Id"), 0);
            a.groupId = intOf(c, QLatin1String("Activity_Group_Id"), 0);
            a.subject = c.childText(QLatin1String("Subject"));
            a.teachers = c.childTexts(QLatin1String("Teacher"));
            a.students = c.childTexts(QLatin1String("Students"));
            a.duration = intOf(c, QLatin1String("Duration"), 1);
            // Must follow the duration, which is its fallback: an activity with Duration 2 and no
            // Total_Duration gets a total of 2.
            a.totalDuration = intOf(c, QLatin1String("Total_Duration"), a.duration);
            // Inactive activities stay in the list with their flag, unlike inactive constraints;
            // classSets leaves them out of its counts.
            a.active = activeFlag(c);
            s.activities.push_back(a);
        }
    readTimeConstraints(root.child(QLatin1String("Time_Constraints_List")), s);
    if (const Node* list = root.child(QLatin1String("Space_Constraints_List")))
        for (const Node& c : list->children) {
            // Space constraints are not imported at all: the inactive ones join the same counter
            // as the time constraints, the others are counted by name.
            if (!activeFlag(c)) {
                ++s.inactiveConstraints;
                continue;
            }
            if (c.name != QLatin1String("ConstraintBasicCompulsorySpace")) ++s.otherSpaceConstraints[c.name];
        }
    // Of these lists only the number of items is kept; an absent list gives 0.
    auto countOf = [&](QLatin1String list, QLatin1String item) {
        const Node* n = root.child(list);
        int k = 0;
        if (n)
            for (const Node& c : n->children) k += c.name == item ? 1 : 0;
        return k;
    };
    s.rooms = countOf(QLatin1String("Rooms_List"), QLatin1String("Room"));
    s.buildings = countOf(QLatin1String("Buildings_List"), QLatin1String("Building"));
    s.activityTags = countOf(QLatin1String("Activity_Tags_List"), QLatin1String("Activity_Tag"));
    return r;
}

FetReadResult readFetFile(const QString& path) {
    FetReadResult r;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    // A folder, a pipe or a device is refused before a read could wait on it.
    if (!openInputFile(file, path, &r.error)) return r;
    // Checked before reading, so an oversized file is never loaded into memory. Exactly 64 MiB
    // still passes.
    if (file.size() > kMaxFetBytes) {
        r.error = QStringLiteral("%1 çok büyük; dosya okunmadı.").arg(shown);
        return r;
    }
    // The suffix is put in lower case, so "School.FET" is accepted; of a name with several dots
    // only the part after the last one counts.
    const QByteArray bytes = file.readAll();
    // The format follows the name and the content together: a FET file is XML named .fet.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("fet")) {
        // The message names the content as well as the suffix, which helps when a file was merely
        // renamed.
        r.error = QStringLiteral("%1 okunamadı: uzantısı %2, içeriği %3; FET dosyaları .fet uzantılıdır.")
                      .arg(shown, suffix.isEmpty() ? QStringLiteral("yok") : QStringLiteral(".") + suffix,
                           describeContent(bytes));
        return r;
    }
    const QString content = describeContent(bytes);
    // These texts are compared with what describeContent returns, so a change of its wording must
    // be made here too, or good files are refused. A plain XML document passes because parseFet
    // still checks its root.
    if (content != QStringLiteral("bir FET dosyası") && content != QStringLiteral("bir XML belgesi")) {
        r.error = QStringLiteral("%1 okunamadı: içeriği %2, bir FET dosyası değil.").arg(shown, content);
        return r;
    }
    return parseFet(bytes, path);
}

} // namespace torvik
