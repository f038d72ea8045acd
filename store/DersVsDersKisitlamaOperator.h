// cTabloDersVsDersKisitlamaOperator: the operator of TABLO_DERS_VS_DERS_KISITLAMA (course-pair constraints).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloDersVsDersKisitlamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersVsDersKisitlamaOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_DERS_VS_DERS_KISITLAMA")) {}
};

} // namespace torvik
