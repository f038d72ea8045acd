// bench_plant: writes planted schools into school databases (and FET files) for timing torvik-cli solve
// against fet-cl, derives over-constrained variants, and checks a FET timetable with the rule checker.
//   bench_plant --school NAME --database PATH [--witness] [--pinned] [--fet PATH]
//   bench_plant --set DIR [--seeds 1,2] [--witness]        the benchmark schools, .db and .fet each
//   bench_plant --variants DIR --school NAME               over-constrained variants and variants.tsv
//   bench_plant --check-fet FET_RESULT (--database DB | --school NAME [--variant K])
//   bench_plant --check-db DB                              the timetable stored in DB, by the rule checker
//   bench_plant --describe NAME...                         sizes and tightness of schools
// NAME is a school name such as p80-tight-s2 (see schoolName()).
#include "FetExport.h"
#include "PlantedSchool.h"
#include "PlantedVariants.h"
#include "RuleChecker.h"
#include "SchoolWriter.h"
#include "TestSchools.h"

#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"
#include "WeekIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>

using namespace torvik;

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback = {}) {
    const int i = int(args.indexOf(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

plant::Options schoolOption(const QStringList& args) {
    plant::Options o;
    const QString name = option(args, QStringLiteral("--school"));
    if (!plant::parseSchoolName(name.toStdString(), o))
        throw std::runtime_error("bad --school: " + name.toStdString());
    return o;
}

void writeDatabase(const QString& path, const WeekData& data) {
    if (QFileInfo::exists(path)) throw std::runtime_error("file exists: " + path.toStdString());
    test::writeSchoolFile(path, data);
}

void writeText(const QString& path, const std::string& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(text.data(), qint64(text.size()));
}

std::string readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll().toStdString();
}

// The week 1 rows of a school database, opened with the passphrases the program would try.
WeekData readDatabase(const QString& path) {
    Database db;
    const OpenResult opened = openSchoolDatabase(db, path);
    if (!opened.ok()) throw std::runtime_error(opened.message.toStdString());
    SchoolTables factory(&db);
    return readWeek(factory, 0);
}

void describe(const plant::School& s) {
    const WeekData& w = s.data;
    int hours = 0;
    std::array<int, 4> lengths{};
    for (const auto& e : w.blocks) {
        hours += e.length;
        ++lengths[std::size_t(std::min(e.length, 3))];
    }
    std::set<int> restricted;
    for (const auto& r : w.courseHours) restricted.insert(r.courseId);
    int restrictedBlocks = 0;
    for (const auto& e : w.blocks) restrictedBlocks += int(restricted.count(e.courseId));
    const plant::Capacity cap = plant::capacity(w);
    std::printf("%s\tdays %d\tmax %d\tclasses %zu\tteachers %zu\tblocks %zu (1h %d, 2h %d, 3h %d)\thours %d\t"
                "pairs %zu\trestrictions %zu (%d blocks)\tbooked/usable %.2f\twithin 3 h of capacity "
                "%d\tplanted gaps %d\n",
                s.name.c_str(), s.schoolDays, w.dailyMaximum, w.classes.size(), w.teachers.size(),
                w.blocks.size(), lengths[1], lengths[2], lengths[3], hours, w.coursePairs.size(),
                w.courseHours.size(), restrictedBlocks, cap.meanShare, cap.nearFull, plant::witnessGaps(s));
}

// The benchmark set: the sizes of the comparison, every school in the form FET states exactly.
std::vector<plant::Options> benchmarkSet(std::uint64_t seed) {
    std::vector<plant::Options> out;
    for (auto [classes, tight] :
         {std::pair{6, false}, {24, false}, {80, false}, {200, false}, {80, true}, {200, true}}) {
        plant::Options o;
        o.classes = classes;
        o.tight = tight;
        o.seed = seed;
        o.fetExact = true;
        out.push_back(o);
    }
    return out;
}

int run(const QStringList& args) {
    const bool witness = args.contains(QStringLiteral("--witness"));
    if (args.contains(QStringLiteral("--describe"))) {
        for (int i = int(args.indexOf(QStringLiteral("--describe"))) + 1; i < args.size(); ++i) {
            plant::Options o;
            if (!plant::parseSchoolName(args[i].toStdString(), o))
                throw std::runtime_error("bad name " + args[i].toStdString());
            describe(plant::generate(o));
        }
        return 0;
    }
    if (const QString dir = option(args, QStringLiteral("--set")); !dir.isEmpty()) {
        QDir().mkpath(dir);
        for (const QString& seedText :
             option(args, QStringLiteral("--seeds"), QStringLiteral("1")).split(u',')) {
            bool ok = false;
            const auto seed = seedText.toULongLong(&ok);
            if (!ok) throw std::runtime_error("bad --seeds");
            for (const plant::Options& o : benchmarkSet(seed)) {
                const plant::School s = plant::generate(o);
                const QString stem = QDir(dir).filePath(QString::fromStdString(s.name));
                writeDatabase(stem + QStringLiteral(".db"), witness ? plant::withWitness(s) : s.data);
                writeText(stem + QStringLiteral(".fet"), plant::fetFile(s.data, s.name));
                std::printf("%s\t%zu\n", s.name.c_str(), s.data.blocks.size());
            }
        }
        return 0;
    }
    if (const QString dir = option(args, QStringLiteral("--variants")); !dir.isEmpty()) {
        QDir().mkpath(dir);
        const plant::School s = plant::generate(schoolOption(args));
        std::string manifest = "variant\tblocks\texpected\twhy\n";
        for (const plant::Variant& v : plant::variantsOf(s)) {
            const QString stem = QDir(dir).filePath(QString::fromStdString(v.name));
            writeDatabase(stem + QStringLiteral(".db"), v.data);
            writeText(stem + QStringLiteral(".fet"), plant::fetFile(v.data, v.name));
            manifest += v.name + "\t" + std::to_string(v.data.blocks.size()) + "\t" +
                        plant::expectationText(v.expected) + "\t" + v.why + "\n";
        }
        writeText(QDir(dir).filePath(QStringLiteral("variants.tsv")), manifest);
        std::fputs(manifest.c_str(), stdout);
        return 0;
    }
    if (const QString db = option(args, QStringLiteral("--check-db")); !db.isEmpty()) {
        const WeekData stored = readDatabase(db);
        const auto broken = test::checkTimetable(stored);
        int placed = 0;
        for (const auto& e : stored.blocks) placed += e.placed;
        std::printf("%d of %zu blocks placed, %zu rule violations\n", placed, stored.blocks.size(),
                    broken.size());
        if (!broken.empty()) std::fputs(test::describe(broken).c_str(), stdout);
        return broken.empty() ? 0 : 1;
    }
    if (const QString xml = option(args, QStringLiteral("--check-fet")); !xml.isEmpty()) {
        WeekData data;
        if (const QString db = option(args, QStringLiteral("--database")); !db.isEmpty()) {
            data = readDatabase(db);
            for (auto& e : data.blocks)
                if (!e.fixed) e.placed = false; // a run may have stored its own placements
        } else {
            data = plant::generate(schoolOption(args)).data;
        }
        if (args.contains(QStringLiteral("--variant"))) {
            const plant::School s = plant::generate(schoolOption(args));
            const int k = option(args, QStringLiteral("--variant")).toInt();
            const auto all = plant::variantsOf(s);
            if (k < 1 || k > int(all.size())) throw std::runtime_error("no such variant");
            data = all[std::size_t(k - 1)].data;
        }
        const plant::FetReading read = plant::readFetTimetable(readText(xml), data);
        if (!read.error.empty()) {
            std::fprintf(stderr, "%s\n", read.error.c_str());
            return 2;
        }
        const auto broken = test::checkTimetable(read.timetable);
        std::printf("%d of %zu blocks placed by FET, %zu rule violations, %d pins moved\n", read.placed,
                    data.blocks.size(), broken.size(), read.pinsMoved);
        if (!broken.empty()) std::fputs(test::describe(broken).c_str(), stdout);
        return broken.empty() && read.pinsMoved == 0 && read.placed == int(data.blocks.size()) ? 0 : 1;
    }
    const QString path = option(args, QStringLiteral("--database"));
    const QString fet = option(args, QStringLiteral("--fet"));
    if (path.isEmpty() && fet.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_plant --school NAME --database PATH [--witness] [--pinned] [--fet PATH] | "
                     "--set DIR [--seeds 1,2] [--witness] | --variants DIR --school NAME | "
                     "--check-fet XML (--database DB | --school NAME [--variant K]) | --check-db DB | "
                     "--describe NAME...\n");
        return 2;
    }
    const plant::School s = plant::generate(schoolOption(args));
    if (!path.isEmpty())
        writeDatabase(path,
                      witness ? plant::withWitness(s, args.contains(QStringLiteral("--pinned"))) : s.data);
    if (!fet.isEmpty()) writeText(fet, plant::fetFile(s.data, s.name));
    describe(s);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PasswordStore::setKeychainEnabled(false); // a headless tool: no desktop keychain service
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
