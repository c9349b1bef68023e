#include "ui/StringGrid.h"

#include <QHeaderView>

namespace ui {

StringGrid::StringGrid(int columns, int columnWidth, QWidget* parent)
    : QTableWidget(1, columns, parent), m_columnWidth(columnWidth)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a text wider than its fixed column is cut at the column's edge, as a grid of fixed
    // columns shows it, rather than losing its last digits to an ellipsis
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, columnWidth);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    SetRowCount(1);
}

void StringGrid::SetHeader(int column, const QString& text)
{
    for (int r = 0; r < rowCount(); ++r)
        SetCell(column, r, QString());
    SetCell(column, 0, text);
}

void StringGrid::SetRowCount(int rows)
{
    setRowCount(rows < 1 ? 1 : rows);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, RowHeight);
}

void StringGrid::SetCell(int column, int row, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        if (row == 0) {
            cell->setBackground(palette().button());
        }
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString StringGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace ui
