// AppContext: what every window works on — the open database, the operator factory, the in-memory
// week and the prompts. The main window owns one; tests build one on a temporary database.
#pragma once
#include "Database.h"
#include "Model.h"
#include "Prompts.h"
#include "SchoolTables.h"

#include <memory>

namespace torvik {

class AppContext {
public:
    explicit AppContext(Prompts& prompts);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Opens an existing school database and creates the operator factory on it.
    OpenResult open(const QString& path, const QString& passphrase);
    // The same with the passphrase kept for the file; read-only when another program instance has it.
    OpenResult open(const QString& path, Access access = Access::ReadWrite);
    // Creates a new school database with every table, then opens it as above.
    OpenResult create(const QString& path, const QString& passphrase);
    // Drops the factory and closes the file (backup and restore copy it while closed).
    void close();
    bool isOpen() const { return factory_ != nullptr; }

    Database& db() { return db_; }
    SchoolTables& factory() { return *factory_; }
    Prompts& prompts() { return prompts_; }
    // The one in-memory week of the program (current week 0 and generator state at their start values
    // until a window changes them). It outlives reopening the database.
    Model& model() { return *model_; }
    QString databasePath() const { return db_.path(); }

private:
    OpenResult attach(OpenResult r);

    Prompts& prompts_;
    Database db_;
    std::unique_ptr<SchoolTables> factory_;
    std::unique_ptr<Model> model_;
};

} // namespace torvik
