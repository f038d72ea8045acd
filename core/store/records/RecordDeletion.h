// "Kayıt Silme" in the store: the school's courses, classes, teachers, attendance windows, assignments and
// placements go, while lesson hours, constraints and the report tables stay.
#pragma once

namespace torvik {

class SchoolTables;

// Empties TABLO_ATAMA, TABLO_DERS, TABLO_OGRETMEN, TABLO_SINIF_GIRIS_CIKIS, TABLO_SINIF and TABLO_SOD in
// that order, in one transaction: a DatabaseError rolls every table back and is passed on.
void deleteAllRecords(SchoolTables& factory);

} // namespace torvik
