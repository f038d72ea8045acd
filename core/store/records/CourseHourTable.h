// CourseHourTable: the operator of TABLO_DERS_SAATI_KISITLAMA (course-hour
// constraints), holding the relation objects of its rows.
#pragma once
#include "Relations.h"
#include "TableOperator.h"

#include <memory>
#include <vector>

namespace torvik {

class CourseHourTable : public TableOperator {
public:
    explicit CourseHourTable(SchoolTables* owner)
        : TableOperator(owner, QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")) {}

    // Binds the queries and loads one relation per row, in key order.
    void connect(Database* connection) override;

    CourseHourRelation* addCourseHourConstraint(RowKey course, int day, int firstHour, int lastHour);
    // The first relation of the course.
    CourseHourRelation* findCourseHourConstraint(RowKey course) const;
    CourseHourRelation* relationByKey(RowKey key) const;
    void deleteConstraint(CourseHourRelation* relation);

    int count() const { return int(relations_.size()); }
    CourseHourRelation* relation(int position) const { return relations_.at(position).get(); }

private:
    std::vector<std::unique_ptr<CourseHourRelation>> relations_;
};

} // namespace torvik
