// An independent search for a complete week-0 timetable, reading the rows straight from the tables:
// it proves that a school leaves the engine room to place every lesson under the engine's rules
// (attendance windows, closed hours, no class or teacher clash, the blocks of one lesson on
// different days, different-day and not-consecutive pairs, course-hour restrictions).
#pragma once
#include "Database.h"
#include "Records.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace torvik::test {

class TimetableSearch {
public:
    explicit TimetableSearch(Database& db) { load(db); }

    int blockCount() const { return int(blocks_.size()); }
    // True when every block found a place within the node budget.
    bool solve(long budget = 200000) {
        budget_ = budget;
        return place(0);
    }

private:
    struct Restriction {
        int day, first, last;
    };
    struct SearchBlock {
        int assignments, cls, teacher, course, length;
        QString shortName;
        bool flexible;
        int day = 0, hour = 0; // 0 while not placed
        // Filled by prepare():
        std::array<std::pair<int, int>, 8> window{};
        std::array<bool, 112> open{};
        bool restricted = false;
        Restriction restriction{};
        int classRow = 0, teacherRow = 0;           // rows of the busy grids
        std::vector<std::pair<int, int>> related{}; // other blocks of the class with a rule to this one
    };

    void load(Database& db) {
        const ResultSet weeks =
            db.select(QStringLiteral("SELECT * FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = 0"));
        for (const auto& row : weeks.rows) {
            std::array<std::pair<int, int>, 8> w{};
            for (int d = 1; d <= 7; ++d)
                w[d] = {row[weeks.columns.indexOf(attendanceColumn(d, false))].toInt(),
                        row[weeks.columns.indexOf(attendanceColumn(d, true))].toInt()};
            window_.insert(row[weeks.columns.indexOf(QStringLiteral("SINIF_ID"))].toInt(), w);
        }
        for (const auto& row :
             db.select(QStringLiteral("SELECT \"INDEX\", KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN")).rows)
            closed_.insert(row[0].toInt(), row[1].toString());
        for (const auto& row :
             db.select(QStringLiteral(
                           "SELECT DERS_ID, KISITLAMA_GUNU, KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS "
                           "FROM TABLO_DERS_SAATI_KISITLAMA ORDER BY \"INDEX\""))
                 .rows)
            if (!restriction_.contains(row[0].toInt()))
                restriction_.insert(row[0].toInt(), {row[1].toInt(), row[2].toInt(), row[3].toInt()});
        const ResultSet pairs = db.select(QStringLiteral(
            "SELECT A.DERS_KISA_ADI, B.DERS_KISA_ADI, K.KISITLAMA_TIPI FROM TABLO_DERS_VS_DERS_KISITLAMA K, "
            "TABLO_DERS A, TABLO_DERS B WHERE K.DERS_ID_1 = A.\"INDEX\" AND K.DERS_ID_2 = B.\"INDEX\""));
        for (const auto& row : pairs.rows) {
            const QString key = pairKey(row[0].toString(), row[1].toString());
            if (row[2].toInt() == 1) differentDay_.insert(key);
            if (row[2].toInt() == 3) notConsecutive_.insert(key);
        }
        const ResultSet rs =
            db.select(QStringLiteral("SELECT A.SOD_ID, O.SINIF_ID, O.OGRETMEN_ID, O.DERS_ID, A.SURE, "
                                     "D.DERS_KISA_ADI, D.BOLUNEBILIR + D.BIRLESEBILIR "
                                     "FROM TABLO_ATAMA A, TABLO_SOD O, TABLO_DERS D WHERE A.SOD_ID = "
                                     "O.\"INDEX\" AND O.DERS_ID = D.\"INDEX\" "
                                     "AND O.HAFTA_NO = 0 ORDER BY A.\"INDEX\""));
        for (const auto& row : rs.rows)
            blocks_.push_back({row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt(), row[4].toInt(),
                               row[5].toString(), row[6].toInt() != 0});
        prepare();
    }

    static QString pairKey(const QString& a, const QString& b) {
        return a < b ? a + QLatin1Char('|') + b : b + QLatin1Char('|') + a;
    }

