// ConsecutiveList: the list of course pairs whose first course must come directly before the second (kind 2).
// It refreshes itself whenever it is shown.
#pragma once
#include "PairConstraintList.h"

namespace torvik {

class ConsecutiveList : public PairConstraintListWindow {
    Q_OBJECT

public:
    explicit ConsecutiveList(AppContext& ctx, QWidget* parent = nullptr);
    void FormActivate() { refresh(); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace torvik
