// cTabloAtamaOperator: the operator of TABLO_ATAMA (placement rows, one per lesson block).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloAtamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloAtamaOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_ATAMA")) {}
};

} // namespace torvik
