// Main window: the drawn picture, the fifteen menu labels with their hover colours, the term name
// kept in the settings, and the exit through "Çıkış".
#include "Unit1.h"

#include "AppContext.h"
#include "MenuBackground.h"
#include "Settings.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QUrl>

#include <cstdlib>

namespace torvik {

namespace {
bool returnsToWhite(const QString& name) {
    return name == QLatin1String("Label1") || name == QLatin1String("Label14") ||
           name == QLatin1String("Label21");
}

void setColour(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}
} // namespace

TForm1::TForm1(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Torvik"));
    // The right-hand menu column reaches x = 818, so the window is a little wider than the picture's
    // visible part would need; the picture itself is 930 wide and shows fully when maximised.
    resize(830, 616);
    setMinimumSize(130, 32);
    setMaximumSize(960, 700);
    background_ = drawMenuBackground();

    QFont font(QStringLiteral("Book Antiqua"));
    font.setFamilies(
        {QStringLiteral("Book Antiqua"), QStringLiteral("TeX Gyre Pagella"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(20);
    font.setBold(true);
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        auto* l = new QLabel(QString::fromUtf8(e.text), this);
        l->setObjectName(name);
        l->setGeometry(e.rect);
        // The fallback face is a little wider than the original; narrow it where a text would be cut.
        QFont fitted = font;
        for (int stretch = 100;
             stretch > 80 && QFontMetrics(fitted).horizontalAdvance(l->text()) > e.rect.width(); stretch -= 2)
            fitted.setStretch(stretch - 2);
        l->setFont(fitted);
        l->setAlignment((e.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        labels_[name] = l;
    }
    for (auto& [name, l] : labels_)
        setColour(l, returnsToWhite(name) ? QColor(Qt::white) : leaveColour(name));
    setColour(labels_.at(QStringLiteral("Label10")), Qt::red);

    webLink_ = new QWidget(this);
    webLink_->setObjectName(QStringLiteral("WebLink"));
    webLink_->setGeometry(webLinkRect());
    webLink_->setCursor(Qt::PointingHandCursor);
    webLink_->setToolTip(makerWebAddress());
    webLink_->installEventFilter(this);

    exitProcess = [](int code) { std::_Exit(code); };
}

TForm1::~TForm1() = default;

QLabel* TForm1::label(const QString& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

QColor TForm1::leaveColour(const QString& name) const {
    return returnsToWhite(name) ? QColor(Qt::white) : palette().color(QPalette::Active, QPalette::Highlight);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    termName_ = settings::termName();
}

void TForm1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Title band: the strip above the picture where the original window drew its skinned caption.
    QLinearGradient band(0, 0, 0, kTitleBandHeight);
    band.setColorAt(0, QColor(0x2B, 0x4C, 0x74));
    band.setColorAt(1, QColor(0x16, 0x2C, 0x48));
    p.fillRect(QRect(0, 0, width(), kTitleBandHeight), band);
    p.setPen(QColor(0xE9, 0xEE, 0xF4));
    p.drawText(QRect(8, 0, width() - 16, kTitleBandHeight), Qt::AlignVCenter | Qt::AlignLeft,
               termName_.isEmpty() ? QStringLiteral("Torvik") : QStringLiteral("Torvik — %1").arg(termName_));
    p.drawPixmap(0, kTitleBandHeight, background_);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == webLink_) {
        if (event->type() == QEvent::MouseButtonPress)
            QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + makerWebAddress()));
        return QWidget::eventFilter(watched, event);
    }
    const QString name = watched->objectName();
    if (!labels_.count(name)) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        LabelMouseEnter(name);
        break;
    case QEvent::Leave:
        LabelMouseLeave(name);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LabelMouseDown(name);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::LabelMouseEnter(const QString& name) {
    setColour(labels_.at(name), name == QLatin1String("Label18") ? QColor(Qt::red) : QColor(Qt::yellow));
}

void TForm1::LabelMouseLeave(const QString& name) {
    setColour(labels_.at(name), leaveColour(name));
}

void TForm1::LabelMouseDown(const QString& name) {
    if (name == QLatin1String("Label1")) {
        Label1MouseDown();
        return;
    }
    const auto it = actions.find(name);
    if (it != actions.end() && it->second) it->second();
}

void TForm1::Label1MouseDown() {
    QSettings s(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
    s.setValue(QStringLiteral("PA"), termName_);
    s.sync();
    exitProcess(1);
}

} // namespace torvik
