// ClassGroupsWindow "Eş zamanlı ders planı gören sınıflarınızdan gruplarınızı belirleyiniz": the window for
// groups of classes that follow the same timetable; it holds no controls yet and changes nothing.
#pragma once
#include <QDialog>

namespace torvik {

class AppContext;

class ClassGroupsWindow : public QDialog {
    Q_OBJECT

public:
    explicit ClassGroupsWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace torvik
