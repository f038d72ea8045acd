// The print options a user chooses beside a report: "Okunaklı düzen" (the readable layout) and the paper.
// Both off, every layout prints exactly as designed.
#pragma once
#include "render/ReportModel.h"

#include <QString>

#include <optional>

namespace torvik {

// The paper a report prints on: the one its layout was designed for (teacher lists and weekly timetables
// on Letter, the overall sheets on A4), or the one the user chose for all of them.
enum class Paper { Designed, A4, Letter };

struct PrintOptions {
    // Only the school's days and hours, merged lessons, marks for hours nobody attends, keys to the
    // codes, the grid scaled to the page, and on every page the school, week, print date and "Sayfa n / m".
    bool readable = false;
    Paper paper = Paper::Designed;
};

// "a4" and "letter" (any case) as on the command line and in the settings; "" is the designed paper.
std::optional<Paper> paperFromName(const QString& name);
QString paperName(Paper paper);

// The options the settings remember ("OkunakliDuzen", "Kagit").
PrintOptions rememberedPrintOptions();
void rememberPrintOptions(const PrintOptions& options);

// The designed page on the chosen paper. The orientation stays; the side margins are fitted so the
// designed content width fits the sheet (never under 6 mm, never over the designed 10 mm), top and bottom
// keep theirs. The designed paper changes nothing.
PageSetup onPaper(const PageSetup& designed, Paper paper);

} // namespace torvik
