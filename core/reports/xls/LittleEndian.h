// Little-endian appenders shared by the compound file and BIFF writers.
#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace torvik::xls {

inline void putU8(QByteArray& out, quint8 v) {
    out.append(char(v));
}

inline void putU16(QByteArray& out, quint16 v) {
    // Shifting the value instead of copying its memory gives the low byte first on any host:
    // 0x0809 is stored as 09 08.
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.append(b, 2);
}

inline void putU32(QByteArray& out, quint32 v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(b, 4);
}

// Overwrites four bytes already in out, so pos + 4 must not pass its size.
inline void setU32At(QByteArray& out, qsizetype pos, quint32 v) {
    out[pos] = char(v & 0xFF);
    out[pos + 1] = char((v >> 8) & 0xFF);
    out[pos + 2] = char((v >> 16) & 0xFF);
    out[pos + 3] = char(v >> 24);
}

inline void putZeros(QByteArray& out, qsizetype n) {
    out.append(n, '\0');
}

} // namespace torvik::xls
