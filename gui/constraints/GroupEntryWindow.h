// GroupEntryWindow "Grup Kaydı": the window for entry of one such group; it holds no controls yet and changes
// nothing.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;

class GroupEntryWindow : public QDialog {
    Q_OBJECT

public:
    explicit GroupEntryWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
