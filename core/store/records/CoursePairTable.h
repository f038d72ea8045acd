// CoursePairTable: the operator of TABLO_DERS_VS_DERS_KISITLAMA (course-pair
// constraints), holding the relation objects of its rows.
#pragma once
#include "Relations.h"
#include "TableOperator.h"

#include <memory>
#include <vector>

namespace torvik {

class CoursePairTable : public TableOperator {
public:
    explicit CoursePairTable(SchoolTables* owner)
        : TableOperator(owner, QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")) {}

    // Binds the queries and loads one relation per row of kind 1, 2 or 3, in key order.
    void connect(Database* connection) override;

    // Kind 1 different days, 2 consecutive, 3 not consecutive; any other kind gives none.
    std::unique_ptr<CoursePairRelation> makePairRelation(int kind, RowKey firstCourse, RowKey secondCourse,
                                                         RowKey key);
    // Stores a new row and appends its relation. An unknown kind writes nothing and gives nullptr.
    CoursePairRelation* addPairConstraint(RowKey firstCourse, RowKey secondCourse, int kind);
    // The first relation of the kind joining the two courses in either order.
    CoursePairRelation* findPairConstraint(int kind, RowKey courseA, RowKey courseB) const;
    CoursePairRelation* relationByKey(RowKey key) const;
    // Deletes the relation's row, then the relation itself; a relation not in the list is ignored.
    void deleteConstraint(CoursePairRelation* relation);

    int count() const { return int(relations_.size()); }
    CoursePairRelation* relation(int position) const { return relations_.at(position).get(); }

private:
    std::vector<std::unique_ptr<CoursePairRelation>> relations_;
};

} // namespace torvik
