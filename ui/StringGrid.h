#pragma once

#include <QTableWidget>

namespace ui {

// A read-only string grid: row 0 is the fixed header row, the columns have fixed widths, and
// cells are addressed (column, row) with the header in row 0.
class StringGrid : public QTableWidget
{
    Q_OBJECT
public:
    StringGrid(int columns, int columnWidth, QWidget* parent = nullptr);

    // Sets a column's header, emptying that whole column first.
    void SetHeader(int column, const QString& text);
    // The number of rows, the header row included.
    void SetRowCount(int rows);
    void SetCell(int column, int row, const QString& text);
    QString Cell(int column, int row) const;

    int ColumnWidth() const { return m_columnWidth; }
    static constexpr int RowHeight = 24;

    // The view that shows row 0 above the rows that scroll.
    const QTableView* FixedRow() const { return m_fixedRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;

private:
    int m_columnWidth;
    QTableView* m_fixedRow;
};

} // namespace ui
