// An owner-drawn grid with one fixed header row and column, a current cell moved by mouse and arrow keys
// and framed while the grid has the focus, optional painting through an off-screen buffer, an overlay
// over the cells, and cells that may grow to fill the widget.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace torvik {

class DrawGrid : public QWidget {
    Q_OBJECT

public:
    // Paints one cell; the rectangle excludes the grid lines.
    using CellPainter = std::function<void(QPainter&, int col, int row, const QRect&)>;

    DrawGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    int colCount() const { return int(colWidths_.size()); }
    int rowCount() const { return int(rowHeights_.size()); }
    // The sizes a cell has now; with stretching, at least the set size.
    int colWidth(int col) const { return colWidths_[col]; }
    int rowHeight(int row) const { return rowHeights_[row]; }
    // The set sizes: the cells' sizes, or their least sizes while stretching.
    void setColWidth(int col, int width);
    void setRowHeight(int row, int height);
    int baseColWidth(int col) const { return baseWidths_[col]; }
    int baseRowHeight(int row) const { return baseHeights_[row]; }
    // The columns and rows after the header share the widget's room beyond the set sizes.
    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    // The whole grid at its set sizes.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The frame drawn around the current cell while the grid has the focus.
    static constexpr int kCurrentFrameWidth = 2;
    static QColor currentFrameColour() { return Qt::black; }

    // The current cell; never a header cell.
    int col() const { return col_; }
    int row() const { return row_; }
    void setCurrentCell(int col, int row);

    // The cell's rectangle in widget coordinates, grid lines excluded.
    QRect cellRect(int col, int row) const;
    // The cell under a point, false outside every cell.
    bool cellAt(const QPoint& p, int* col, int* row) const;

    void setCellPainter(CellPainter painter) { painter_ = std::move(painter); }
    // Paints over a cell after its painter, e.g. the tint of a drag; none by default.
    void setOverlayPainter(CellPainter painter) { overlay_ = std::move(painter); }
    void setDoubleBuffered(bool on) { doubleBuffered_ = on; }
    bool doubleBuffered() const { return doubleBuffered_; }

    // Paints the whole grid into `p` (what a repaint does).
    void paintGrid(QPainter& p, const QRect& clip);

Q_SIGNALS:
    // The current cell was chosen by a click or moved by a key.
    void clicked();
    // The mouse moved far enough with the left button held after a press on the cell (col, row): once per
    // press, never for a header cell.
    void dragStarted(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int colLeft(int col) const;
    int rowTop(int row) const;
    void relayout();

    std::vector<int> baseWidths_;
    std::vector<int> baseHeights_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    bool stretch_ = false;
    int col_ = 1;
    int row_ = 1;
    bool doubleBuffered_ = false;
    QPixmap buffer_;
    CellPainter painter_;
    CellPainter overlay_;
    // The press a drag may start from; col -1 when there is none.
    QPoint pressPos_;
    int pressCol_ = -1;
    int pressRow_ = -1;
};

} // namespace torvik
