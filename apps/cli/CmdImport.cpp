// torvik-cli import: a list (or a whole school) from a CSV, .xlsx or .xls file through the same checks
// the entry windows make, every row's verdict printed, everything accepted written in one transaction.
// The column mapping is printed first; --map sets what the preview window lets a person choose, and
// --update changes the records that are there already.
#include "CliCommands.h"

#include "ImportPlan.h"
#include "ImportValues.h"
#include "SchoolDatabase.h"
#include "SchoolTables.h"
#include "Settings.h"

#include <QDir>
#include <QRegularExpression>

namespace torvik::cli {

namespace {

// Turns a spreadsheet into ImportSheet values, settles what each column means, and hands them to
// the import routine, whose verdicts it prints. The state the steps share is columnField: its
// index is the column, its value the field taken from there, or -1 for none. The header decision
// must come before the --map options, because it rebuilds columnField and decides whether a column
// may be named by its header. The database is opened only after the mapping is settled and
// printed.
void printUsage() {
    printError(QStringLiteral(
        "Kullanım: torvik-cli import teachers|courses|classes|assignments|closed-hours|school DOSYA "
        "[--sheet N] [--header evet|hayır] [--map [LİSTE:]ALAN=SÜTUN]... [--update] [--dry-run] [--database "
        "YOL]\n"
        "ALAN bir sütun başlığı ya da alan adıdır (\"Haftalık Saat\", \"Soyadı\" ...); SÜTUN harfi (C), "
        "sırası "
        "(3) ya da başlığıdır; boş SÜTUN alanı hiçbir sütundan almaz. --header ilk satırın başlık olup "
        "olmadığını söyler (verilmezse tahmin edilir; başlığıyla anılan bir sütun ilk satırı başlık "
        "yapar)."));
}

// The words of the command line, used in both directions: kindOf reads them and kindWord prints
// them. "school" is absent because runImport handles it before asking kindOf.
const struct {
    const char* word;
    ImportKind kind;
} kKindWords[] = {{"teachers", ImportKind::Teachers},
                  {"courses", ImportKind::Courses},
                  {"classes", ImportKind::Classes},
                  {"assignments", ImportKind::Assignments},
                  {"closed-hours", ImportKind::ClosedHours}};

// Tries the fixed words first, by exact comparison, then whatever importKindFromSheetName accepts,
// so a --map prefix may also be a sheet's name for the list.
bool kindOf(const QString& word, ImportKind& kind) {
    for (const auto& t : kKindWords)
        if (word == QLatin1String(t.word)) {
            kind = t.kind;
            return true;
        }
    return importKindFromSheetName(word, kind);
}

// The reverse lookup, used to suggest prefixes in the message about an ambiguous --map; empty for
// a kind without a word.
QString kindWord(ImportKind kind) {
    for (const auto& t : kKindWords)
        if (t.kind == kind) return QLatin1String(t.word);
    return {};
}

// Collects each value of an option that may be repeated: "--map A=1 --map B=2" gives both. The
// inner increment steps over the value, so a value is not itself read as an option name. An option
// standing last, with nothing after it, adds nothing.
QStringList optionValues(const Args& args, const QString& name) {
    QStringList out;
    for (int i = 0; i + 1 < args.values.size(); ++i)
        if (args.values[i] == name) out << args.values[++i];
    return out;
}

// The column of the first row whose text is this header; -1 when none.
int headerColumn(const ImportSheet& s, const QString& text) {
    // Both sides are folded before comparing. Empty text is turned away first, or it would match a
    // blank header cell; of two equal headers the leftmost wins.
    const QString f = foldHeader(text);
    if (f.isEmpty()) return -1;
    for (int c = 0; c < s.table.columnCount(); ++c)
        if (foldHeader(s.table.cell(0, c)) == f) return c;
    return -1;
}

// Whether the first row is a header, and the guess of the columns that follows from it.
void setHeader(ImportSheet& s, bool header) {
    s.hasHeader = header;
    // The old mapping is replaced as a whole, so calling this after applyMap would lose the user's
    // choices. value(0) yields an empty row when the sheet has none.
    s.columnField = header ? guessMapping(s.kind, s.table.rows.value(0))
                           : positionalMapping(s.kind, s.table.columnCount());
    // Keeps one entry for each column of the table; the entries added here start as unassigned.
    s.columnField.resize(s.table.columnCount(), -1);
}

// The column a --map names: a header of the sheet, a column letter or a column number from 1.
int columnOf(const ImportSheet& s, const QString& text) {
    // The order matters: a header wins over a letter or number, so with a column headed "C" the
    // text C means that column, wherever it stands. Numbers count from 1, so "3" gives index 2,
    // and 0 gives -1. The upper bound is left to applyMap, which knows the sheet's width.
    const QString t = text.trimmed();
    if (s.hasHeader)
        if (const int c = headerColumn(s, t); c >= 0) return c;
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (letters.match(t).hasMatch()) return columnFromLetters(t);
    bool numeric = false;
    const int n = t.toInt(&numeric);
    return numeric && n >= 1 ? n - 1 : -1;
}

// Applies one --map to the sheets it can mean; false with a message printed when it cannot be used.
bool applyMap(const QString& spec, QVector<ImportSheet>& sheets, bool school) {
    const qsizetype eq = spec.indexOf(QLatin1Char('='));
    // Refuses both a missing "=" and one with no field before it. The split is at the first "=",
    // so a column header may contain further ones.
    if (eq <= 0) {
        printError(QStringLiteral("--map ALAN=SÜTUN biçiminde olmalı: %1").arg(spec));
        return false;
    }
    QString fieldText = spec.left(eq).trimmed();
    const QString columnText = spec.mid(eq + 1);
    std::optional<ImportKind> list;
    // An optional prefix limits the option to one list: "teachers:Soyadı=C" leaves Teachers as the
    // list, "Soyadı" as the field and "C" as the column.
    if (const qsizetype colon = fieldText.indexOf(QLatin1Char(':')); colon > 0) {
        ImportKind k;
        if (!kindOf(fieldText.left(colon).trimmed(), k)) {
            printError(QStringLiteral("--map: liste bilinmiyor: %1").arg(fieldText.left(colon)));
            return false;
        }
        list = k;
        fieldText = fieldText.mid(colon + 1).trimmed();
    }
    // A sheet is a target when its kind has the field and the prefix, if given, names that kind.
    QVector<int> targets;
    for (int i = 0; i < sheets.size(); ++i)
        if ((!list || sheets[i].kind == *list) && fieldByHeader(sheets[i].kind, fieldText) >= 0) targets << i;
    if (targets.isEmpty()) {
        // The message lists the captions that would have been accepted, each once even when
        // several sheets share it.
        QStringList known;
        for (const ImportSheet& s : sheets)
            if (!list || s.kind == *list)
                for (const ImportFieldSpec& f : importFields(s.kind))
                    if (!known.contains(f.caption)) known << f.caption;
        printError(QStringLiteral("--map: alan bilinmiyor: %1 (alanlar: %2)")
                       .arg(fieldText, known.join(QStringLiteral(", "))));
        return false;
    }
    // Without a prefix, a field found on several sheets is refused rather than applied to each.
    // With a prefix, all sheets of that kind get the mapping.
    if (school && targets.size() > 1 && !list) {
        QStringList kinds;
        for (int i : targets) kinds << kindWord(sheets[i].kind) + QLatin1Char(':') + fieldText;
        printError(QStringLiteral("--map: %1 birden çok sayfada var; hangisi olduğunu söyleyin (%2).")
                       .arg(fieldText, kinds.join(QStringLiteral(", "))));
        return false;
    }
    for (int i : targets) {
        ImportSheet& s = sheets[i];
        const int field = fieldByHeader(s.kind, fieldText);
        int column = -1;
        // Empty column text leaves column at -1, so the field is only cleared below and taken from
        // nowhere.
        if (!columnText.trimmed().isEmpty()) {
            column = columnOf(s, columnText);
            // The width counts as at least 1, so the first column can be named even on a sheet
            // without columns; the resize below then makes room for it.
            if (column < 0 || column >= std::max(s.table.columnCount(), 1)) {
                printError(QStringLiteral("--map: %1 sayfasında sütun bulunamadı: %2")
                               .arg(s.table.name, columnText));
                return false;
            }
        }
        // A field comes from one column at most, so its earlier place is cleared first. If field 2
        // was guessed at column 0 and is mapped to column 3, entry 0 becomes -1 and entry 3
        // becomes 2. Whatever field column 3 held is overwritten.
        for (int& f : s.columnField)
            if (f == field) f = -1;
        if (column >= 0) {
            if (s.columnField.size() <= column) s.columnField.resize(column + 1, -1);
            s.columnField[column] = field;
        }
    }
    return true;
}

} // namespace

int runImport(const Args& args) {
    const QStringList rest = args.positional({QStringLiteral("--sheet"), QStringLiteral("--database"),
                                              QStringLiteral("--map"), QStringLiteral("--header")});
    if (rest.size() != 2) {
        printUsage();
        return kExitError;
    }
    const bool school = rest[0] == QLatin1String("school");
    // Only a starting value; with "school" each sheet gets its own kind below.
    ImportKind kind = ImportKind::Courses;
    if (!school && !kindOf(rest[0], kind)) {
        printError(QStringLiteral("Bilinmeyen liste: %1").arg(rest[0]));
        printUsage();
        return kExitError;
    }
    const SpreadsheetResult read = readSpreadsheet(rest[1]);
    if (!read.ok()) {
        printError(read.error);
        return kExitError;
    }

    QVector<ImportSheet> sheets;
    if (school) {
        for (const SheetTable& table : read.sheets) {
            ImportKind k;
            // The sheet's name decides first; its header row is consulted only when the name says
            // nothing. A sheet neither can place is skipped with a message, not treated as an
            // error.
            if (!importKindFromSheetName(table.name, k) && !guessKindFromHeader(table.rows.value(0), k)) {
                printLine(QStringLiteral("%1 sayfası tanınmadı; atlandı.").arg(table.name));
                continue;
            }
            sheets << ImportSheet::guessed(k, table);
        }
    } else {
        bool numeric = true;
        // Sheets count from 1 here and from 0 in read.sheets. The option is read for a single list
        // only.
        const int sheet = args.option(QStringLiteral("--sheet"), QStringLiteral("1")).toInt(&numeric);
        if (!numeric || sheet < 1 || sheet > read.sheets.size()) {
            printError(QStringLiteral("Sayfa 1 ile %1 arasında olmalı.").arg(read.sheets.size()));
            return kExitError;
        }
        sheets << ImportSheet::guessed(kind, read.sheets[sheet - 1]);
    }
    const QStringList maps = optionValues(args, QStringLiteral("--map"));
    if (args.flag(QStringLiteral("--header"))) {
        bool header = false;
        // Empty text is refused separately, whatever parseYesNo makes of it.
        if (!parseYesNo(args.option(QStringLiteral("--header")), header) ||
            args.option(QStringLiteral("--header")).isEmpty()) {
            printError(QStringLiteral("--header evet ya da hayır olmalı."));
            return kExitError;
        }
        // An explicit answer replaces the guess on each sheet. After "hayır" a --map can no longer
        // name a column by its header.
        for (ImportSheet& s : sheets) setHeader(s, header);
    } else {
        // A column named by its header says the first row is one.
        for (ImportSheet& s : sheets)
            for (const QString& spec : maps)
                if (!s.hasHeader && headerColumn(s, spec.mid(spec.indexOf(QLatin1Char('=')) + 1)) >= 0)
                    setHeader(s, true);
    }
    // Applied in the order given, so a later --map wins over an earlier one for the same field or
    // column. The first unusable one ends the command before the database is opened.
    for (const QString& spec : maps)
        if (!applyMap(spec, sheets, school)) return kExitError;

    // What each column is taken as, as the preview window shows it.
    for (const ImportSheet& s : sheets) {
        printLine(QStringLiteral("%1 (%2) sütunları: %3")
                      .arg(s.table.name, importKindName(s.kind),
                           s.mappingLines().isEmpty() ? QStringLiteral("hiçbiri seçilmedi")
                                                      : s.mappingLines().join(QStringLiteral(", "))));
    }

    // A trial run skips the write check but still opens the database, since the rows are judged
    // against its contents.
    const bool dryRun = args.flag(QStringLiteral("--dry-run"));
    // An import changes the school's data: not while the program has the database open.
    if (!dryRun && !mayWriteDatabase(args, databaseArgument(args))) return kExitError;
    OpenedSchool opened;
    if (!openWithOperators(databaseArgument(args), opened)) return kExitError;
    SchoolTables& factory = *opened.factory;
    ImportOptions options;
    options.write = !dryRun;
    options.update = args.flag(QStringLiteral("--update"));
    // Said before anything is written, also on a trial run.
    const QString notice = existingDataNotice(schoolContents(factory));
    if (!notice.isEmpty()) printLine(QStringLiteral("Uyarı: ") + notice);
    // The qualifier selects the import routine of the outer namespace instead of this command of
    // the same name.
    const ImportSummary s = torvik::runImport(factory, sheets, options);
    for (const QString& e : s.sheetErrors) printError(e);
    for (const QString& u : s.unusedColumns) printLine(u);
    for (const ClassNameChange& c : s.classNames)
        printLine(QStringLiteral("Sınıf adı kısaltıldı: %1 → %2").arg(c.original, c.used));
    for (const RowVerdict& v : s.rows) {
        // The verdict's sheet number indexes the vector passed to the import, so that vector must
        // keep its order until here. The name is printed only when there are several sheets.
        const QString where =
            sheets.size() > 1 ? sheets[v.sheet].table.name + QStringLiteral(", ") : QString();
        printLine(QStringLiteral("%1satır %2: %3: %4%5")
                      .arg(where)
                      .arg(v.row)
                      .arg(outcomeText(v.outcome, s.written), v.record,
                           v.reason.isEmpty() ? QString() : QStringLiteral(" — ") + v.reason));
    }
    // The verdicts are already printed at this point, so the user sees them along with the reason
    // nothing was stored.
    if (!s.error.isEmpty()) {
        printError(QStringLiteral("Hiçbir kayıt yazılmadı.\n") + s.error);
        return kExitError;
    }
    // The wording follows s.written, not the option: "added" when rows were stored, "to be added"
    // otherwise.
    printLine(QStringLiteral("%1: %2, %3: %4, zaten var: %5, reddedilen: %6.")
                  .arg(s.written ? QStringLiteral("Eklenen") : QStringLiteral("Eklenecek"))
                  .arg(s.added)
                  .arg(s.written ? QStringLiteral("güncellenen") : QStringLiteral("güncellenecek"))
                  .arg(s.updated)
                  .arg(s.existing)
                  .arg(s.refused));
    if (s.unplaced > 0)
        printLine(QStringLiteral("Güncellemeler yerleşmiş %1 dersi yerinden %2.")
                      .arg(s.unplaced)
                      .arg(s.written ? QStringLiteral("aldı") : QStringLiteral("alacak")));
    if (s.differing > 0)
        printLine(QStringLiteral("%1 kayıt dosyada farklı; değiştirilmedi (güncellemek için --update).")
                      .arg(s.differing));
    if (dryRun) printLine(QStringLiteral("Deneme: veritabanına bir şey yazılmadı."));
    // A sheet that could not be taken at all counts as refused; with nothing taken it is an error.
    if (!s.sheetErrors.isEmpty()) return s.rows.isEmpty() ? kExitError : kExitIncomplete;
    // Rows that exist unchanged do not spoil the result: 10 added and 2 existing is a success,
    // while a single refused or differing row makes it incomplete.
    return s.refused > 0 || s.differing > 0 ? kExitIncomplete : kExitOk;
}

} // namespace torvik::cli
