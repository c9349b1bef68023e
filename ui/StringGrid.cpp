#include "ui/StringGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

// The column header drawn as the grid's first row: each section a cell in the button colour,
// its text placed as the grid's own cells place theirs, and the grid's lines at its right and
// bottom edges.
class HeaderRow : public QHeaderView
{
public:
    explicit HeaderRow(QTableView& table) : QHeaderView(Qt::Horizontal, &table), m_table(table) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        if (count() == 0)
            return;
        // beyond the last column the grid shows its empty ground, in the header row as below it
        const int end = sectionViewportPosition(count() - 1) + sectionSize(count() - 1);
        if (end < viewport()->width()) {
            QPainter painter(viewport());
            painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                             m_table.palette().base());
        }
    }

    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionViewItem cell;
        cell.initFrom(&m_table);
        cell.rect = rect.adjusted(0, 0, -1, -1);
        cell.font = m_table.font();
        cell.fontMetrics = QFontMetrics(cell.font);
        cell.text = model()->headerData(section, orientation()).toString();
        cell.features = QStyleOptionViewItem::HasDisplay;
        cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        cell.textElideMode = Qt::ElideNone;
        cell.backgroundBrush = m_table.palette().button();
        cell.state &= ~QStyle::State_HasFocus;
        painter->save();
        m_table.style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &m_table);
        const QColor grid = QColor::fromRgba(static_cast<QRgb>(
            m_table.style()->styleHint(QStyle::SH_Table_GridLineColor, &cell, &m_table)));
        painter->setPen(grid);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    const QTableView& m_table;
};

} // namespace

StringGrid::StringGrid(int columns, int columnWidth, QWidget* parent)
    : QTableWidget(0, columns, parent), m_columnWidth(columnWidth)
{
    auto* header = new HeaderRow(*this);
    setHorizontalHeader(header);
    header->setFixedHeight(RowHeight);
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the next control of the window; the arrows move in the grid
    setTabKeyNavigation(false);
    // a text wider than its fixed column is cut at the column's edge, as a grid of fixed
    // columns shows it, rather than losing its last digits to an ellipsis
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < columns; ++c) {
        setColumnWidth(c, columnWidth);
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    header->viewport()->installEventFilter(this);
}

void StringGrid::SetHeader(int column, const QString& text)
{
    // the rows below empty, the header row takes its text at once: emptied first, it would lay
    // the header out twice
    for (int r = 1; r < rowCount(); ++r)
        SetCell(column, r, QString());
    SetCell(column, 0, text);
}

void StringGrid::NameByLabel(QLabel& label)
{
    QString name = label.text().trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    setAccessibleName(name.trimmed());
    label.setBuddy(this);
}

void StringGrid::SetHeaderHint(int column, const QString& text)
{
    QTableWidgetItem* header = horizontalHeaderItem(column);
    header->setToolTip(text);
    header->setData(Qt::AccessibleDescriptionRole, text);
}

void StringGrid::SetRowCount(int rows)
{
    const int before = QTableWidget::rowCount();
    setRowCount(rows < 1 ? 0 : rows - 1);
    if (!isVisible())
        HideRows(true, before);
    // new rows come at the default height already; setting it again re-lays the whole view
    for (int r = 0; r < QTableWidget::rowCount(); ++r)
        if (rowHeight(r) != RowHeight)
            setRowHeight(r, RowHeight);
}

void StringGrid::SetCell(int column, int row, const QString& text)
{
    if (row == 0) {
        horizontalHeaderItem(column)->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, column);
    if (!cell) {
        // a cell never written reads as empty already
        if (text.isEmpty())
            return;
        cell = new QTableWidgetItem;
        setItem(row - 1, column, cell);
    }
    cell->setText(text);
}

QString StringGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return cell ? cell->text() : QString();
}

void StringGrid::FreezeFirstColumn()
{
    if (m_frozen)
        return;
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozen->setModel(model());
    auto* header = new HeaderRow(*m_frozen);
    m_frozen->setHorizontalHeader(header);
    header->setFixedHeight(RowHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setMinimumSectionSize(1);
    m_frozen->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setSelectionMode(QAbstractItemView::NoSelection);
    m_frozen->setTextElideMode(Qt::ElideNone);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    // the mouse and the wheel reach the grid below; a screen reader meets the grid's own cells
    m_frozen->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frozen->setAccessibleName(QString());
    for (int c = 1; c < columnCount(); ++c)
        m_frozen->setColumnHidden(c, true);
    viewport()->stackUnder(m_frozen);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0)
            PlaceFrozenColumn();
    });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { PlaceFrozenColumn(); });
    PlaceFrozenColumn();
    m_frozen->show();
}

void StringGrid::WidenColumnsToTheirTexts()
{
    const QFontMetrics metrics(font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    for (int c = 0; c < columnCount(); ++c) {
        int widest = m_columnWidth;
        for (int r = 0; r < rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(Cell(c, r)) + padding);
        setColumnWidth(c, widest);
    }
}

void StringGrid::PlaceFrozenColumn()
{
    if (!m_frozen)
        return;
    m_frozen->setColumnWidth(0, columnWidth(0));
    for (int r = 0; r < QTableWidget::rowCount(); ++r)
        if (m_frozen->rowHeight(r) != rowHeight(r))
            m_frozen->setRowHeight(r, rowHeight(r));
    m_frozen->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void StringGrid::HideRows(bool hidden, int from)
{
    for (int r = from; r < QTableWidget::rowCount(); ++r) {
        if (isRowHidden(r) != hidden)
            setRowHidden(r, hidden);
        if (m_frozen && m_frozen->isRowHidden(r) != hidden)
            m_frozen->setRowHidden(r, hidden);
    }
}

void StringGrid::showEvent(QShowEvent* event)
{
    HideRows(false);
    QTableWidget::showEvent(event);
}

void StringGrid::hideEvent(QHideEvent* event)
{
    QTableWidget::hideEvent(event);
    HideRows(true);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    PlaceFrozenColumn();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // the header row never scrolls away itself; the wheel over it scrolls the rows below
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace ui
