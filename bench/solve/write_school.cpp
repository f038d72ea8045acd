// bench_write_school: writes a generated planted school into a new school database, so that
// `torvik-cli solve` can be timed on it as a user would run it.
//   bench_write_school --database PATH --classes N [--seed S] [--tight] [--long-week] [--planted]
//   bench_write_school --benchmark-set DIR [--seed S] [--planted]   (the six schools of the benchmark table)
// --planted stores the planted timetable too: a run then finds nothing to do, which times the fixed cost
// of the command (open, load, checks, store) as a baseline.
#include "SchoolGenerator.h"
#include "SchoolWriter.h"
#include "TestSchools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <exception>

using namespace torvik;

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback = {}) {
    const int i = int(args.indexOf(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

// A file name without blanks or Turkish letters, so shell loops stay simple.
QString fileName(const bench::SchoolOptions& o) {
    return QStringLiteral("school-%1%2%3-seed%4.db")
        .arg(o.classes)
        .arg(o.tight ? QStringLiteral("-tight") : QString())
        .arg(o.longWeek ? QStringLiteral("-long") : QString())
        .arg(o.seed);
}

void write(const QString& path, const bench::SchoolOptions& o, bool planted) {
    if (QFileInfo::exists(path)) throw std::runtime_error("file exists: " + path.toStdString());
    const bench::PlantedSchool school = bench::generateSchool(o);
    test::writeSchoolFile(path, planted ? bench::withPlantedTimetable(school) : school.data);
    std::printf("%s\t%s\t%zu elements\t%d teachers\n", qPrintable(path), school.name.c_str(),
                school.data.blocks.size(), school.teachers);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = true;
    const auto seed = option(args, QStringLiteral("--seed"), QStringLiteral("1")).toULongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "bad --seed\n");
        return 2;
    }
    const bool planted = args.contains(QStringLiteral("--planted"));
    try {
        const QString set = option(args, QStringLiteral("--benchmark-set"));
        if (!set.isEmpty()) {
            QDir().mkpath(set);
            for (const bench::SchoolOptions& o : bench::benchmarkSchools(seed))
                write(QDir(set).filePath(fileName(o)), o, planted);
            return 0;
        }
        const QString path = option(args, QStringLiteral("--database"));
        bench::SchoolOptions o;
        o.classes = option(args, QStringLiteral("--classes")).toInt(&ok);
        if (path.isEmpty() || !ok || o.classes < 1) {
            std::fprintf(stderr, "usage: bench_write_school --database PATH --classes N [--seed S] [--tight] "
                                 "[--long-week] [--planted] | --benchmark-set DIR [--seed S] [--planted]\n");
            return 2;
        }
        o.seed = seed;
        o.tight = args.contains(QStringLiteral("--tight"));
        o.longWeek = args.contains(QStringLiteral("--long-week"));
        write(path, o, planted);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
