// The bulk command buttons of the entry windows.
#include "BulkActions.h"

#include "AppContext.h"
#include "AttendanceCopyWindow.h"
#include "ClosedHoursWindow.h"
#include "CourseCopyWindow.h"
#include "ListItems.h"
#include "WindowKit.h"

#include <QDialog>
#include <QPushButton>

namespace torvik {

namespace {
QPushButton* button(QDialog* window, const QString& name, const QString& text, const QString& tip,
                    const QRect& at) {
    auto* b = new QPushButton(text, window);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(at);
    return b;
}
} // namespace

QPushButton* addLessonTimesButton(QDialog* window, AppContext& ctx, const QRect& at,
                                  LessonTimesWindow::FieldSetter setField) {
    QPushButton* b =
        button(window, QStringLiteral("LessonTimesButton"), QStringLiteral("Oluştur..."),
               QStringLiteral("64 saati ilk dersin başlangıcından, ders süresinden ve teneffüslerden "
                              "oluşturur"),
               at);
    QObject::connect(b, &QPushButton::clicked, window, [window, &ctx, setField] {
        LessonTimesWindow w(ctx, setField, window);
        w.exec();
    });
    return b;
}

QPushButton* addAttendanceCopyButton(QDialog* window, AppContext& ctx, const QRect& at,
                                     QTreeWidget* classList, std::function<void()> changed) {
    QPushButton* b =
        button(window, QStringLiteral("AttendanceCopyButton"), QStringLiteral("Saatleri Uygula..."),
               QStringLiteral("Seçili sınıfın geliş-gidiş saatlerini başka sınıflara uygular"), at);
    disableWritingWhenReadOnly(window, ctx, {b});
    QObject::connect(b, &QPushButton::clicked, window, [window, &ctx, classList, changed] {
        if (!databaseReady(ctx, window)) return;
        int source = -1;
        if (const int row = selectedData(classList); row != -1)
            guarded(ctx, window,
                    [&] { source = ctx.factory().attendance().loadWeeklyRow(row).schoolClass.index; });
        AttendanceCopyWindow w(ctx, source, window);
        if (w.exec() == QDialog::Accepted && changed) changed();
    });
    return b;
}

QPushButton* addCourseCopyButton(QDialog* window, AppContext& ctx, const QRect& at,
                                 std::function<int()> shownClass, std::function<void()> changed) {
    QPushButton* b =
        button(window, QStringLiteral("CourseCopyButton"), QStringLiteral("Öğretmenleriyle Kopyala..."),
               QStringLiteral("Bu sınıfın derslerini öğretmenleriyle birlikte başka sınıflara kopyalar"), at);
    disableWritingWhenReadOnly(window, ctx, {b});
    QObject::connect(b, &QPushButton::clicked, window, [window, &ctx, shownClass, changed] {
        if (!databaseReady(ctx, window)) return;
        const int source = shownClass();
        if (source < 0) {
            ctx.prompts().information(window, QStringLiteral("Lütfen Sinif Seçiniz."));
            return;
        }
        CourseCopyWindow w(ctx, source, window);
        if (w.exec() == QDialog::Accepted && changed) changed();
    });
    return b;
}

QPushButton* addClosedHoursButton(QDialog* window, AppContext& ctx, const QRect& at,
                                  QTreeWidget* teacherList) {
    QPushButton* b = button(window, QStringLiteral("ClosedHoursButton"), QStringLiteral("Kapalı Saatler..."),
                            QStringLiteral("Seçili öğretmenin ders veremeyeceği saatleri işaretletir"), at);
    disableWritingWhenReadOnly(window, ctx, {b});
    QObject::connect(b, &QPushButton::clicked, window, [window, &ctx, teacherList] {
        if (!databaseReady(ctx, window)) return;
        const int teacher = selectedData(teacherList);
        if (teacher == -1) {
            ctx.prompts().information(window, QStringLiteral("Önce listeden bir öğretmen seçiniz."));
            return;
        }
        ClosedHoursWindow w(ctx, teacher, window);
        w.exec();
    });
    return b;
}

} // namespace torvik
