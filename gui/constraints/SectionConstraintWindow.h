// SectionConstraintWindow "Şube Kısıtlaması": the window for constraints per class section; it holds no
// controls yet and changes nothing.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;

class SectionConstraintWindow : public QDialog {
    Q_OBJECT

public:
    explicit SectionConstraintWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
