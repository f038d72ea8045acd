// Test fixture implementation.
#include "TestContext.h"

#include "Settings.h"

#include <QSettings>
#include <QTest>

namespace torvik::test {

TestContext::TestContext() : ctx_(prompts_) {
    const OpenResult r = ctx_.create(databasePath(), PasswordStore::defaultPassword());
    if (!r.ok()) qFatal("test database: %s", qPrintable(r.message));
}

void isolateSettings() {
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    PasswordStore::setKeychainEnabled(false);
}

} // namespace torvik::test
