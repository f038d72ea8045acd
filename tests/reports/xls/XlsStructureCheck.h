// A strict reader of our own for written workbooks: walks the compound file's sector chains and
// the BIFF8 record stream and checks the rules Excel relies on but lenient readers ignore.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace torvik::test {

struct CompoundInfo {
    QString error; // empty when the container is sound
    QByteArray stream;
    int sectorCount = 0;
    int fatSectors = 0;
    int difatSectors = 0;
};

// Reads the named stream, checking the header, the DIFAT, the FAT and that every sector belongs
// to exactly one chain or is free.
CompoundInfo readCompoundFile(const QByteArray& file, const QString& streamName);

struct InspectedCell {
    int xf = 0;
    int string = -1; // SST index, -1 for a blank cell
};

// How a sheet prints, from its SETUP and WSBOOL records and its Print_Titles name.
struct InspectedPageSetup {
    bool landscape = false;
    bool fitToPage = false;
    int fitWidth = 0, fitHeight = 0;
    int paperSize = 0;
    // Print titles, -1 where none: rows repeated at the top, columns repeated at the left.
    int firstRow = -1, lastRow = -1, firstCol = -1, lastCol = -1;
    QString header, footer;      // HEADER and FOOTER, empty when the records are empty
    std::vector<int> rowBreaks;  // HORIZONTALPAGEBREAKS: the first row of each new page
};

struct InspectedSheet {
    QString name;
    int mergedCellsRecords = 0;
    std::vector<std::array<int, 4>> merges; // first row, last row, first col, last col
    std::map<std::pair<int, int>, InspectedCell> cells;
    std::map<int, int> rowHeights; // ROW records: row to height in twips
    InspectedPageSetup page;
};

struct InspectedWorkbook {
    QString error; // empty when every check passed
    CompoundInfo container;
    QStringList strings;
    int fonts = 0;
    int xfs = 0;
    int sstContinues = 0;
    std::vector<InspectedSheet> sheets;
    // The first sheet's cells and merges, for the workbooks of one sheet.
    int mergedCellsRecords = 0;
    std::vector<std::array<int, 4>> merges;
    std::map<std::pair<int, int>, InspectedCell> cells;

    QString text(int row, int col, int sheet = 0) const;
};

InspectedWorkbook inspectWorkbook(const QByteArray& file);

} // namespace torvik::test
