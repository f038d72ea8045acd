// The import preview window: the sheets' first rows with a field per column, the trial run's verdicts
// per row, and the confirmation that writes.
#include "ImportWindow.h"

#include "AppContext.h"
#include "WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvik {

namespace {

// Lets the user map spreadsheet columns to fields and shows at once what an import would do.
// sheets_, kinds_ and pages_ run in parallel, one entry per sheet, and sheetTaken() decides which
// sheets count. Each setter changes that state, brings the controls in step and calls recompute(),
// which runs the import without writing and fills the verdicts, the class names and the summary.
// confirm() runs the same sheets and options once more with writing on. While filling_ is set, the
// controls' signals are ignored, so filling them from code does not start another round.
constexpr int kPreviewRows = 12;
const QString kLeaveOut = QStringLiteral("— aktarılmasın —");

QColor outcomeColour(RowOutcome o) {
    switch (o) {
    case RowOutcome::Added:
        return QColor(0x00, 0x70, 0x20);
    case RowOutcome::Updated:
        return QColor(0x00, 0x45, 0xA0);
    case RowOutcome::Exists:
        return QColor(0x60, 0x60, 0x60);
    case RowOutcome::Refused:
        // Leaves the switch for the red below, which also gives a value outside the enum a colour.
        break;
    }
    return QColor(0xB0, 0x00, 0x00);
}

std::optional<ImportKind> guessKind(const SheetTable& t) {
    ImportKind k;
    // The sheet's name is tried first, and the header row only when the name tells nothing.
    // value(0) yields an empty row for a sheet without rows, where indexing would fail.
    if (importKindFromSheetName(t.name, k) || guessKindFromHeader(t.rows.value(0), k)) return k;
    return std::nullopt;
}

} // namespace

