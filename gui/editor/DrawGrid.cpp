// Layout, painting and navigation of the owner-drawn grid.
#include "DrawGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace torvik {

namespace {
// Lays out and paints a grid whose cell contents come from the painter_ and overlay_ callbacks,
// and turns mouse and keyboard input into a current cell plus clicked and dragStarted signals. The
// set sizes live in the base vectors; relayout() derives from them the actual sizes that painting
// and hit testing share. Row 0 and column 0 are headers, which setCurrentCell() keeps from being
// chosen. Cells are separated by lines kLine wide, and position arithmetic has to count them.
constexpr int kLine = 1;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
const QColor kLineColour(128, 128, 128);
} // namespace

// At least two columns and rows are made, a header and one cell, so that the range from 1 to count
// - 1 used for clamping is not empty.
DrawGrid::DrawGrid(int colCount, int rowCount, QWidget* parent)
    : QWidget(parent), baseWidths_(std::max(colCount, 2), kDefaultColWidth),
      baseHeights_(std::max(rowCount, 2), kDefaultRowHeight), colWidths_(baseWidths_),
      rowHeights_(baseHeights_) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves out erasing the background, which works because paintGrid() first fills the
    // whole area to be repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Changes the set width, not the actual one, which relayout() works out. An unknown column is
// ignored and a negative width becomes 0.
void DrawGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount()) return;
    baseWidths_[col] = std::max(width, 0);
    relayout();
}

void DrawGrid::setRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount()) return;
    baseHeights_[row] = std::max(height, 0);
    relayout();
}

void DrawGrid::setStretch(bool on) {
    stretch_ = on;
    relayout();
}

namespace {
// The set sizes, with the room beyond them shared as evenly as whole pixels allow by the entries after
// the first (the header stays as set).
std::vector<int> shared(const std::vector<int>& base, int room) {
    std::vector<int> out = base;
    const int n = int(base.size()) - 1;
    // With just a header there is nothing to share among and the division below would be by zero;
    // without spare room the set sizes stand.
    if (n <= 0 || room <= 0) return out;
    // The remainder goes out one pixel at a time from the front: sizes 40, 64, 64, 64 with 11 to
    // share become 40, 68, 68, 67.
    for (int i = 1; i <= n; ++i) out[size_t(i)] += room / n + (i <= room % n ? 1 : 0);
    return out;
}

// Lines lie between entries, so there is one fewer than entries: 40, 64, 64 gives 41 + 65 + 65 - 1
// = 170.
int total(const std::vector<int>& sizes) {
    int sum = 0;
    for (int v : sizes) sum += v + kLine;
    return sum - kLine;
}
} // namespace

void DrawGrid::relayout() {
    // The spare room is measured from the set sizes, not the current ones, so repeated resizing
    // does not add up and shrinking takes the extra back.
    colWidths_ = stretch_ ? shared(baseWidths_, width() - total(baseWidths_)) : baseWidths_;
    rowHeights_ = stretch_ ? shared(baseHeights_, height() - total(baseHeights_)) : baseHeights_;
    updateGeometry();
    update();
}

QSize DrawGrid::sizeHint() const {
    return QSize(total(baseWidths_), total(baseHeights_));
}

QSize DrawGrid::minimumSizeHint() const {
    // A stretched grid asks for its set sizes as a minimum, since shared() can add pixels but not
    // take them away.
    return stretch_ ? sizeHint() : QSize(0, 0);
}

void DrawGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without stretching the cell sizes do not depend on the size of the widget.
    if (stretch_) relayout();
}

// Moves the current cell without emitting clicked(), so code can position it without setting off
// the handlers; the mouse and key handlers emit the signal themselves.
void DrawGrid::setCurrentCell(int col, int row) {
    col = std::clamp(col, 1, colCount() - 1);
    row = std::clamp(row, 1, rowCount() - 1);
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    update();
}

// Also accepts colCount(), which gives the position after the last column and its line;
// paintGrid() uses that for the right edge.
int DrawGrid::colLeft(int col) const {
    int x = 0;
    for (int i = 0; i < col; ++i) x += colWidths_[i] + kLine;
    return x;
}

int DrawGrid::rowTop(int row) const {
    int y = 0;
    for (int i = 0; i < row; ++i) y += rowHeights_[i] + kLine;
    return y;
}

QRect DrawGrid::cellRect(int col, int row) const {
    return QRect(colLeft(col), rowTop(row), colWidths_[col], rowHeights_[row]);
}

