// Compound file writer: FAT sectors first, then DIFAT sectors, one directory sector and the stream,
// so every chain is a run of consecutive sectors and the layout follows from the stream size alone.
#include "xls/CompoundFile.h"

#include "xls/LittleEndian.h"

namespace torvik {

namespace {

using namespace xls;

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kMaxRegSect = 0xFFFFFFFA;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr quint64 kSectorSize = 512;
constexpr quint64 kIdsPerSector = kSectorSize / 4;
constexpr quint64 kHeaderDifatEntries = 109;
constexpr quint64 kDifatEntriesPerSector = kIdsPerSector - 1; // the last id links to the next one

enum : quint8 { kTypeUnused = 0, kTypeStream = 2, kTypeRoot = 5 };

void putDirectoryEntry(QByteArray& out, const QString& name, quint8 type, quint32 child, quint32 start,
                       quint32 size) {
    const qsizetype begin = out.size();
    for (QChar ch : name) putU16(out, ch.unicode());
    putZeros(out, 64 - (out.size() - begin));
    putU16(out, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    putU8(out, type);
    putU8(out, type == kTypeUnused ? 0 : 1); // black: a one-node tree is trivially balanced
    putU32(out, kNoStream);                  // left sibling
    putU32(out, kNoStream);                  // right sibling
    putU32(out, child);
    putZeros(out, 16 + 4 + 8 + 8); // CLSID, state bits, creation and modification times
    putU32(out, start);
    putU32(out, size);
    putU32(out, 0); // high half of the size, zero in version 3
}

} // namespace

QByteArray buildCompoundFile(const QString& streamName, const QByteArray& stream) {
    if (stream.size() < kCompoundMinStreamSize || streamName.isEmpty() || streamName.size() > 31) return {};
    if (quint64(stream.size()) > 0xFFFFFFFFull) return {};

    const quint64 streamSectors = (quint64(stream.size()) + kSectorSize - 1) / kSectorSize;
    quint64 fatSectors = 1;
    quint64 difatSectors = 0;
    quint64 total = 0;
    for (;;) {
        difatSectors =
            fatSectors > kHeaderDifatEntries
                ? (fatSectors - kHeaderDifatEntries + kDifatEntriesPerSector - 1) / kDifatEntriesPerSector
                : 0;
        total = fatSectors + difatSectors + 1 + streamSectors;
        if (fatSectors * kIdsPerSector >= total) break;
        ++fatSectors;
    }
    if (total > kMaxRegSect) return {};

    const quint32 firstDifat = quint32(fatSectors);
    const quint32 dirSector = quint32(fatSectors + difatSectors);
    const quint32 firstStream = dirSector + 1;
    const quint32 lastStream = quint32(total - 1);

    QByteArray out;
    out.reserve(qsizetype((total + 1) * kSectorSize));

    // Header.
    static const char signature[8] = {char(0xD0), char(0xCF), char(0x11), char(0xE0),
                                      char(0xA1), char(0xB1), char(0x1A), char(0xE1)};
    out.append(signature, 8);
    putZeros(out, 16);   // header CLSID
    putU16(out, 0x3E);   // minor version
    putU16(out, 3);      // major version: 512-byte sectors
    putU16(out, 0xFFFE); // byte order mark
    putU16(out, 9);      // sector shift
    putU16(out, 6);      // mini sector shift
    putZeros(out, 6);
    putU32(out, 0); // directory sector count, always 0 in version 3
    putU32(out, quint32(fatSectors));
    putU32(out, dirSector);
    putU32(out, 0);    // transaction signature
    putU32(out, 4096); // mini stream cutoff
    putU32(out, kEndOfChain);
    putU32(out, 0);
    putU32(out, difatSectors ? firstDifat : kEndOfChain);
    putU32(out, quint32(difatSectors));
    for (quint64 i = 0; i < kHeaderDifatEntries; ++i) putU32(out, i < fatSectors ? quint32(i) : kFreeSect);

    // FAT: all chains are runs of consecutive sectors.
    for (quint64 i = 0; i < fatSectors * kIdsPerSector; ++i) {
        quint32 entry = kFreeSect;
        if (i < fatSectors)
            entry = kFatSect;
        else if (i < dirSector)
            entry = kDifSect;
        else if (i == dirSector || i == lastStream)
            entry = kEndOfChain;
        else if (i < total)
            entry = quint32(i + 1);
        putU32(out, entry);
    }

    // DIFAT sectors: the FAT sector ids that did not fit in the header, chained through the last id.
    for (quint64 d = 0; d < difatSectors; ++d) {
        for (quint64 j = 0; j < kDifatEntriesPerSector; ++j) {
            const quint64 fat = kHeaderDifatEntries + d * kDifatEntriesPerSector + j;
            putU32(out, fat < fatSectors ? quint32(fat) : kFreeSect);
        }
        putU32(out, d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kEndOfChain);
    }

    // Directory: Root Entry, the stream, two unused entries.
    putDirectoryEntry(out, QStringLiteral("Root Entry"), kTypeRoot, 1, kEndOfChain, 0);
    putDirectoryEntry(out, streamName, kTypeStream, kNoStream, firstStream, quint32(stream.size()));
    putDirectoryEntry(out, QString(), kTypeUnused, kNoStream, 0, 0);
    putDirectoryEntry(out, QString(), kTypeUnused, kNoStream, 0, 0);

    out.append(stream);
    putZeros(out, qsizetype(streamSectors * kSectorSize) - stream.size());
    return out;
}

} // namespace torvik
