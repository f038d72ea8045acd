// The commands of torvik-cli; each lives in a file of its own.
#pragma once
#include "CliCommon.h"

#include <memory>

class QCoreApplication;

namespace torvik::cli {

int runInit(const Args& args);
int runSample(const Args& args);
int runPassword(const Args& args);
int runBackup(const Args& args);
int runRestore(const Args& args);
int runExportXls(const Args& args);
int runSolve(const Args& args);
// What solve --json prints on stdout when it refuses to start or to store: {"error": code, "message": text}.
void printSolveRefusal(const char* error, const QString& message);
int runCheck(const Args& args);
int runReport(const Args& args);
int runImport(const Args& args);
int runImportFet(const Args& args);
int runExportData(const Args& args);
int runPublish(const Args& args);
int runSchool(const Args& args);

// The application object for the command named in argv[1]: a QGuiApplication on the offscreen
// platform for report, which lays out text, and a plain QCoreApplication for every other command.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

} // namespace torvik::cli
