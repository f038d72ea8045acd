// The modal print preview of a report, from which the user prints it or saves it as a PDF file.
#pragma once
#include "render/ReportModel.h"

class QWidget;

namespace torvik {

class Prompts;

// Opens QPrintPreviewDialog on the report's paper and zoom; its toolbar gains "PDF olarak kaydet".
// Returns when the user closes the preview.
void showReportPreview(const Report& report, Prompts& prompts, QWidget* parent);

} // namespace torvik