// Finds the cell under a point. With widths 40 and 64, x = 40 lies on the line and hits nothing,
// while x = 41 is column 1. On false the outputs are left unchanged.
bool DrawGrid::cellAt(const QPoint& p, int* col, int* row) const {
    int c = -1, r = -1;
    // The step adds the width of column i before i is raised; the other order would add the next
    // column's width and read past the end.
    for (int i = 0, x = 0; i < colCount(); x += colWidths_[i] + kLine, ++i)
        if (p.x() >= x && p.x() < x + colWidths_[i]) c = i;
    for (int i = 0, y = 0; i < rowCount(); y += rowHeights_[i] + kLine, ++i)
        if (p.y() >= y && p.y() < y + rowHeights_[i]) r = i;
    if (c < 0 || r < 0) return false;
    *col = c;
    *row = r;
    return true;
}

void DrawGrid::paintGrid(QPainter& p, const QRect& clip) {
    // Beyond the last cell the grid shows its plain background, between cells its lines.
    p.fillRect(clip, Qt::white);
    const int right = colLeft(colCount()) - kLine;
    const int bottom = rowTop(rowCount()) - kLine;
    // The lines are not drawn one by one: the grid area is filled with their colour, which stays
    // visible in the gaps between cells.
    p.fillRect(QRect(0, 0, right, bottom).intersected(clip), kLineColour);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < colCount(); ++c) {
            const QRect cell = cellRect(c, r);
            if (!cell.intersects(clip)) continue;
            // Clip, pen and font set for one cell are undone before the next. The overlay runs
            // second, so it lies on top of the cell's content.
            p.save();
            p.setClipRect(cell);
            if (painter_) painter_(p, c, r, cell);
            if (overlay_) overlay_(p, c, r, cell);
            p.restore();
        }
    // The style's focus rectangle shows only after keyboard navigation; the cell F1, Del, F3, F7 and F8
    // act on must show after a click as well.
    if (hasFocus()) {
        const QRect cell = cellRect(col_, row_);
        QPen pen(currentFrameColour(), kCurrentFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen of width w centred on this rectangle covers exactly the cell's outer w pixels.
        const int inset = kCurrentFrameWidth / 2;
        p.drawRect(QRectF(cell).adjusted(inset, inset, -inset, -inset));
        p.restore();
    }
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    if (!doubleBuffered_) {
        QPainter p(this);
        paintGrid(p, event->rect());
        return;
    }
    // The whole frame is drawn off screen and copied in one go, so a repaint never flickers cell by cell.
    const qreal dpr = devicePixelRatioF();
    // The buffer is measured in device pixels: 300 by 200 at a ratio of 1.5 needs 450 by 300. It
    // is made anew when that size changes.
    if (buffer_.size() != size() * dpr) {
        buffer_ = QPixmap(size() * dpr);
        buffer_.setDevicePixelRatio(dpr);
    }
    {
        QPainter b(&buffer_);
        // A painter on a pixmap does not take over the widget's font, so text would otherwise
        // differ from the unbuffered path.
        b.setFont(font());
        paintGrid(b, event->rect());
    }
    QPainter p(this);
    // The target is in widget coordinates, the source in buffer pixels: a repaint starting at x =
    // 10 with a ratio of 2 reads from 20.
    p.drawPixmap(event->rect(), buffer_,
                 QRectF(QPointF(event->rect().topLeft()) * dpr, QSizeF(event->rect().size()) * dpr));
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    int c = 0, r = 0;
    // Header cells are never chosen, as in a grid with fixed first row and column.
    pressCol_ = -1;
    if (!cellAt(event->position().toPoint(), &c, &r) || c < 1 || r < 1) return;
    setCurrentCell(c, r);
    pressPos_ = event->position().toPoint();
    pressCol_ = c;
    pressRow_ = r;
    // Emitted last, so a handler already sees the new current cell and the recorded press.
    Q_EMIT clicked();
}

void DrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (pressCol_ < 0 || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    // Small movements during a click do not count as a drag; the press stays pending until the
    // system's drag distance is reached.
    if ((event->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    const int c = pressCol_, r = pressRow_;
    // Cleared before the signal, so one press starts at most one drag, even if the handler runs a
    // drag that takes the release event.
    pressCol_ = -1;
    Q_EMIT dragStarted(c, r);
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressCol_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void DrawGrid::keyPressEvent(QKeyEvent* event) {
    int c = col_, r = row_;
    switch (event->key()) {
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_Home:
        c = 1;
        break;
    case Qt::Key_End:
        c = colCount() - 1;
        break;
    default:
        // Other keys go to the base class, which lets them travel on to the parent.
        return QWidget::keyPressEvent(event);
    }
    // Clamped before the comparison, so a key pressed at the edge returns without clicked(): with
    // 6 columns End goes to 5, and Right does nothing there.
    c = std::clamp(c, 1, colCount() - 1);
    r = std::clamp(r, 1, rowCount() - 1);
    if (c == col_ && r == row_) return;
    setCurrentCell(c, r);
    Q_EMIT clicked();
}

void DrawGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame around the current cell is drawn only with focus, so gaining or losing focus needs
    // a repaint.
    update();
}

void DrawGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace torvik

#include "moc_DrawGrid.cpp"
