// TForm1: the main window, a picture menu with a transparent label over each entry. It owns the
// program's context and opens every other window modally.
#pragma once
#include <QLabel>
#include <QWidget>

#include <functional>
#include <map>

namespace torvik {

class AppContext;

class TForm1 : public QWidget {
public:
    explicit TForm1(AppContext& ctx, QWidget* parent = nullptr);
    ~TForm1() override;

    AppContext& context() { return ctx_; }
    QLabel* label(const QString& name) const;
    QString termName() const { return termName_; }
    void setTermName(const QString& name) { termName_ = name; }

    // Menu handlers, one per label.
    void LabelMouseDown(const QString& name);
    void LabelMouseEnter(const QString& name);
    void LabelMouseLeave(const QString& name);
    // "Çıkış": stores the registry values and ends the process at once with status 1.
    void Label1MouseDown();

    // How "Çıkış" ends the process; tests replace it so the test process lives on.
    std::function<void(int)> exitProcess;
    // Opens a window for a menu label; the program sets the real ones, tests may observe them.
    std::map<QString, std::function<void()>> actions;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    QColor leaveColour(const QString& name) const;

    AppContext& ctx_;
    QPixmap background_;
    std::map<QString, QLabel*> labels_;
    QString termName_;
    QWidget* webLink_ = nullptr;
};

} // namespace torvik