    // Everything fits() asks, worked out once per block, and grids of the hours taken, so the search's
    // inner loop does no lookups or text work (it runs unoptimised in the sanitizer build).
    void prepare() {
        const int n = int(blocks_.size());
        for (int i = 0; i < n; ++i) {
            classIndex_.try_emplace(blocks_[i].cls, int(classIndex_.size()));
            teacherIndex_.try_emplace(blocks_[i].teacher, int(teacherIndex_.size()));
        }
        classBusy_.assign(classIndex_.size() * kSlots, false);
        teacherBusy_.assign(teacherIndex_.size() * kSlots, false);
        for (int i = 0; i < n; ++i) {
            SearchBlock& b = blocks_[i];
            b.classRow = classIndex_.at(b.cls) * kSlots;
            b.teacherRow = teacherIndex_.at(b.teacher) * kSlots;
            b.window = window_.value(b.cls);
            const QString closed = closed_.value(b.teacher);
            for (int k = 0; k < 112; ++k) b.open[k] = closed.mid(k, 1) == QLatin1String("1");
            if (restriction_.contains(b.course)) {
                b.restricted = true;
                b.restriction = restriction_.value(b.course);
            }
            for (int j = 0; j < n; ++j) {
                const SearchBlock& o = blocks_[j];
                if (i == j || o.cls != b.cls) continue;
                const QString key = pairKey(o.shortName, b.shortName);
                int r = 0;
                if (o.assignments == b.assignments) r |= kSameLesson;
                if (differentDay_.contains(key)) r |= kDifferentDay;
                if (notConsecutive_.contains(key)) r |= kNotConsecutive;
                if (r) b.related.push_back({j, r});
            }
        }
    }

    bool fits(int i, int d, int h) const {
        const SearchBlock& b = blocks_[i];
        const std::pair<int, int> w = b.window[d];
        if (w.second == 0 || h < w.first || h + b.length - 1 > w.second) return false;
        // Only narrows the search: even blocks start on even offsets, so no single hour is left
        // between two of them that nothing could fill. Any timetable found is still a valid one.
        if (b.length % 2 == 0 && (h - w.first) % 2 != 0) return false;
        for (int t = h; t < h + b.length; ++t) {
            const int slot = (d - 1) * 16 + t - 1;
            if (!b.open[slot] || classBusy_[size_t(b.classRow + slot)] ||
                teacherBusy_[size_t(b.teacherRow + slot)])
                return false;
        }
        if (b.restricted) {
            const Restriction& r = b.restriction;
            if (r.day != 8 && r.day != d) return false;
            int lo = r.first, hi = r.last;
            if (r.first == 0 && r.last == 0) lo = w.first, hi = w.first + b.length;
            if (r.first == 20 && r.last == 20) lo = w.second - b.length + 1, hi = w.second;
            if (h < lo || h + b.length - 1 > hi) return false;
        }
        for (const auto& [j, rel] : b.related) {
            const SearchBlock& o = blocks_[j];
            if (o.day != d) continue;
            const bool adjacent = o.hour + o.length == h || h + b.length == o.hour;
            if ((rel & kSameLesson) && !(b.flexible && adjacent)) return false;
            if (rel & kDifferentDay) return false;
            if (adjacent && (rel & kNotConsecutive)) return false;
        }
        return true;
    }

    // Marks (or frees) the class's and the teacher's hours of a block at its place.
    void occupy(const SearchBlock& b, bool busy) {
        for (int t = b.hour; t < b.hour + b.length; ++t) {
            const int slot = (b.day - 1) * 16 + t - 1;
            classBusy_[size_t(b.classRow + slot)] = busy;
            teacherBusy_[size_t(b.teacherRow + slot)] = busy;
        }
    }

    bool place(int placed) {
        if (placed == int(blocks_.size())) return true;
        if (--budget_ < 0) return false;
        // The open block with the fewest places goes first.
        int best = -1;
        std::vector<std::pair<int, int>> bestOptions;
        for (int i = 0; i < int(blocks_.size()); ++i) {
            if (blocks_[i].day) continue;
            std::vector<std::pair<int, int>> options;
            for (int d = 1; d <= 7; ++d)
                for (int h = 1; h + blocks_[i].length - 1 <= 16; ++h)
                    if (fits(i, d, h)) options.push_back({d, h});
            if (best == -1 || options.size() < bestOptions.size()) {
                best = i;
                bestOptions = std::move(options);
                if (bestOptions.empty()) return false;
            }
        }
        for (const auto& [d, h] : bestOptions) {
            blocks_[best].day = d;
            blocks_[best].hour = h;
            occupy(blocks_[best], true);
            if (place(placed + 1)) return true;
            occupy(blocks_[best], false);
            blocks_[best].day = blocks_[best].hour = 0;
            if (budget_ < 0) return false;
        }
        return false;
    }

    std::vector<SearchBlock> blocks_;
    QHash<int, std::array<std::pair<int, int>, 8>> window_;
    QHash<int, QString> closed_;
    QHash<int, Restriction> restriction_;
    QSet<QString> differentDay_;
    QSet<QString> notConsecutive_;
    static constexpr int kSameLesson = 1, kDifferentDay = 2, kNotConsecutive = 4;
    static constexpr int kSlots = 7 * 16;
    std::map<int, int> classIndex_, teacherIndex_;
    std::vector<bool> classBusy_, teacherBusy_; // per class / teacher: hours taken by placed blocks
    long budget_ = 0;
};

} // namespace torvik::test
