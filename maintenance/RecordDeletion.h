// "Kayıt Silme": deleting the school's courses, classes, teachers, attendance windows, assignments and
// placements, while lesson hours, constraints and the report tables stay.
#pragma once

class QWidget;

namespace torvik {

class AppContext;
class cTabloOperatorFactory;

// Empties TABLO_ATAMA, TABLO_DERS, TABLO_OGRETMEN, TABLO_SINIF_GIRIS_CIKIS, TABLO_SINIF and TABLO_SOD in
// that order, in one transaction: a DatabaseError rolls every table back and is passed on.
void deleteAllRecords(cTabloOperatorFactory& factory);

// The menu command: asks first, deletes only on Yes and reports the outcome. True when deleted.
bool confirmAndDeleteAllRecords(AppContext& ctx, QWidget* parent);

} // namespace torvik
