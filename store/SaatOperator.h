// cTabloSaatOperator: the operator of TABLO_SAAT (the clock times of the lesson hours).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloSaatOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSaatOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_SAAT")) {}
};

} // namespace torvik
