// The program's settings: registry values on Windows, INI files under ~/.config elsewhere, same keys,
// and the database password, which is kept as a secret when an administrator changes it.
#pragma once
#include <QString>

namespace torvik {

namespace settings {
// "PA" under ORVANTA/Q7731: the term name.
QString termName();
void setTermName(const QString& value);
// "Dershane", "Mudur" and "excel" under Q7731.
QString schoolName();
void setSchoolName(const QString& value);
QString principalName();
void setPrincipalName(const QString& value);
QString excelPath();
void setExcelPath(const QString& value);
} // namespace settings

// Where the database passphrase lives. The shipped default needs no storage; a changed one goes to
// the system keychain, or, where no keychain service runs, to a settings file only the owner can read.
class PasswordStore {
public:
    static QString defaultPassword();
    // The passphrase to open the database with.
    static QString read();
    // Remembers a changed passphrase; false with a Turkish reason when it could not be kept.
    static bool write(const QString& passphrase, QString* error);
    // Forgets a changed passphrase, so the default applies again.
    static void reset();
    // Tests and headless tools can turn the keychain off so no desktop service is contacted.
    static void setKeychainEnabled(bool enabled);
};

} // namespace torvik
