// The help window: a rich-text box filled by our own RTF reader, and a close button.
#include "HelpWindow.h"

#include "RtfReader.h"
#include "ui_HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QStringList>

namespace {

// Cambria as the layout asks, with its metric twin where Cambria is not installed.
QFont cambria(int pixelSize, bool bold) {
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("Cambria"), QStringLiteral("Caladea")});
    // A size in pixels, unlike one in points, does not change with the screen's DPI setting.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

namespace torvik {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::HelpWindow>()) {
    ui->setupUi(this);
    ui->titleLabel->setFont(cambria(18, true));
    ui->helpTextEdit->setFont(cambria(13, false));
    connect(ui->closeButton, &QPushButton::clicked, this, &HelpWindow::closeWindow);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
HelpWindow::~HelpWindow() = default;

QTextEdit* HelpWindow::helpTextEdit() const {
    return ui->helpTextEdit;
}

// The document goes to the reader only once the file has been found, opened and read whole, so a
// failure before that point leaves the earlier text in place.
bool HelpWindow::load(const QString& file, QString* error) {
    QTextEdit* edit = ui->helpTextEdit;
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setAcceptRichText(true);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);

    // Used in the messages alone: a plain file name is resolved against this folder, so the user
    // sees where the search took place.
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    const QFileInfo info(file);
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (!info.exists())
        return fail(QStringLiteral("\"%1\" yardım dosyası bulunamadı.\nAranan klasör: %2").arg(file, folder));
    QFile in(file);
    // A folder also passes the exists() test above, so it is turned away here.
    if (info.isDir() || !in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("\"%1\" yardım dosyası açılamadı.\nKlasör: %2").arg(file, folder));
    const QByteArray data = in.readAll();
    // readAll() returns whatever it got and reports no failure itself; only error() tells a broken
    // read from a normal end of file.
    if (in.error() != QFileDevice::NoError)
        return fail(QStringLiteral("\"%1\" yardım dosyası okunamadı.\nKlasör: %2").arg(file, folder));

    QString reason;
    if (!torvik::readRtf(data, *edit->document(), &reason))
        return fail(QStringLiteral("\"%1\" yardım dosyası gösterilemedi: %2").arg(file, reason));
    edit->moveCursor(QTextCursor::Start);
    // Cleared so that a message from an earlier failed call is not taken for this one's.
    if (error) error->clear();
    return true;
}

// exec() blocks, so true comes back only after the user has closed the window.
bool HelpWindow::openHelp(const QString& file, QString* error) {
    if (!load(file, error)) return false;
    exec();
    return true;
}

void HelpWindow::closeWindow() {
    close();
}

} // namespace torvik

#include "moc_HelpWindow.cpp"
