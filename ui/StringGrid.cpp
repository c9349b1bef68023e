#include "ui/StringGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace ui {

namespace {

void SetUpView(QTableView& view, int columns, int columnWidth)
{
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.horizontalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setMinimumSectionSize(1);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a text wider than its fixed column is cut at the column's edge, as a grid of fixed
    // columns shows it, rather than losing its last digits to an ellipsis
    view.setTextElideMode(Qt::ElideNone);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < columns; ++c)
        view.setColumnWidth(c, columnWidth);
    view.verticalHeader()->setDefaultSectionSize(StringGrid::RowHeight);
}

} // namespace

StringGrid::StringGrid(int columns, int columnWidth, QWidget* parent)
    : QTableWidget(1, columns, parent), m_columnWidth(columnWidth), m_fixedRow(new QTableView(this))
{
    SetUpView(*this, columns, columnWidth);
    SetRowCount(1);

    // The header row stays in place while the other rows scroll under it: the rows below it
    // are this view's, row 0 is shown by a second view of the same cells, laid over the strip
    // that the table keeps free above its rows for a column header.
    setRowHidden(0, true);
    horizontalHeader()->show();
    horizontalHeader()->setFixedHeight(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    m_fixedRow->setModel(model());
    SetUpView(*m_fixedRow, columns, columnWidth);
    m_fixedRow->setFrameShape(QFrame::NoFrame);
    m_fixedRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedRow->setFocusPolicy(Qt::NoFocus);
    m_fixedRow->setAutoScroll(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixedRow->horizontalScrollBar(),
            &QScrollBar::setValue);
    m_fixedRow->viewport()->installEventFilter(this);
    updateGeometries();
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
    // new rows come at the default height already; setting it again re-lays the whole view
    for (int r = 0; r < rowCount(); ++r)
        if (rowHeight(r) != RowHeight)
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

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // the header row never scrolls away itself; the wheel over it scrolls the rows below
    if (watched == m_fixedRow->viewport() && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void StringGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    m_fixedRow->setGeometry(horizontalHeader()->geometry());
    m_fixedRow->raise();
}

} // namespace ui
