// The overall sheet's content, computed once from the loaded week: every teacher (or class) in slot order
// with the lesson each of its hours holds, and the lesson hours' times. The working tables, the printed
// overall sheets and the Excel workbooks are all made from it.
#pragma once
#include "Model.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace torvik {

enum class OverallBy { Teacher, Class };

class OverallTimetable {
public:
    OverallTimetable(const Model& model, OverallBy by);

    OverallBy by() const { return by_; }
    int memberCount() const { return members_; }
    // Member i, 1-based: the teacher's (class's) id, its name ("ADI", "SINIF_ADI") and what the workbook
    // heads its column with (the teacher's code, the class's name).
    RowId memberId(int i) const;
    const QString& memberName(int i) const;
    const QString& memberHeader(int i) const;

    // Whether member i has a lesson at day d, hour h, and its texts: the lesson's class name, course short
    // name, teacher's name and code (empty for a free hour or a slot the lesson does not name). A class's
    // hour that holds lessons of its groups names each with its groups: "ALMANCA: ALM / FRANSIZCA: FRA",
    // the teachers "AYŞE / CEM" in the same order.
    bool busy(int i, int d, int h) const { return lesson(i, d, h) != nullptr; }
    const QString& className(int i, int d, int h) const;
    const QString& courseName(int i, int d, int h) const;
    const QString& teacherName(int i, int d, int h) const;
    const QString& teacherCode(int i, int d, int h) const;

    // "08:30 - 09:10" of lesson hour h, the weekend's times on Saturday and Sunday; empty when never entered.
    const QString& hourLabel(int h, bool weekend) const {
        return hourLabels_[weekend ? 1 : 0][std::size_t(h)];
    }
    // The entry time alone, as the workbook's hour column shows it.
    const QString& entryTime(int h, bool weekend) const {
        return entryTimes_[weekend ? 1 : 0][std::size_t(h)];
    }

private:
    const Block* lesson(int i, int d, int h) const;
    static const QString& of(const std::vector<QString>& names, int slot);

    const Model& m_;
    OverallBy by_;
    int members_;
    // Texts per slot, converted once: a large school repeats them thousands of times.
    std::vector<QString> classNames_, courseNames_, teacherNames_, teacherCodes_;
    std::vector<QString> hourLabels_[2], entryTimes_[2];
    // By class: the hours of groups' lessons, by cellKey, as course, teacher name and teacher code texts.
    QHash<int, std::array<QString, 3>> groupCells_;
    static int cellKey(int i, int d, int h) { return (i * (kDays + 1) + d) * (kHours + 1) + h; }
    const QString* groupCell(int i, int d, int h, int k) const;
};

} // namespace torvik
