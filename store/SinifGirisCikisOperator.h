// cTabloSinifGirisCikisOperator: the operator of TABLO_SINIF_GIRIS_CIKIS (weekly attendance windows).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloSinifGirisCikisOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifGirisCikisOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_SINIF_GIRIS_CIKIS")) {}
};

} // namespace torvik
