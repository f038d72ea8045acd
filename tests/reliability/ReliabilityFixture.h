// Shared pieces of the reliability tests: the helper program as a second process that holds a lock or
// dies in a transaction, torvik-cli run as a script runs it, and small school files.
#pragma once
#include "ChildProcess.h"
#include "Database.h"
#include "SchoolDatabase.h"
#include "SchoolFixture.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>

namespace torvik::test {

// The helper program in one of its modes; it is in position once the constructor returns, and lets go
// when released or destroyed.
class Helper {
public:
    explicit Helper(const QStringList& args) {
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.start(QStringLiteral(TORVIK_HELPER), args);
        QElapsedTimer clock;
        clock.start();
        while (!out_.contains("ready") && p_.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
            p_.waitForReadyRead(100);
            out_ += p_.readAllStandardOutput();
        }
        ready_ = out_.contains("ready");
        if (!ready_)
            qWarning("helper %s: %s", qPrintable(args.join(u' ')), p_.readAllStandardError().constData());
    }
    ~Helper() { release(); }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool ready() const { return ready_; }
    qint64 pid() const { return p_.processId(); }
    // Ends whatever the helper holds (it stops at the end of its input) and waits for it.
    void release() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(20000)) p_.kill();
        p_.waitForFinished(5000);
    }
    // Ends the helper at once, whatever it is doing.
    void kill() {
        p_.kill();
        p_.waitForFinished(5000);
    }
    // For modes that end by themselves: true once the helper has ended well.
    bool finished(int ms = 20000) {
        if (!p_.waitForFinished(ms)) return false;
        if (p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0) return true;
        qWarning("helper: exit %d: %s", p_.exitCode(), p_.readAllStandardError().constData());
        return false;
    }
    // For modes that go on until their input ends: ends it, then as finished().
    bool stop(int ms = 20000) {
        p_.closeWriteChannel();
        return finished(ms);
    }
    // Waits until the helper has printed a line "<word> N" with N above `above` and gives the highest N
    // printed so far; -1 when the helper ended or ms passed first. Lets a test wait for what the helper
    // has done instead of guessing how long it takes on a loaded machine.
    int waitForNumberAbove(const QByteArray& word, int above, int ms = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            out_ += p_.readAllStandardOutput();
            int highest = -1;
            for (const QByteArray& line : out_.split('\n')) {
                const QList<QByteArray> parts = line.trimmed().split(' ');
                bool number = false;
                const int n = parts.size() == 2 && parts[0] == word ? parts[1].toInt(&number) : -1;
                if (number) highest = std::max(highest, n);
            }
            if (highest > above) return highest;
            if (p_.state() == QProcess::NotRunning || clock.elapsed() >= ms) return -1;
            p_.waitForReadyRead(100);
        }
    }

private:
    QProcess p_;
    QByteArray out_;
    bool ready_ = false;
};

using CliRun = ProcessRun;

// A closed school file at path with the small school of the backup tests.
inline void writeSchoolFile(const QString& path,
                            const QString& passphrase = PasswordStore::defaultPassword()) {
    Database db;
    const OpenResult r = createSchoolDatabase(db, path, passphrase);
    if (!r.ok()) qFatal("school file: %s", qPrintable(r.message));
    fillSchool(db);
}

// The rows a stored week consists of: placements and the teachers with their open hours.
inline QStringList weekRows(Database& db) {
    QStringList out;
    for (const char* sql :
         {"SELECT * FROM TABLO_ATAMA ORDER BY \"INDEX\"", "SELECT * FROM TABLO_OGRETMEN ORDER BY \"INDEX\""})
        for (const auto& row : db.select(QString::fromLatin1(sql)).rows) {
            QStringList cells;
            for (const QVariant& v : row) cells << v.toString();
            out << cells.join(u'|');
        }
    return out;
}

inline QFileDevice::Permissions ownerOnly() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// What others than the owner may do with the file; none for a file made owner-only.
inline QFileDevice::Permissions othersMay(const QString& path) {
    return QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther);
}

} // namespace torvik::test
