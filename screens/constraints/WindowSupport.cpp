// Shared window pieces: number reading, guarded writes, day names, the record stepper and the pickers.
#include "WindowSupport.h"

#include "AppContext.h"
#include "Unit13.h"
#include "Unit20.h"
#include "Unit21.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace torvik {
namespace kit {

std::optional<int> parseWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QString notWholeNumberMessage(const QString& text) {
    return QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(text);
}

bool guardedWrite(AppContext& ctx, QWidget* parent, const std::function<void()>& writes) {
    try {
        Transaction t(ctx.db());
        writes();
        t.commit();
        return true;
    } catch (const DatabaseError& e) {
        ctx.prompts().error(
            parent,
            QStringLiteral("Bilgiler kaydedilemedi; hiçbir değişiklik yapılmadı.\n%1").arg(e.message()));
        return false;
    }
}

QString constraintDayName(int day) {
    static const char* const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar",    "Herhangibirgün"};
    if (day < 1 || day > 8) return QString();
    return QString::fromUtf8(names[day - 1]);
}

RecordStepper::RecordStepper(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(true); });
    connect(down_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(false); });
}

int pickCourse(AppContext& ctx, QWidget* owner) {
    return childWindow<TForm13>(owner, ctx).pickCourseKey();
}

int pickClass(AppContext& ctx, QWidget* owner) {
    return childWindow<TForm20>(owner, ctx).pickClassKey();
}

int pickTeacher(AppContext& ctx, QWidget* owner) {
    return childWindow<TForm21>(owner, ctx).pickTeacherKey();
}

} // namespace kit
} // namespace torvik
