// cTabloDersSaatiKisitlamaOperator: the operator of TABLO_DERS_SAATI_KISITLAMA (course-hour constraints).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloDersSaatiKisitlamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersSaatiKisitlamaOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_DERS_SAATI_KISITLAMA")) {}
};

} // namespace torvik
