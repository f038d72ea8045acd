// PlacementTable: the operator of TABLO_ATAMA (placement rows, one per lesson block).
#pragma once
#include "Records.h"
#include "TableOperator.h"

namespace torvik {

class PlacementTable : public TableOperator {
public:
    explicit PlacementTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("TABLO_ATAMA")) {}

    void deletePlacements(RowKey assignmentKey);
    // Replaces the row's placements by fresh unplaced blocks from its course's distribution: one
    // block per non-zero entry, or single hours when the course may be split or joined. A course
    // that no longer exists leaves no blocks.
    void rebuildPlacements(const AssignmentRecord& r);
    bool addPlacement(const PlacementRecord& r);
};

} // namespace torvik
