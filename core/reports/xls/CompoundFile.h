// OLE2 compound file ([MS-CFB] version 3, 512-byte sectors) holding one stream, the container of
// an Excel 97 workbook.
#pragma once
#include <QByteArray>
#include <QString>

namespace torvik {

// Size from which a stream lives in ordinary sectors; shorter streams would need a mini stream,
// which this writer does not produce, so callers pad their stream to at least this size.
inline constexpr qsizetype kCompoundMinStreamSize = 4096;

// Builds a complete compound file with a Root Entry and one stream named streamName (at most 31
// UTF-16 units). Returns an empty array when the stream is shorter than kCompoundMinStreamSize,
// the name is empty or too long, or the stream is too large for 32-bit sector numbers.
QByteArray buildCompoundFile(const QString& streamName, const QByteArray& stream);

} // namespace torvik