ImportWindow::ImportWindow(AppContext& ctx, const SpreadsheetResult& file, const QString& fileName,
                           std::optional<ImportKind> kind, QWidget* parent)
    : QDialog(parent), ctx_(ctx), fixedKind_(kind) {
    setModal(true);
    setWindowTitle(kind ? QStringLiteral("İçe Aktar: %1").arg(importKindName(*kind))
                        : QStringLiteral("Okulu İçe Aktar"));
    resize(980, 680);
    for (const SheetTable& t : file.sheets) {
        // With a kind given, every sheet gets it. Otherwise a sheet that cannot be recognised is
        // set up as Courses to have a valid mapping, while its entry in kinds_ stays empty and
        // keeps it out of the import until the user picks a kind.
        const std::optional<ImportKind> k = kind ? kind : guessKind(t);
        sheets_ << ImportSheet::guessed(k.value_or(ImportKind::Courses), t);
        kinds_ << k;
    }

    auto* layout = new QVBoxLayout(this);
    QString about = QStringLiteral("Dosya: %1 (%2").arg(fileName, file.format);
    if (file.format == QLatin1String("CSV"))
        about += QStringLiteral(", %1, ayırıcı %2")
                     .arg(file.encoding, file.delimiter == QLatin1Char('\t') ? QStringLiteral("sekme")
                                                                             : QString(file.delimiter));
    about += QLatin1Char(')');
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(about, this), 1);
    if (kind && sheets_.size() > 1) {
        top->addWidget(new QLabel(QStringLiteral("Sayfa:"), this));
        sheetChooser_ = new QComboBox(this);
        for (const ImportSheet& s : sheets_) sheetChooser_->addItem(s.table.name);
        // Connected after the names are added: the first item added becomes the current one, and
        // the signal for that would call chooseSheet before the pages exist.
        connect(sheetChooser_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseSheet(i); });
        top->addWidget(sheetChooser_);
    }
    layout->addLayout(top);
    // Said before anything is written: the file's records go beside what the school holds.
    notice_ = new QLabel(existingDataNotice(schoolContents(ctx_.factory())), this);
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #A05000; font-weight: bold;"));
    notice_->setVisible(!notice_->text().isEmpty());
    layout->addWidget(notice_);
    layout->addWidget(
        new QLabel(QStringLiteral("Her sütunun hangi bilgi olduğunu üstteki listelerden seçin. "
                                  "Önizleme veritabanına bir şey yazmaz; kayıtlar \"İçe Aktar\" "
                                  "ile tek seferde eklenir."),
                   this));
    update_ = new QCheckBox(
        QStringLiteral("Var olan kayıtları dosyadakine göre güncelle (hiçbir kayıt silinmez)"), this);
    update_->setObjectName(QStringLiteral("UpdateBox"));
    connect(update_, &QCheckBox::toggled, this, [this](bool on) { setUpdate(on); });
    layout->addWidget(update_);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 3);
    // Sized once, before any page is built, because the pages' handlers find their page again by
    // its index.
    pages_.resize(sheets_.size());
    // The verdict list, the class name table and the summary do not exist yet, so nothing in
    // buildPage may reach recompute(). The filling_ guard in the handlers ensures that.
    for (int i = 0; i < sheets_.size(); ++i) buildPage(i);

    verdicts_ = new QTreeWidget(this);
    verdicts_->setRootIsDecorated(false);
    verdicts_->setUniformRowHeights(true);
    verdicts_->setHeaderLabels({QStringLiteral("Sayfa"), QStringLiteral("Satır"), QStringLiteral("Sonuç"),
                                QStringLiteral("Kayıt"), QStringLiteral("Açıklama")});
    // With a given kind only one sheet is imported at a time, so naming it in every row would add
    // nothing.
    verdicts_->setColumnHidden(0, bool(kind));
    verdicts_->setColumnWidth(0, 110);
    verdicts_->setColumnWidth(1, 50);
    verdicts_->setColumnWidth(2, 115);
    verdicts_->setColumnWidth(3, 360);
    layout->addWidget(verdicts_, 3);
    classNameTable_ = new QTableWidget(0, 2, this);
    classNameTable_->setObjectName(QStringLiteral("ClassNameTable"));
    classNameTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Dosyadaki sınıf adı"), QStringLiteral("Kaydedilecek ad (en çok 6 karakter)")});
    classNameTable_->horizontalHeader()->setStretchLastSection(true);
    classNameTable_->setColumnWidth(0, 260);
    classNameTable_->setMaximumHeight(130);
    classNameTable_->setToolTip(QStringLiteral("6 karakterden uzun sınıf adları kısaltılır; önerilen adı "
                                               "değiştirebilirsiniz. Atamalar uzun adı da tanır."));
    connect(classNameTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // fillClassNames also sets these texts and so raises this signal; without the guard each
        // refill would start another trial run. Only column 1 holds a name the user may change.
        if (filling_ || item->column() != 1) return;
        const QTableWidgetItem* original = classNameTable_->item(item->row(), 0);
        // The name from the file is the key, so the choice still holds when a later trial run puts
        // the class in another row.
        if (original) setClassName(original->text(), item->text());
    });
    layout->addWidget(classNameTable_, 1);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(QStringLiteral("İçe Aktar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    importButton_->setDefault(true);
    connect(importButton_, &QPushButton::clicked, this, &ImportWindow::confirm);
    disableWritingWhenReadOnly(this, ctx_, {importButton_});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Hides the other sheets' tabs and refills the pages, whose controls are enabled only for the
    // chosen sheet.
    if (kind) chooseSheet(0);
    recompute();
}

ImportWindow::~ImportWindow() = default;

bool ImportWindow::sheetTaken(int i) const {
    // With a given kind exactly one sheet counts, the chosen one; otherwise every sheet that has a
    // kind does.
    if (fixedKind_) return i == chosenSheet_;
    return kinds_[i].has_value();
}

QComboBox* ImportWindow::fieldChooser(int sheet, int column) const {
    // The sheet must be a valid index; only the column is checked, and one out of range gives
    // null.
    const Page& p = pages_[sheet];
    return column >= 0 && column < p.fields.size() ? p.fields[column] : nullptr;
}

void ImportWindow::buildPage(int i) {
    Page& p = pages_[i];
    p.widget = new QWidget(tabs_);
    auto* v = new QVBoxLayout(p.widget);
    auto* row = new QHBoxLayout;
    if (!fixedKind_) {
        row->addWidget(new QLabel(QStringLiteral("Bu sayfadaki liste:"), p.widget));
        p.kind = new QComboBox(p.widget);
        for (ImportKind k : kImportKinds) p.kind->addItem(importKindName(k), int(k));
        // -1 cannot be a kind here, so it marks "leave out". The handler below turns it back into
        // an empty kind, and fillPage looks it up the same way.
        p.kind->addItem(kLeaveOut, -1);
        connect(p.kind, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (filling_) return;
            const int k = pages_[i].kind->itemData(index).toInt();
            setSheetKind(i, k < 0 ? std::nullopt : std::optional<ImportKind>(ImportKind(k)));
        });
        row->addWidget(p.kind);
    }
    p.header = new QCheckBox(QStringLiteral("İlk satır sütun başlıkları"), p.widget);
    connect(p.header, &QCheckBox::toggled, this, [this, i](bool on) {
        if (!filling_) setHasHeader(i, on);
    });
    row->addWidget(p.header);
    row->addStretch(1);
    v->addLayout(row);
    p.table = new QTableWidget(p.widget);
    p.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.table->verticalHeader()->setDefaultSectionSize(24);
    v->addWidget(p.table);
    tabs_->addTab(p.widget, sheets_[i].table.name.isEmpty() ? QStringLiteral("Sayfa %1").arg(i + 1)
                                                            : sheets_[i].table.name);
    fillPage(i);
}

