// cTablo_SODOperator: the operator of TABLO_SOD (class-teacher-course rows).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTablo_SODOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_SODOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_SOD")) {}
};

} // namespace torvik
