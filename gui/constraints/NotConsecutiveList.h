// NotConsecutiveList: the list of course pairs that must not follow each other directly (kind 3).
#pragma once
#include "PairConstraintList.h"

namespace torvik {

class NotConsecutiveList : public PairConstraintListWindow {
    Q_OBJECT

public:
    explicit NotConsecutiveList(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