// The page's controls from the sheet's set-up: the kind, the header box, a field list per column in
// row 0 and the first rows below it.
void ImportWindow::fillPage(int i) {
    // Setting the controls below raises their signals, which would otherwise call the setters and
    // run the import for each one. The flag is cleared on the last line, so an early return in
    // between would leave the page deaf to the user.
    filling_ = true;
    Page& p = pages_[i];
    const ImportSheet& s = sheets_[i];
    if (p.kind) p.kind->setCurrentIndex(p.kind->findData(kinds_[i] ? int(*kinds_[i]) : -1));
    p.header->setChecked(s.hasHeader);
    const int columns = s.table.columnCount();
    const int first = s.hasHeader ? 1 : 0;
    // A header row is not counted as data. 30 rows with a header leave 29, of which 12 are shown;
    // 5 rows leave 4; an empty sheet marked as having a header would give -1 and is held at 0.
    const int shown = std::min<int>(kPreviewRows, std::max<int>(0, int(s.table.rows.size()) - first));
    p.table->clear();
    p.table->setColumnCount(columns);
    p.table->setRowCount(shown + 1);
    QStringList headers;
    // A column whose header cell is blank, or a sheet without headers, gets its number counted
    // from 1: index 2 becomes "Sütun 3".
    for (int c = 0; c < columns; ++c)
        headers << (s.hasHeader && !s.table.cell(0, c).isEmpty() ? s.table.cell(0, c)
                                                                 : QStringLiteral("Sütun %1").arg(c + 1));
    p.table->setHorizontalHeaderLabels(headers);
    QStringList rowLabels{QStringLiteral("Bilgi")};
    // These are the row numbers of the sheet itself: with a header the first row shown is labelled
    // 2, without one 1.
    for (int r = 0; r < shown; ++r) rowLabels << QString::number(first + r + 1);
    p.table->setVerticalHeaderLabels(rowLabels);
    // New lists are made below and take the place of the old ones in the table, so the old
    // pointers must not be kept.
    p.fields.clear();
    const bool active = sheetTaken(i);
    const QVector<ImportFieldSpec>& fields = importFields(s.kind);
    for (int c = 0; c < columns; ++c) {
        auto* combo = new QComboBox(p.table);
        combo->addItem(kLeaveOut, -1);
        for (int f = 0; f < fields.size(); ++f) combo->addItem(fields[f].shown(), f);
        // Looked up by the stored field number, not by position, because "leave out" comes first
        // and shifts the fields by one. A column without a mapping falls back to -1.
        combo->setCurrentIndex(combo->findData(s.columnField.value(c, -1)));
        combo->setEnabled(active);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, c, combo](int index) {
            if (!filling_) setColumnField(i, c, combo->itemData(index).toInt());
        });
        p.table->setCellWidget(0, c, combo);
        p.fields << combo;
        for (int r = 0; r < shown; ++r)
            p.table->setItem(r + 1, c, new QTableWidgetItem(s.table.cell(first + r, c)));
        p.table->setColumnWidth(c, 150);
    }
    // The kind list is not disabled here, so a sheet that was left out can still be taken in
    // again.
    p.table->setEnabled(active);
    p.header->setEnabled(active);
    filling_ = false;
}

