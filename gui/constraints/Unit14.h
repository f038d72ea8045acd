// TForm14: the list of course pairs that must not fall on the same day (kind 1).
#pragma once
#include "PairConstraintList.h"

namespace torvik {

class TForm14 : public PairConstraintListWindow {
    Q_OBJECT

public:
    explicit TForm14(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
