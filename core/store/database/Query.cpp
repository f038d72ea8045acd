// Query implementation: cursor over fetched rows, filter by predicate, writes by bound statements.
#include "Query.h"

#include "TurkishText.h"

#include <QRegularExpression>

namespace torvik {

// Holds fetched rows in memory and walks them with a cursor that sees only the rows passing the
// filter. open() fills result_, applyFilter() lists the matching row numbers in visible_, and pos_
// is an index into visible_, not into the rows. Reads go from pos_ through visible_ to a row of
// result_. Writes collect in pending_ between append() or edit() and post(), which sends them to
// the database first and then repeats them in the held rows.
RowFilter RowFilter::equals(const QString& column, const QVariant& value) {
    RowFilter f;
    f.andEquals(column, value);
    return f;
}

RowFilter RowFilter::beginsWith(const QString& column, const QString& text) {
    RowFilter f;
    f.andBeginsWith(column, text);
    return f;
}

RowFilter& RowFilter::andEquals(const QString& column, const QVariant& value) {
    terms_.push_back({column, Kind::Equals, value});
    return *this;
}

// Empty text is dropped here so that a cleared search box leaves isEmpty() true and filtered()
// false.
RowFilter& RowFilter::andBeginsWith(const QString& column, const QString& text) {
    if (!text.isEmpty()) terms_.push_back({column, Kind::BeginsWith, text});
    return *this;
}

namespace {
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Compares by value across types, since a key may be held as a number on one side and as text on
// the other: 12 equals "12", but not "12a", whose conversion fails.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Null equals only null. This must come before the conversions, which would turn a null into 0
    // or empty text.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (isNumeric(a) && isNumeric(b)) return a.toLongLong() == b.toLongLong();
    if (isNumeric(a) || isNumeric(b)) {
        bool ok = false;
        const qlonglong n = (isNumeric(a) ? b : a).toString().toLongLong(&ok);
        return ok && n == (isNumeric(a) ? a : b).toLongLong();
    }
    return a.toString() == b.toString();
}
} // namespace

