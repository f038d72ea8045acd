// The about window: the product's mark and the maker's details.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <memory>

namespace Ui {
class AboutWindow;
}

namespace torvik {

// Shown modally from the main menu's "HAKKINDA"; it has no logic beyond closing.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

    void closeWindow();

private:
    std::unique_ptr<Ui::AboutWindow> ui;
};

// The product's mark: a small timetable grid, drawn so the program needs no image files.
QPixmap torvikLogo(int size);
} // namespace torvik
