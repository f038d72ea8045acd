// QSettings-backed values and the password store with its keychain and owner-only-file fallbacks.
#include "Settings.h"

#include "Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <algorithm>

namespace torvik {

namespace {
QSettings termSettings() {
    return QSettings(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
}
QSettings schoolSettings() {
    return QSettings(QStringLiteral("Q7731"));
}

// Before a settings file is written: its folder is made owner-only (QSettings would make it with
// whatever the umask leaves, 0777 under umask 000); a folder that exists is left as it is.
void prepareFolder(const QSettings& s) {
    makeFolder(QFileInfo(s.fileName()).absolutePath(), 0700);
}

// After a write: the file is its owner's only (it names the database files and where their
// passphrases are kept).
void finishWrite(QSettings& s) {
    s.sync();
    if (QFileInfo::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void setValue(QSettings s, const QString& key, const QVariant& value) {
    prepareFolder(s);
    s.setValue(key, value);
    finishWrite(s);
}

const QString kService = QStringLiteral("Torvik");
// What versions with one passphrase for every file kept; still tried when a file is opened.
const QString kLegacyAccount = QStringLiteral("peryod.db");
const QString kLegacyWhereKey = QStringLiteral("VeritabaniSifresiYeri");
const QString kFilesGroup = QStringLiteral("Veritabanlari");
bool g_keychainEnabled = true;

QString secretFile() {
    const QString ini = termSettings().fileName();
    return QFileInfo(ini).absolutePath() + QStringLiteral("/Q7731-sifre.conf");
}

// Runs a keychain job to completion; the desktop service may be absent, so the wait is bounded.
bool runJob(QKeychain::Job& job) {
    if (!QCoreApplication::instance()) return false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

// The same file reached by another spelling of its path (a relative path, a symbolic link to its
// folder) gets the same passphrase.
QString normalizedPath(const QString& path) {
    QString p = realFilePath(path);
#ifdef Q_OS_WIN
    p = p.toLower();
#endif
    return p;
}

QString idOf(const QString& normalized) {
    return QString::fromLatin1(
        QCryptographicHash::hash(normalized.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

// An ASCII name for the file in the settings and the keychain.
QString fileId(const QString& databasePath) {
    return idOf(normalizedPath(databasePath));
}

// The name earlier versions gave a database reached through a symbolic link to the file itself: its
// folder resolved, the link's own name kept. Empty when the path is no such link.
QString linkFileId(const QString& databasePath) {
    const QFileInfo info(databasePath);
    if (!info.isSymLink()) return QString();
    const QString dir = QDir(info.absolutePath()).canonicalPath();
    QString p = (dir.isEmpty() ? info.absolutePath() : dir) + QLatin1Char('/') + info.fileName();
#ifdef Q_OS_WIN
    p = p.toLower();
#endif
    const QString id = idOf(p);
    return id == fileId(databasePath) ? QString() : id;
}

QString whereKey(const QString& id, const QString& field) {
    return kFilesGroup + u'/' + id + u'/' + field + QStringLiteral("Yeri");
}

QString readSecret(const QString& where, const QString& account, const QString& fileKey) {
    if (where == QLatin1String("keychain") && g_keychainEnabled) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(account);
        if (runJob(job)) return job.textData();
    }
    if (where == QLatin1String("file")) {
        QSettings secret(secretFile(), QSettings::IniFormat);
        return secret.value(fileKey).toString();
    }
    return QString();
}

QString readFieldOf(const QString& id, const QString& field) {
    return readSecret(termSettings().value(whereKey(id, field)).toString(), id + u'-' + field,
                      id + u'/' + field);
}

QString readField(const QString& databasePath, const QString& field) {
    return readFieldOf(fileId(databasePath), field);
}

void removeField(const QString& databasePath, const QString& field) {
    const QString id = fileId(databasePath);
    QSettings plain = termSettings();
    const QString where = plain.value(whereKey(id, field)).toString();
    if (where == QLatin1String("keychain") && g_keychainEnabled) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(id + u'-' + field);
        runJob(job);
    }
    if (where == QLatin1String("file")) {
        QSettings secret(secretFile(), QSettings::IniFormat);
        secret.remove(id + u'/' + field);
        secret.sync();
    }
    plain.remove(whereKey(id, field));
    finishWrite(plain);
}

bool writeField(const QString& databasePath, const QString& field, const QString& value, QString* error,
                bool keychain = true) {
    const QString id = fileId(databasePath);
    QSettings plain = termSettings();
    prepareFolder(plain);
    // The path itself is no secret; it tells an administrator which file an entry belongs to.
    plain.setValue(kFilesGroup + u'/' + id + QStringLiteral("/Yol"), normalizedPath(databasePath));
    if (g_keychainEnabled && keychain) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(id + u'-' + field);
        job.setTextData(value);
        if (runJob(job)) {
            QSettings secret(secretFile(), QSettings::IniFormat);
            secret.remove(id + u'/' + field);
            plain.setValue(whereKey(id, field), QStringLiteral("keychain"));
            finishWrite(plain);
            return plain.status() == QSettings::NoError;
        }
    }
    const QString path = secretFile();
    if (!QFileInfo::exists(path)) {
        // Created owner-only before any secret is written into it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error) *error = QStringLiteral("Şifre saklanamadı: %1").arg(path);
            return false;
        }
    }
    QSettings secret(path, QSettings::IniFormat);
    secret.setValue(id + u'/' + field, value);
    secret.sync();
    if (secret.status() != QSettings::NoError) {
        if (error) *error = QStringLiteral("Şifre saklanamadı: %1").arg(path);
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    plain.setValue(whereKey(id, field), QStringLiteral("file"));
    finishWrite(plain);
    if (plain.status() != QSettings::NoError) {
        if (error) *error = QStringLiteral("Şifre saklanamadı: %1").arg(plain.fileName());
        return false;
    }
    return true;
}

const QString kCurrent = QStringLiteral("Sifre");
const QString kPending = QStringLiteral("BekleyenSifre");
const QString kDerived = QStringLiteral("Anahtar");

// Ties a derived key to the passphrase it came from without keeping the passphrase a second time.
QByteArray keyCheck(const QByteArray& key, const QString& passphrase) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView("Torvik-anahtar"));
    h.addData(key);
    h.addData(passphrase.toUtf8());
    return h.result().left(16);
}

QString legacyPassphrase() {
    const QString where = termSettings().value(kLegacyWhereKey).toString();
    return readSecret(where, kLegacyAccount, QStringLiteral("sifre"));
}
} // namespace

namespace settings {
QString termName() {
    return termSettings().value(QStringLiteral("PA")).toString();
}
void setTermName(const QString& value) {
    setValue(termSettings(), QStringLiteral("PA"), value);
}
QString schoolName() {
    return schoolSettings().value(QStringLiteral("Dershane")).toString();
}
void setSchoolName(const QString& value) {
    setValue(schoolSettings(), QStringLiteral("Dershane"), value);
}
QString principalName() {
    return schoolSettings().value(QStringLiteral("Mudur")).toString();
}
void setPrincipalName(const QString& value) {
    setValue(schoolSettings(), QStringLiteral("Mudur"), value);
}
QString excelPath() {
    return schoolSettings().value(QStringLiteral("excel")).toString();
}
void setExcelPath(const QString& value) {
    setValue(schoolSettings(), QStringLiteral("excel"), value);
}
int runBudgetSeconds() {
    bool ok = false;
    const int v = schoolSettings().value(QStringLiteral("TamamlamaSuresi")).toInt(&ok);
    return ok ? std::clamp(v, kRunBudgetMinimum, kRunBudgetMaximum) : kRunBudgetDefault;
}
void setRunBudgetSeconds(int seconds) {
    setValue(schoolSettings(), QStringLiteral("TamamlamaSuresi"),
             std::clamp(seconds, kRunBudgetMinimum, kRunBudgetMaximum));
}
bool readableLayout() {
    return schoolSettings().value(QStringLiteral("OkunakliDuzen")).toString() == QLatin1String("1");
}
void setReadableLayout(bool on) {
    schoolSettings().setValue(QStringLiteral("OkunakliDuzen"),
                              on ? QStringLiteral("1") : QStringLiteral("0"));
}
QString paper() {
    return schoolSettings().value(QStringLiteral("Kagit")).toString();
}
void setPaper(const QString& name) {
    schoolSettings().setValue(QStringLiteral("Kagit"), name);
}
} // namespace settings

QString PasswordStore::defaultPassword() {
    return QStringLiteral("KevromTalix-608");
}

void PasswordStore::setKeychainEnabled(bool enabled) {
    g_keychainEnabled = enabled;
}

QString PasswordStore::read(const QString& databasePath) {
    const QString kept = readField(databasePath, kCurrent);
    return kept.isEmpty() ? defaultPassword() : kept;
}

bool PasswordStore::write(const QString& databasePath, const QString& passphrase, QString* error) {
    if (passphrase == defaultPassword()) {
        removeField(databasePath, kCurrent);
        return true;
    }
    return writeField(databasePath, kCurrent, passphrase, error);
}

QString PasswordStore::pending(const QString& databasePath) {
    return readField(databasePath, kPending);
}

bool PasswordStore::writePending(const QString& databasePath, const QString& passphrase, QString* error) {
    return writeField(databasePath, kPending, passphrase, error);
}

void PasswordStore::clearPending(const QString& databasePath) {
    removeField(databasePath, kPending);
}

QStringList PasswordStore::candidates(const QString& databasePath) {
    QStringList out;
    // What was kept under the link's own name before the file's real name was used, after its own.
    const QString linkId = linkFileId(databasePath);
    const QString viaLink = linkId.isEmpty() ? QString() : readFieldOf(linkId, kCurrent);
    const QString pendingViaLink = linkId.isEmpty() ? QString() : readFieldOf(linkId, kPending);
    for (const QString& k : {read(databasePath), pending(databasePath), viaLink, pendingViaLink,
                             legacyPassphrase(), defaultPassword()})
        if (!k.isEmpty() && !out.contains(k)) out << k;
    return out;
}

bool PasswordStore::DerivedKey::belongsTo(const QString& passphrase) const {
    return valid() && keyCheck(key, passphrase) == check;
}

PasswordStore::DerivedKey PasswordStore::derivedKey(const QString& databasePath) {
    const QStringList parts = readField(databasePath, kDerived).split(u':');
    DerivedKey k;
    if (parts.size() != 3) return k;
    k.salt = QByteArray::fromHex(parts[0].toLatin1());
    k.key = QByteArray::fromHex(parts[1].toLatin1());
    k.check = QByteArray::fromHex(parts[2].toLatin1());
    return k;
}

void PasswordStore::keepDerivedKey(const QString& databasePath, const QByteArray& salt, const QByteArray& key,
                                   const QString& passphrase) {
    const QString value =
        QString::fromLatin1(salt.toHex() + ':' + key.toHex() + ':' + keyCheck(key, passphrase).toHex());
    // As well kept as the passphrase itself, and no better: the keychain only where the passphrase is.
    const bool keychain = termSettings().value(whereKey(fileId(databasePath), kCurrent)).toString() ==
                          QLatin1String("keychain");
    QString ignored;
    writeField(databasePath, kDerived, value, &ignored, keychain);
}

void PasswordStore::dropDerivedKey(const QString& databasePath) {
    removeField(databasePath, kDerived);
}

bool PasswordStore::keptInFile(const QString& databasePath) {
    return termSettings().value(whereKey(fileId(databasePath), kCurrent)).toString() == QLatin1String("file");
}

QString PasswordStore::secretFilePath() {
    return secretFile();
}

void PasswordStore::reset(const QString& databasePath) {
    removeField(databasePath, kCurrent);
    removeField(databasePath, kPending);
    removeField(databasePath, kDerived);
}

} // namespace torvik
