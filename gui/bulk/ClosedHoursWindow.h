// "Kapalı Saatler": a teacher's closed hours of week 1 as a grid of seven days by sixteen hours; a
// ticked cell is an hour the teacher cannot teach. A day's or an hour's header ticks its whole row or
// column. "Kaydet" stores the teacher's closed-hours table.
#pragma once
#include "BulkCommands.h"

#include <QDialog>

class QTableWidget;

namespace torvik {

class AppContext;

class ClosedHoursWindow : public QDialog {
    Q_OBJECT

public:
    ClosedHoursWindow(AppContext& ctx, int teacher, QWidget* parent = nullptr);
    ~ClosedHoursWindow() override;

    QTableWidget* grid() const { return grid_; }
    ClosedGrid closed() const;
    void setClosed(int day, int hour, bool closed);
    // A header click: the whole day (row) or hour (column) closed, or opened when it already was.
    void toggleDay(int day);
    void toggleHour(int hour);
    // "Kaydet".
    void save();

private:
    AppContext& ctx_;
    int teacher_;
    QTableWidget* grid_;
};

} // namespace torvik