void ImportWindow::reguess(int i) {
    ImportSheet& s = sheets_[i];
    // Guessing anew also decides whether there is a header row. The setting already in force is
    // kept, and if the guess differs, the mapping is made again to suit it.
    const bool header = s.hasHeader;
    s = ImportSheet::guessed(s.kind, s.table);
    if (s.hasHeader != header) {
        s.hasHeader = header;
        s.columnField = header ? guessMapping(s.kind, s.table.rows.value(0))
                               : positionalMapping(s.kind, s.table.columnCount());
        // Gives every column of the table an entry, with -1 for those the mapping did not reach;
        // setColumnField turns away a column that has none.
        s.columnField.resize(s.table.columnCount(), -1);
    }
}

void ImportWindow::chooseSheet(int i) {
    if (i < 0 || i >= sheets_.size()) return;
    chosenSheet_ = i;
    if (sheetChooser_ && sheetChooser_->currentIndex() != i) {
        // Without the blocker, setting the list would raise its signal and enter this method a
        // second time.
        const QSignalBlocker block(sheetChooser_);
        sheetChooser_->setCurrentIndex(i);
    }
    if (fixedKind_) {
        for (int t = 0; t < tabs_->count(); ++t) tabs_->setTabVisible(t, t == i);
        tabs_->setCurrentIndex(i);
    }
    // All pages are refilled, since the sheet chosen before must be disabled as well as the new
    // one enabled.
    for (int t = 0; t < pages_.size(); ++t) fillPage(t);
    recompute();
}

void ImportWindow::setSheetKind(int i, std::optional<ImportKind> kind) {
    if (fixedKind_ || i < 0 || i >= sheets_.size()) return;
    kinds_[i] = kind;
    // The mapping is guessed again only for a different kind. A sheet that is left out keeps its
    // kind in sheets_, so taking it back with the same kind also brings back the columns the user
    // had set.
    if (kind && sheets_[i].kind != *kind) {
        sheets_[i].kind = *kind;
        reguess(i);
    }
    fillPage(i);
    recompute();
}

void ImportWindow::setHasHeader(int i, bool header) {
    if (i < 0 || i >= sheets_.size()) return;
    ImportSheet& s = sheets_[i];
    s.hasHeader = header;
    // The old mapping is replaced, including choices made by hand: with a header it is guessed
    // from the titles, without one it goes by the columns' positions.
    s.columnField = header ? guessMapping(s.kind, s.table.rows.value(0))
                           : positionalMapping(s.kind, s.table.columnCount());
    s.columnField.resize(s.table.columnCount(), -1);
    fillPage(i);
    recompute();
}

