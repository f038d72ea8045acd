// Placeholder window body: the entry's name and a short note.
#include "PlaceholderWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvik {

PlaceholderWindow::PlaceholderWindow(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("<b>%1</b><br><br>Bu bölüm bu sürümde henüz yer almıyor.").arg(title.toHtmlEscaped()),
        this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignCenter);
    resize(360, 160);
}

} // namespace torvik
