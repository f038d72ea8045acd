// TForm12: the list of course pairs that must not follow each other directly (kind 3).
#pragma once
#include "PairConstraintList.h"

namespace torvik {

class TForm12 : public PairConstraintListWindow {
    Q_OBJECT

public:
    explicit TForm12(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