void ImportWindow::setColumnField(int sheet, int column, int field) {
    if (sheet < 0 || sheet >= sheets_.size()) return;
    ImportSheet& s = sheets_[sheet];
    if (column < 0 || column >= s.columnField.size()) return;
    // A field belongs to one column: choosing it here takes it from the other.
    if (field >= 0)
        for (int& f : s.columnField)
            if (f == field) f = -1;
    // If field 2 was on column 0 and is now chosen for column 3, column 0 drops to -1 and column 3
    // gets 2. A choice of -1 skips that search, because any number of columns may be left out.
    s.columnField[column] = field;
    // The lists are only brought in step: the one whose change brought us here must not be deleted.
    filling_ = true;
    const Page& p = pages_[sheet];
    // Setting a list raises its signal, but the handler sees filling_ and returns; otherwise each
    // list would call this method again.
    for (int c = 0; c < p.fields.size(); ++c)
        p.fields[c]->setCurrentIndex(p.fields[c]->findData(s.columnField.value(c, -1)));
    filling_ = false;
    recompute();
}

void ImportWindow::setUpdate(bool update) {
    if (update_->isChecked() != update) {
        // A call from code changes the box here, and its signal would come back to this method and
        // run the trial twice. When the user clicked, the box already has the value and this is
        // skipped.
        const QSignalBlocker block(update_);
        update_->setChecked(update);
    }
    recompute();
}

void ImportWindow::setClassName(const QString& original, const QString& shortName) {
    const QString chosen = shortName.trimmed();
    // Clearing the name withdraws the user's choice, so the next trial run gets no entry for this
    // class.
    if (chosen.isEmpty())
        classNames_.remove(original);
    else
        classNames_.insert(original, chosen);
    recompute();
}

ImportOptions ImportWindow::options(bool write) const {
    // The trial and the real import both take their options from here and differ only in the write
    // flag, so what is previewed is what is asked for on confirming.
    ImportOptions o;
    o.write = write;
    o.update = update_->isChecked();
    o.classNames = classNames_;
    return o;
}

// The long class names of the last trial run with the names they get, the second column to edit.
// Items are reused: this runs from the table's own change signal, whose item must outlive it.
void ImportWindow::fillClassNames() {
    filling_ = true;
    // Rows beyond the new count are dropped along with their items; the rest keep theirs and only
    // get new texts.
    classNameTable_->setRowCount(int(preview_.classNames.size()));
    for (int r = 0; r < preview_.classNames.size(); ++r) {
        const ClassNameChange& c = preview_.classNames[r];
        QTableWidgetItem* original = classNameTable_->item(r, 0);
        if (!original) {
            original = new QTableWidgetItem;
            // The name from the file is the key for setClassName, so the user must not be able to
            // edit it.
            original->setFlags(original->flags() & ~Qt::ItemIsEditable);
            classNameTable_->setItem(r, 0, original);
        }
        original->setText(c.original);
        QTableWidgetItem* used = classNameTable_->item(r, 1);
        if (!used) {
            used = new QTableWidgetItem;
            classNameTable_->setItem(r, 1, used);
        }
        used->setText(c.used);
        used->setToolTip(QStringLiteral("Önerilen: %1").arg(c.proposed));
    }
    classNameTable_->setVisible(!preview_.classNames.isEmpty());
    filling_ = false;
}

QVector<ImportSheet> ImportWindow::taken() const {
    // Keeps the order of sheets_. recompute() builds its index by the same test in the same order,
    // and the two must stay in step.
    QVector<ImportSheet> out;
    for (int i = 0; i < sheets_.size(); ++i)
        if (sheetTaken(i)) out << sheets_[i];
    return out;
}

