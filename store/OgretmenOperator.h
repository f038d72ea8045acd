// cTabloOgretmenOperator: the operator of TABLO_OGRETMEN (teachers).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloOgretmenOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloOgretmenOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_OGRETMEN")) {}

    QString teacherName(int key, bool useOpenResult);
};

} // namespace torvik
