// A small reader for the rich text (RTF) that ordinary editors such as WordPad and LibreOffice write,
// so the help files can be shown without a foreign library or a codec for the Turkish code page.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

class QTextDocument;

namespace torvik {

// The character of one byte of Windows code page 1254 (Turkish); bytes below 0x80 are ASCII.
// Bytes the code page leaves undefined give U+FFFD.
QChar cp1254ToUnicode(unsigned char byte);

// The character of one byte of Windows code page 1252 (Western), which differs from 1254 in eight places.
QChar cp1252ToUnicode(unsigned char byte);

// Replaces the document's content with the rich text, formatting applied: fonts, sizes, bold, italic,
// underline, colours, paragraphs with their alignment and indents. Returns false with a Turkish message
// when the data is not rich text; the document is then left as it was.
bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error = nullptr);

} // namespace torvik
