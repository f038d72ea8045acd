// cTabloSinifOperator: the operator of TABLO_SINIF (classes).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloSinifOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_SINIF")) {}

    QString className(int key, bool useOpenResult);
};

} // namespace torvik
