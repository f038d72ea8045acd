// MainWindow: the main window, a picture menu with a transparent label over each entry. It owns the
// program's context and opens every other window modally.
#pragma once
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <functional>
#include <map>

namespace torvik {

class AppContext;

class MainWindow : public QWidget {
public:
    explicit MainWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppContext& context() { return ctx_; }
    QLabel* label(const QString& name) const;
    // Where the entry's text stands in its label: the baseline, low enough for the marks of its capitals.
    int textBaseline(const QString& name) const;
    QString termName() const { return termName_; }
    void setTermName(const QString& name) { termName_ = name; }

    // Menu handlers, one per label.
    void openMenuEntry(const QString& name);
    void hoverMenuEntry(const QString& name);
    void leaveMenuEntry(const QString& name);
    // "Çıkış": stores the registry values and ends the process at once with status 1.
    void exitClicked();

    // The keyboard: Tab, Shift+Tab and the up and down arrows step through the entries in menu order,
    // the left and right arrows go to the other column, Enter opens the chosen entry, Alt and an
    // entry's underlined letter opens that entry. The chosen entry is drawn as on hover.
    QString keyboardEntry() const { return current_; }
    void setKeyboardEntry(const QString& name);
    static QChar altLetter(const QString& name);

    // How "Çıkış" ends the process; tests replace it so the test process lives on.
    std::function<void(int)> exitProcess;
    // Opens a window for a menu label; the program sets the real ones, tests may observe them.
    std::map<QString, std::function<void()>> actions;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    QColor leaveColour(const QString& name) const;
    QString keyEntryAfter(const QString& name, int step) const;
    QString entryBeside(const QString& name, bool toRight) const;

    AppContext& ctx_;
    QPixmap background_;
    std::map<QString, QLabel*> labels_;
    QString termName_;
    QWidget* webLink_ = nullptr;
    QString current_;       // the entry the keyboard stands on, empty before the first key
    QSet<QString> hovered_; // entries under the mouse
};

} // namespace torvik
