// DifferentDayList: the list of course pairs that must not fall on the same day (kind 1).
#pragma once
#include "PairConstraintList.h"

namespace torvik {

class DifferentDayList : public PairConstraintListWindow {
    Q_OBJECT

public:
    explicit DifferentDayList(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