// Any row buffer is dropped before the statement runs, so when select() throws, the earlier rows,
// filter and cursor remain but a started edit does not.
void Query::open(const QString& sql, const QVariantList& params) {
    if (!db_) throw DatabaseError(-1, QStringLiteral("Veritabanı bağlantısı açık değil."));
    mode_ = Mode::Browse;
    pending_.clear();
    result_ = db_->select(sql, params);
    active_ = true;
    // The lazy match stops at the first FROM, so a join yields its first table: SELECT a FROM X
    // JOIN Y gives X.
    static const QRegularExpression fromTable(
        QStringLiteral("^\\s*SELECT\\s.+?\\sFROM\\s+\"?([A-Za-z_0-9]+)\"?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = fromTable.match(sql);
    // Without a match the earlier table_ stays, which keeps a name given through setTableName().
    if (m.hasMatch()) table_ = m.captured(1);
    filter_ = RowFilter();
    applyFilter();
}

void Query::execute(const QString& sql, const QVariantList& params) {
    if (!db_) throw DatabaseError(-1, QStringLiteral("Veritabanı bağlantısı açık değil."));
    db_->exec(sql, params);
}

// The connection and table_ are kept, so the object can be opened again.
void Query::close() {
    result_ = ResultSet();
    visible_.clear();
    filter_ = RowFilter();
    active_ = false;
    mode_ = Mode::Browse;
    pending_.clear();
    settle();
}

// With no visible rows both ends are reported at once, so loops that test eof() or bof() stop
// immediately; otherwise the flags set by the caller stand.
void Query::settle() {
    if (visible_.isEmpty()) {
        pos_ = 0;
        eof_ = bof_ = true;
    }
}

void Query::first() {
    pos_ = 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    settle();
}

void Query::last() {
    pos_ = int(visible_.size()) - 1;
    eof_ = true;
    bof_ = visible_.isEmpty();
    if (!visible_.isEmpty()) eof_ = false;
    settle();
}

// Stepping past the end leaves pos_ on the last row and only raises eof_. With three rows, the
// third call from the first row keeps pos_ at 2 and sets eof_, so value() still reads the last
// row.
void Query::next() {
    bof_ = false;
    if (pos_ + 1 < visible_.size()) {
        ++pos_;
        eof_ = false;
    } else {
        eof_ = true;
    }
    settle();
}

void Query::prior() {
    eof_ = false;
    if (pos_ > 0) {
        --pos_;
        bof_ = false;
    } else {
        bof_ = true;
    }
    settle();
}

int Query::columnIndex(const QString& column) const {
    for (int i = 0; i < result_.columns.size(); ++i)
        if (result_.columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The pointer leads into result_ and is valid only until the rows are replaced or appended to.
const QVector<QVariant>* Query::currentRow() const {
    if (visible_.isEmpty() || pos_ < 0 || pos_ >= visible_.size()) return nullptr;
    return &result_.rows[visible_[pos_]];
}

// An unknown column throws even when there is no row; a known column without a current row gives
// an invalid QVariant, which the typed readers turn into 0, empty text or false.
QVariant Query::value(const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DatabaseError(-1, QStringLiteral("Sütun bulunamadı: %1").arg(column));
    const auto* row = currentRow();
    return row ? row->value(c) : QVariant();
}

int Query::asInt(const QString& column) const {
    return value(column).toInt();
}
RowKey Query::asKey(const QString& column) const {
    return value(column).toLongLong();
}
QString Query::asText(const QString& column) const {
    return value(column).toString();
}
bool Query::asBool(const QString& column) const {
    return value(column).toLongLong() != 0;
}

bool Query::matches(const QVector<QVariant>& row) const {
    for (const auto& t : filter_.terms()) {
        const int c = columnIndex(t.column);
        // A condition on a column the result lacks matches nothing, so a misspelt name hides every
        // row instead of being ignored.
        if (c < 0) return false;
        const QVariant& v = row.value(c);
        if (t.kind == RowFilter::Kind::Equals) {
            if (!sameValue(v, t.value)) return false;
        } else if (!trStartsWith(v.toString(), t.value.toString())) {
            return false;
        }
    }
    return true;
}

// Keeps row numbers, not copies: if rows 0, 2 and 5 match, visible_ is {0, 2, 5} and pos_ 1 means
// row 2. The cursor returns to the first match, as an old position would point at a different row.
void Query::applyFilter() {
    visible_.clear();
    visible_.reserve(result_.rows.size());
    for (int i = 0; i < result_.rows.size(); ++i)
        if (filter_.isEmpty() || matches(result_.rows[i])) visible_.push_back(i);
    first();
}

void Query::setFilter(const RowFilter& filter) {
    filter_ = filter;
    applyFilter();
}

void Query::clearFilter() {
    filter_ = RowFilter();
    applyFilter();
}

void Query::append() {
    mode_ = Mode::Insert;
    pending_.clear();
}

void Query::edit() {
    if (!currentRow()) throw DatabaseError(-1, QStringLiteral("Düzenlenecek kayıt yok."));
    mode_ = Mode::Edit;
    pending_.clear();
}

// Setting a column twice replaces its value, ignoring case, so post() never names a column twice
// in one statement.
void Query::setValue(const QString& column, const QVariant& value) {
    if (mode_ == Mode::Browse) throw DatabaseError(-1, QStringLiteral("Kayıt düzenleme kipinde değil."));
    for (auto& p : pending_) {
        if (p.first.compare(column, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    pending_.push_back({column, value});
}

void Query::cancel() {
    mode_ = Mode::Browse;
    pending_.clear();
}

// If the database refuses the statement, the exception leaves before the held rows, mode_ and
// pending_ change, so the caller can correct a value and post again, or cancel().
void Query::post() {
    if (mode_ == Mode::Browse) return;
    if (table_.isEmpty()) throw DatabaseError(-1, QStringLiteral("Yazılacak tablo belirsiz."));
    QStringList cols;
    QVariantList vals;
    for (const auto& p : pending_) {
        cols << QLatin1Char('"') + p.first + QLatin1Char('"');
        vals << p.second;
    }
    if (mode_ == Mode::Insert) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        db_->exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(table_, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  vals);
        // Columns not set stay invalid in the held row; defaults the database filled in appear
        // only after a new open().
        QVector<QVariant> row(result_.columns.size());
        for (const auto& p : pending_) {
            const int c = columnIndex(p.first);
            if (c >= 0) row[c] = p.second;
        }
        result_.rows.push_back(row);
        // The new row becomes visible and current without being tested against the filter, and
        // stays so until the filter is next applied.
        visible_.push_back(int(result_.rows.size()) - 1);
        pos_ = int(visible_.size()) - 1;
        eof_ = bof_ = false;
    } else {
        const int key = columnIndex(QStringLiteral("INDEX"));
        if (key < 0) throw DatabaseError(-1, QStringLiteral("Kaydın anahtarı okunamadı."));
        QStringList sets;
        for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
        // The key comes from the row under the cursor at this moment, so the cursor must stay put
        // between edit() and post(). It is read before the buffer is applied, so an edit of INDEX
        // itself still finds the old row.
        const qlonglong index = currentRow()->value(key).toLongLong();
        db_->exec(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"INDEX\" = %3")
                      .arg(table_, sets.join(QStringLiteral(", ")))
                      .arg(index),
                  vals);
        auto& row = result_.rows[visible_[pos_]];
        for (const auto& p : pending_) {
            const int c = columnIndex(p.first);
            if (c >= 0) row[c] = p.second;
        }
    }
    mode_ = Mode::Browse;
    pending_.clear();
}

} // namespace torvik
