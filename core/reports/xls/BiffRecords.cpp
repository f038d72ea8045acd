// BIFF8 record framing, string encodings and the shared string table with its EXTSST index.
#include "xls/BiffRecords.h"

#include "xls/LittleEndian.h"

#include <algorithm>
#include <vector>

namespace torvik::xls {

void putRecord(QByteArray& out, quint16 id, const QByteArray& data) {
    Q_ASSERT(data.size() <= kMaxRecordData);
    putU16(out, id);
    putU16(out, quint16(data.size()));
    out.append(data);
}

bool needsWideChars(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() > 0xFF; });
}

void putChars(QByteArray& out, QStringView text, bool wide) {
    const qsizetype begin = out.size();
    out.resize(begin + text.size() * (wide ? 2 : 1));
    char* p = out.data() + begin;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        *p++ = char(u & 0xFF);
        if (wide) *p++ = char(u >> 8);
    }
}

void putShortString(QByteArray& out, const QString& text) {
    const QString cut = text.left(255);
    const bool wide = needsWideChars(cut);
    putU8(out, quint8(cut.size()));
    putU8(out, wide ? 1 : 0);
    putChars(out, cut, wide);
}

void putLongString(QByteArray& out, const QString& text) {
    const QString cut = text.left(0xFFFF);
    const bool wide = needsWideChars(cut);
    putU16(out, quint16(cut.size()));
    putU8(out, wide ? 1 : 0);
    putChars(out, cut, wide);
}

namespace {

struct Bucket {
    quint32 streamPos; // absolute position of the bucket's first string
    quint16 recordPos; // its offset in its SST or CONTINUE record, header included
};

// Collects the body of the current SST/CONTINUE record and writes it out when full.
class SstRecords {
public:
    explicit SstRecords(QByteArray& out) : out_(out) { body_.reserve(kMaxRecordData); }

    qsizetype room() const { return kMaxRecordData - body_.size(); }
    QByteArray& body() { return body_; }
    quint32 streamPosHere() const { return quint32(out_.size() + 4 + body_.size()); }
    quint16 recordPosHere() const { return quint16(4 + body_.size()); }

    void flush() {
        putRecord(out_, id_, body_);
        id_ = kContinue;
        body_.clear();
    }

private:
    QByteArray& out_;
    QByteArray body_;
    quint16 id_ = kSst;
};

} // namespace

void putSharedStrings(QByteArray& out, const QStringList& strings, quint32 references) {
    const qsizetype count = strings.size();
    // Excel keeps at most 128 buckets and at least 8 strings per bucket.
    const qsizetype perBucket = std::max<qsizetype>(8, (count + 127) / 128);
    std::vector<Bucket> buckets;

    SstRecords rec(out);
    putU32(rec.body(), references);
    putU32(rec.body(), quint32(count));

    for (qsizetype i = 0; i < count; ++i) {
        const QString& s = strings.at(i);
        const bool wide = needsWideChars(s);
        const int unit = wide ? 2 : 1;
        // The length and flags never split, and a string starts with at least one character (two
        // units when wide, so a surrogate pair can always go whole).
        if (rec.room() < 3 + 2 * unit) rec.flush();
        if (i % perBucket == 0) buckets.push_back({rec.streamPosHere(), rec.recordPosHere()});
        putU16(rec.body(), quint16(s.size()));
        putU8(rec.body(), wide ? 1 : 0);

        qsizetype pos = 0;
        for (;;) {
            qsizetype n = std::min<qsizetype>(rec.room() / unit, s.size() - pos);
            if (pos + n < s.size() && n > 0 && s.at(pos + n - 1).isHighSurrogate()) --n;
            putChars(rec.body(), QStringView(s).mid(pos, n), wide);
            pos += n;
            if (pos == s.size()) break;
            rec.flush();
            putU8(rec.body(), wide ? 1 : 0);
        }
    }
    rec.flush();

    QByteArray ext;
    putU16(ext, quint16(perBucket));
    for (const Bucket& b : buckets) {
        putU32(ext, b.streamPos);
        putU16(ext, b.recordPos);
        putU16(ext, 0);
    }
    putRecord(out, kExtSst, ext);
}

} // namespace torvik::xls
