// The commands of torvik-cli; each lives in a file of its own.
#pragma once
#include "CliCommon.h"

namespace torvik::cli {

int runInit(const Args& args);
int runSample(const Args& args);
int runPassword(const Args& args);
int runBackup(const Args& args);
int runRestore(const Args& args);
int runExportXls(const Args& args);
int runSolve(const Args& args);

} // namespace torvik::cli
