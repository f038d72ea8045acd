// The menu command "Kayıt Silme": the question, the deletion of every record and the outcome's message.
#pragma once

class QWidget;

namespace torvik {

class AppContext;

// Asks first ("Hayır" the default), deletes only on Yes and reports the outcome. True when deleted.
bool confirmAndDeleteAllRecords(AppContext& ctx, QWidget* parent);

} // namespace torvik
