// TForm29 "Şube Kısıtlaması": the window for constraints per class section; it holds no controls yet and
// changes nothing.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;

class TForm29 : public QDialog {
    Q_OBJECT

public:
    explicit TForm29(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