void ImportWindow::recompute() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The verdicts count only the sheets handed over, so this leads back to sheets_. With sheets 0
    // and 2 taken it holds 0 and 2, and a verdict for sheet 1 belongs to sheets_[2].
    QVector<int> index;
    for (int i = 0; i < sheets_.size(); ++i)
        if (sheetTaken(i)) index << i;
    preview_ = runImport(ctx_.factory(), taken(), options(false));
    QGuiApplication::restoreOverrideCursor();
    // Reads preview_, so it must follow the trial run.
    fillClassNames();

    // Repainting is held back while the list is emptied and filled, and the items are added in one
    // go, which matters for a file with many rows.
    verdicts_->setUpdatesEnabled(false);
    verdicts_->clear();
    QList<QTreeWidgetItem*> items;
    for (const RowVerdict& v : preview_.rows) {
        const ImportSheet& s = sheets_[index.value(v.sheet)];
        auto* item = new QTreeWidgetItem(QStringList{s.table.name, QString::number(v.row),
                                                     outcomeText(v.outcome, false), v.record, v.reason});
        item->setForeground(2, outcomeColour(v.outcome));
        item->setToolTip(4, v.reason);
        items << item;
    }
    verdicts_->addTopLevelItems(items);
    verdicts_->setUpdatesEnabled(true);

    QString text = QStringLiteral("Eklenecek: %1   Güncellenecek: %2   Zaten var: %3   Reddedilen: %4")
                       .arg(preview_.added)
                       .arg(preview_.updated)
                       .arg(preview_.existing)
                       .arg(preview_.refused);
    if (preview_.unplaced > 0)
        text += QStringLiteral("\nGüncellemeler yerleşmiş %1 dersi yerinden alacak.").arg(preview_.unplaced);
    if (preview_.differing > 0)
        text +=
            QStringLiteral("\n%1 kayıt dosyada farklı; değiştirmek için \"Var olan kayıtları ... güncelle\" "
                           "seçin.")
                .arg(preview_.differing);
    if (preview_.variantsAdded > 0)
        text += QStringLiteral("\n%1 ders türü atamaların saatleriyle eklenecek (varsayılan dağılımla).")
                    .arg(preview_.variantsAdded);
    for (const QString& u : preview_.unusedColumns) text += QStringLiteral("\n") + u;
    for (const QString& e : preview_.sheetErrors) text += QStringLiteral("\n") + e;
    if (!preview_.error.isEmpty()) text += QStringLiteral("\n") + preview_.error;
    summary_->setText(text);
    // Refused rows do not hold back the others: one row to add or update is enough. An error of
    // the whole run stops the import whatever the counts are.
    importButton_->setEnabled(preview_.added + preview_.updated > 0 && preview_.error.isEmpty());
}

void ImportWindow::confirm() {
    // Runs on the sheets and options as they stand now and checks the rows again, so the counts
    // reported below are those of this run, not of the preview.
    const ImportSummary done = runImport(ctx_.factory(), taken(), options(true));
    if (!done.error.isEmpty()) {
        ctx_.prompts().error(this,
                             QStringLiteral("İçe aktarılamadı; hiçbir kayıt yazılmadı.\n") + done.error);
        // The preview is worked out again, so that the window shows the present state before
        // another attempt.
        recompute();
        return;
    }
    // No error, yet nothing written: there was no record to add or update. The window stays open
    // so the settings can be changed.
    if (!done.written) {
        ctx_.prompts().information(this, QStringLiteral("Eklenecek ya da güncellenecek kayıt yok."));
        recompute();
        return;
    }
    // Parts with a count of 0 are left out. 5 added, 0 updated, 2 existing and 0 refused give "5
    // kayıt eklendi. 2 kayıt zaten vardı."
    ctx_.prompts().information(
        this,
        QStringLiteral("%1 kayıt eklendi.%2%3%4")
            .arg(done.added)
            .arg(done.updated ? QStringLiteral(" %1 kayıt güncellendi.").arg(done.updated) : QString())
            .arg(done.existing ? QStringLiteral(" %1 kayıt zaten vardı.").arg(done.existing) : QString())
            .arg(done.refused ? QStringLiteral(" %1 satır reddedildi.").arg(done.refused) : QString()));
    accept();
}

} // namespace torvik

#include "moc_ImportWindow.cpp"
