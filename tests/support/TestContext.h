// Fixture: a fresh school database in a temporary folder, opened in an AppContext with scripted
// prompts and a settings folder of its own.
#pragma once
#include "AppContext.h"
#include "ScriptedPrompts.h"

#include <QTemporaryDir>

namespace torvik::test {

class TestContext {
public:
    TestContext();
    AppContext& ctx() { return ctx_; }
    ScriptedPrompts& prompts() { return prompts_; }
    cTabloOperatorFactory& factory() { return ctx_.factory(); }
    Database& db() { return ctx_.db(); }
    QString dir() const { return dir_.path(); }
    QString databasePath() const { return dir_.path() + QStringLiteral("/data/peryod.db"); }

private:
    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
    AppContext ctx_;
};

// Points every QSettings at a fresh temporary folder for the rest of the process.
void isolateSettings();

} // namespace torvik::test
