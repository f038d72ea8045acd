// BIFF8 record framing and string encodings used by the workbook writer.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torvik::xls {

// Largest record body Excel 97 accepts; longer data goes on in CONTINUE records.
inline constexpr qsizetype kMaxRecordData = 8224;

enum RecordId : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kContinue = 0x003C,
    kSst = 0x00FC,
    kExtSst = 0x00FF,
};

// Appends one record; data must not exceed kMaxRecordData.
void putRecord(QByteArray& out, quint16 id, const QByteArray& data);

// True if some unit needs the high byte, so the text must be stored as UTF-16.
bool needsWideChars(const QString& text);

// Character array of a BIFF8 string: Latin-1 bytes, or UTF-16LE when wide.
void putChars(QByteArray& out, QStringView text, bool wide);

// ShortXLUnicodeString: 8-bit length, option flags, characters (at most 255 units).
void putShortString(QByteArray& out, const QString& text);
// XLUnicodeString: 16-bit length, option flags, characters.
void putLongString(QByteArray& out, const QString& text);

// The SST record with its CONTINUE records, followed by EXTSST, at the end of out. A string that
// crosses a record boundary is split between whole characters (never inside a surrogate pair)
// and the continuing record starts with the option flags byte again.
void putSharedStrings(QByteArray& out, const QStringList& strings, quint32 references);

} // namespace torvik::xls
