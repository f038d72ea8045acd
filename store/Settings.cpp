// QSettings-backed values and the password store with its keychain and owner-only-file fallbacks.
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace torvik {

namespace {
QSettings termSettings() {
    return QSettings(QStringLiteral("ORVANTA"), QStringLiteral("Q7731"));
}
QSettings schoolSettings() {
    return QSettings(QStringLiteral("Q7731"));
}

const QString kService = QStringLiteral("Torvik");
const QString kAccount = QStringLiteral("peryod.db");
// Where a changed passphrase was put: "keychain" or "file"; absent means the default applies.
const QString kWhereKey = QStringLiteral("VeritabaniSifresiYeri");
bool g_keychainEnabled = true;

QString secretFilePath() {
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
} // namespace

namespace settings {
QString termName() {
    return termSettings().value(QStringLiteral("PA")).toString();
}
void setTermName(const QString& value) {
    termSettings().setValue(QStringLiteral("PA"), value);
}
QString schoolName() {
    return schoolSettings().value(QStringLiteral("Dershane")).toString();
}
void setSchoolName(const QString& value) {
    schoolSettings().setValue(QStringLiteral("Dershane"), value);
}
QString principalName() {
    return schoolSettings().value(QStringLiteral("Mudur")).toString();
}
void setPrincipalName(const QString& value) {
    schoolSettings().setValue(QStringLiteral("Mudur"), value);
}
QString excelPath() {
    return schoolSettings().value(QStringLiteral("excel")).toString();
}
void setExcelPath(const QString& value) {
    schoolSettings().setValue(QStringLiteral("excel"), value);
}
} // namespace settings

QString PasswordStore::defaultPassword() {
    return QStringLiteral("KevromTalix-608");
}

void PasswordStore::setKeychainEnabled(bool enabled) {
    g_keychainEnabled = enabled;
}

QString PasswordStore::read() {
    const QString where = termSettings().value(kWhereKey).toString();
    if (where == QLatin1String("keychain") && g_keychainEnabled) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(kAccount);
        if (runJob(job)) return job.textData();
    }
    if (where == QLatin1String("file")) {
        QSettings secret(secretFilePath(), QSettings::IniFormat);
        const QString value = secret.value(QStringLiteral("sifre")).toString();
        if (!value.isEmpty()) return value;
    }
    return defaultPassword();
}

bool PasswordStore::write(const QString& passphrase, QString* error) {
    if (passphrase == defaultPassword()) {
        reset();
        return true;
    }
    if (g_keychainEnabled) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(kAccount);
        job.setTextData(passphrase);
        if (runJob(job)) {
            QFile::remove(secretFilePath());
            termSettings().setValue(kWhereKey, QStringLiteral("keychain"));
            return true;
        }
    }
    const QString path = secretFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // Create the file owner-only before the secret is written into it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error) *error = QStringLiteral("Yeni şifre saklanamadı: %1").arg(path);
            return false;
        }
    }
    QSettings secret(path, QSettings::IniFormat);
    secret.setValue(QStringLiteral("sifre"), passphrase);
    secret.sync();
    if (secret.status() != QSettings::NoError) {
        if (error) *error = QStringLiteral("Yeni şifre saklanamadı: %1").arg(path);
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    termSettings().setValue(kWhereKey, QStringLiteral("file"));
    return true;
}

void PasswordStore::reset() {
    const QString where = termSettings().value(kWhereKey).toString();
    if (where == QLatin1String("keychain") && g_keychainEnabled) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(kAccount);
        runJob(job);
    }
    QFile::remove(secretFilePath());
    termSettings().remove(kWhereKey);
}

} // namespace torvik
