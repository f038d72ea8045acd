// SchoolTables: owns one operator per table, all on the one connection.
#pragma once
#include "AssignmentTable.h"
#include "AttendanceTable.h"
#include "ClassTable.h"
#include "CourseHourTable.h"
#include "CoursePairTable.h"
#include "CourseTable.h"
#include "LessonHourTable.h"
#include "ObsoleteTable.h"
#include "PlacementTable.h"
#include "TeacherTable.h"

#include <memory>

namespace torvik {

class SchoolTables {
public:
    // Creates the operators in a fixed order and connects each; the two constraint operators load
    // their relation lists while connecting.
    explicit SchoolTables(Database* connection);
    ~SchoolTables();
    SchoolTables(const SchoolTables&) = delete;
    SchoolTables& operator=(const SchoolTables&) = delete;

    Database* connection() const { return connection_; }

    CourseTable& courses() { return *courses_; }
    AttendanceTable& attendance() { return *attendance_; }
    ClassTable& classes() { return *classes_; }
    AssignmentTable& assignments() { return *assignments_; }
    TeacherTable& teachers() { return *teachers_; }
    PlacementTable& placements() { return *placements_; }
    ObsoleteTable& obsolete() { return *obsolete_; }
    CoursePairTable& coursePairs() { return *coursePairs_; }
    CourseHourTable& courseHours() { return *courseHours_; }
    LessonHourTable& lessonHours() { return *lessonHours_; }

    // The operators in creation order, for code that treats them alike.
    std::vector<TableOperator*> creationOrder() const;

private:
    Database* connection_;
    std::unique_ptr<CourseTable> courses_;
    std::unique_ptr<AttendanceTable> attendance_;
    std::unique_ptr<ClassTable> classes_;
    std::unique_ptr<AssignmentTable> assignments_;
    std::unique_ptr<TeacherTable> teachers_;
    std::unique_ptr<PlacementTable> placements_;
    std::unique_ptr<ObsoleteTable> obsolete_;
    std::unique_ptr<CoursePairTable> coursePairs_;
    std::unique_ptr<CourseHourTable> courseHours_;
    std::unique_ptr<LessonHourTable> lessonHours_;
};

} // namespace torvik
