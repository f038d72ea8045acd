// cTabloDersOperator: the operator of TABLO_DERS (course variants).
#pragma once
#include "TableOperator.h"

namespace torvik {

class cTabloDersOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersOperator(cTabloOperatorFactory* owner)
        : cBaseDatabaseTableOperator(owner, QStringLiteral("TABLO_DERS")) {}

    QString courseName(int key, bool useOpenResult);
    QString courseShortName(int key, bool useOpenResult);
    // Weekly hours of the course variant; 0 when there is no such row.
    int courseWeeklyHours(int key, bool useOpenResult);
};

} // namespace torvik
