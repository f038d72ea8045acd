// cTabloDersSaatiKisitlamaOperator: the operator of TABLO_DERS_SAATI_KISITLAMA (course-hour
// constraints), holding the relation objects of its rows.
#pragma once
#include "Relations.h"
#include "TableOperator.h"

#include <memory>
#include <vector>

namespace torvik {

class cTabloDersSaatiKisitlamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersSaatiKisitlamaOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")) {}

    // Binds the queries and loads one relation per row, in key order.
    void connect(Database* connection) override;

    cBaseDersSaatRelation* addCourseHourConstraint(RowKey course, int day, int firstHour, int lastHour);
    // The first relation of the course.
    cBaseDersSaatRelation* findCourseHourConstraint(RowKey course) const;
    cBaseDersSaatRelation* relationByKey(RowKey key) const;
    void deleteConstraint(cBaseDersSaatRelation* relation);

    int count() const { return int(relations_.size()); }
    cBaseDersSaatRelation* relation(int position) const { return relations_.at(position).get(); }

private:
    std::vector<std::unique_ptr<cBaseDersSaatRelation>> relations_;
};

} // namespace torvik
