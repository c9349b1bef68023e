#pragma once

#include <QTableWidget>

class QLabel;

namespace ui {

// A read-only string grid: row 0 is the fixed header row, the columns have fixed widths, and
// cells are addressed (column, row) with the header in row 0. The header row is the table's
// real column header, so it stays in place while the rows scroll and a screen reader names
// each column by it; it looks like a row of the grid.
class StringGrid : public QTableWidget
{
    Q_OBJECT
public:
    StringGrid(int columns, int columnWidth, QWidget* parent = nullptr);

    // Sets a column's header, emptying that whole column first.
    void SetHeader(int column, const QString& text);
    // The grid named by the label over it, as a screen reader says it: the label's text
    // without its closing colon; the label's buddy, so the two are tied.
    void NameByLabel(QLabel& label);
    // What a column holds, as its header's tooltip and a screen reader's description of it.
    void SetHeaderHint(int column, const QString& text);
    // The number of rows, the header row included.
    void SetRowCount(int rows);
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    void SetCell(int column, int row, const QString& text);
    QString Cell(int column, int row) const;

    int ColumnWidth() const { return m_columnWidth; }
    static constexpr int RowHeight = 24;

    // The first column stays in place, over the others, while they scroll sideways: the row's
    // name is always in sight. The cells stay this grid's own; the column over them only shows.
    void FreezeFirstColumn();
    // Every column at least its fixed width and as wide as its widest text, the header's too.
    void WidenColumnsToTheirTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceFrozenColumn();
    // While the grid is off the screen its rows are hidden: a screen reader asks a cell whether
    // it shows by where it lies, and a hidden row lies nowhere.
    void HideRows(bool hidden, int from = 0);

    int m_columnWidth;
    QTableView* m_frozen = nullptr;
};

} // namespace ui
