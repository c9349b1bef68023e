#pragma once

#include <QTableWidget>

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
    // The number of rows, the header row included.
    void SetRowCount(int rows);
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    void SetCell(int column, int row, const QString& text);
    QString Cell(int column, int row) const;

    int ColumnWidth() const { return m_columnWidth; }
    static constexpr int RowHeight = 24;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_columnWidth;
};

} // namespace ui
