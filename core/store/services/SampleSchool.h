// A realistic sample tutoring school for a new user and for the engine's runs, entered through the
// record operations like a user would enter it.
#pragma once

namespace torvik {

class SchoolTables;

// Fills an empty school database in one transaction: lesson-hour times, course variants, teachers
// with some closed hours, classes with evening and weekend attendance, every class's week-0 courses
// with a teacher (attendance hours equal course hours), and a few course-pair and course-hour
// constraints. Throws DatabaseError, leaving nothing written, when the school is not empty or a
// statement fails.
void fillSampleSchool(SchoolTables& factory);

} // namespace torvik
