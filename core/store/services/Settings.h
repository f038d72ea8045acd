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
// "TamamlamaSuresi" under Q7731: the seconds an automatic run may take after its start checks.
inline constexpr int kRunBudgetDefault = 60;
inline constexpr int kRunBudgetMinimum = 10;
inline constexpr int kRunBudgetMaximum = 3600;
int runBudgetSeconds();
void setRunBudgetSeconds(int seconds);
// "OkunakliDuzen" and "Kagit" under Q7731: the print options last chosen for the reports (the readable
// layout on or off; the paper "a4", "letter", or empty for each report's designed paper).
bool readableLayout();
void setReadableLayout(bool on);
QString paper();
void setPaper(const QString& name);
} // namespace settings

// Where the database passphrases live, one per database file (by its absolute path), so changing the
// passphrase of one file leaves every other file and every older backup openable. The shipped default
// needs no storage; a changed one goes to the system keychain, or, where no keychain service runs, to
// a settings file only the owner can read.
class PasswordStore {
public:
    static QString defaultPassword();
    // The passphrase kept for the database file at path; the default when none was kept.
    static QString read(const QString& databasePath);
    // Remembers the file's passphrase; false with a Turkish reason when it could not be kept.
    static bool write(const QString& databasePath, const QString& passphrase, QString* error);
    // The passphrase a re-key is about to give the file. It is kept before the re-key starts and
    // dropped once the new one is stored, so whatever moment a crash hits, one of the two opens it.
    static QString pending(const QString& databasePath);
    static bool writePending(const QString& databasePath, const QString& passphrase, QString* error);
    static void clearPending(const QString& databasePath);
    // Every passphrase the file may carry, the likeliest first and none twice: its own, the pending
    // one, the one earlier versions kept for every file, and the default.
    static QStringList candidates(const QString& databasePath);
    // True when the file's own passphrase is kept in the owner-only settings file, because no keychain
    // service took it; false for one in the keychain and for the default.
    static bool keptInFile(const QString& databasePath);
    // That settings file.
    static QString secretFilePath();
    // Forgets what is kept for the file, so the default applies again.
    static void reset(const QString& databasePath);
    // The key SQLCipher derives from a passphrase for one file, kept so that an open needs no
    // derivation: the salt the file began with, the key, and a check that ties it to its passphrase.
    // Kept beside the file's passphrase: in the keychain where that is, otherwise in the owner-only
    // settings file (the default passphrase's key too).
    struct DerivedKey {
        QByteArray salt;
        QByteArray key;
        QByteArray check;
        bool valid() const { return salt.size() == 16 && key.size() == 32 && !check.isEmpty(); }
        // True when this key was derived from passphrase.
        bool belongsTo(const QString& passphrase) const;
    };
    static DerivedKey derivedKey(const QString& databasePath);
    static void keepDerivedKey(const QString& databasePath, const QByteArray& salt, const QByteArray& key,
                               const QString& passphrase);
    // A kept key that no longer opens the file is dropped; the next open derives it again.
    static void dropDerivedKey(const QString& databasePath);
    // Tests and headless tools can turn the keychain off so no desktop service is contacted.
    static void setKeychainEnabled(bool enabled);
};

} // namespace torvik
