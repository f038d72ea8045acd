// The import and export commands as the windows offer them: the "İçe Aktar" and "Dışa Aktar" buttons
// of the list windows, and the backup window's menu for the whole school and for FET files. Each
// asks for a file through the context's prompts and shows what went wrong in Turkish.
#pragma once
#include "ImportFields.h"

#include <QPoint>
#include <QVector>

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

namespace torvik {

class AppContext;

// "İçe Aktar" and "Dışa Aktar" side by side at the given place of a fixed-size list window;
// afterImport runs when an import wrote something (the window refreshes its list).
void addListTransferButtons(QDialog* window, AppContext& ctx, ImportKind kind, QPoint at,
                            std::function<void()> afterImport);
// The backup window's "İçe/Dışa Aktar" button with its menu.
QPushButton* addSchoolTransferButton(QDialog* window, AppContext& ctx, QPoint at);

// Asks for a file, reads it and opens the preview; true when rows were written.
bool importListFile(AppContext& ctx, QWidget* parent, ImportKind kind);
bool importSchoolFile(AppContext& ctx, QWidget* parent);
bool importFetFile(AppContext& ctx, QWidget* parent);
// Asks where to write (.xlsx, or .csv for a single list) and writes; true when written.
bool exportListFile(AppContext& ctx, QWidget* parent, const QVector<ImportKind>& kinds);

} // namespace torvik
