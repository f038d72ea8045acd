// ObsoleteTable: the operator of NONAME, a name no table carries.
// It is a spare set of three queries for statements that name their own tables (the week loader and
// writers); no generic operation is ever applied to it.
#pragma once
#include "TableOperator.h"

namespace torvik {

class ObsoleteTable : public TableOperator {
public:
    explicit ObsoleteTable(SchoolTables* owner) : TableOperator(owner, QStringLiteral("NONAME")) {}
};

} // namespace torvik
