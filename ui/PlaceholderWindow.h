// A plain modal window for a menu entry whose screen is not in this build yet.
#pragma once
#include <QDialog>

namespace torvik {

class PlaceholderWindow : public QDialog {
public:
    PlaceholderWindow(const QString& title, QWidget* parent);
};

} // namespace torvik
