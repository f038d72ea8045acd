// Factory construction and the column lookups of the course, class and teacher operators.
#include "SchoolTables.h"

namespace torvik {

// Creates the table operators, connects them to one database connection and keeps them alive for
// as long as this object exists. Code can reach them singly through the accessors or together
// through creationOrder. The name and hour lookups at the end belong to the operators themselves
// and go through lookupColumn with a fixed column.
SchoolTables::SchoolTables(Database* connection) : connection_(connection) {
    // The operator type is deduced from each unique_ptr, so one lambda serves every member.
    auto make = [this](auto& member) {
        using T = typename std::decay_t<decltype(member)>::element_type;
        member = std::make_unique<T>(this);
        member->connect(connection_);
    };
    make(coursePairs_);
    make(courseHours_);
    make(courses_);
    make(attendance_);
    make(classes_);
    make(assignments_);
    make(teachers_);
    make(placements_);
    make(obsolete_);
    make(lessonHours_);
}

// Members are destroyed in reverse order of declaration, not of creation: lessonHours_ goes first
// and courses_ last.
SchoolTables::~SchoolTables() = default;

// Has to be kept in step with the make calls above; the returned pointers do not own the
// operators.
std::vector<TableOperator*> SchoolTables::creationOrder() const {
    return {coursePairs_.get(), courseHours_.get(), courses_.get(),    attendance_.get(), classes_.get(),
            assignments_.get(), teachers_.get(),    placements_.get(), obsolete_.get(),   lessonHours_.get()};
}

QString CourseTable::courseName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("DERS_ADI"), useOpenResult).toString();
}

QString CourseTable::courseShortName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("DERS_KISA_ADI"), useOpenResult).toString();
}

int CourseTable::courseWeeklyHours(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("HDS"), useOpenResult).toInt();
}

QString ClassTable::className(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("SINIF_ADI"), useOpenResult).toString();
}

QString TeacherTable::teacherName(RowKey key, bool useOpenResult) {
    return lookupColumn(key, QStringLiteral("ADI"), useOpenResult).toString();
}

} // namespace torvik
