#include "ui/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The axial window's table: five columns of 50 in a box of 275 x 140, which shows the header
// and four and a bit rows, here filled for twenty segments.
class ScrolledGrid : public ::testing::Test
{
protected:
    ScrolledGrid() : grid(5, 50)
    {
        grid.resize(275, 140);
        grid.SetRowCount(21);
        for (int c = 0; c < 5; ++c)
            grid.SetHeader(c, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < 21; ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetCell(c, r, QStringLiteral("%1/%2").arg(r).arg(c));
        grid.show();
        QApplication::processEvents();
    }

    // The row whose cell the grid shows at this point of its box, -1 for none; the header row
    // is the grid's column header, the rows below it are the table's own.
    int RowShownAt(QPoint inGrid)
    {
        QWidget* shown = grid.childAt(inGrid);
        if (shown == grid.horizontalHeader()->viewport())
            return grid.horizontalHeader()->logicalIndexAt(
                       grid.horizontalHeader()->viewport()->mapFrom(&grid, inGrid)) >= 0
                       ? 0
                       : -1;
        if (shown == grid.viewport()) {
            const QModelIndex index = grid.indexAt(grid.viewport()->mapFrom(&grid, inGrid));
            return index.isValid() ? index.row() + 1 : -1;
        }
        return -1;
    }

    ui::StringGrid grid;
};

TEST_F(ScrolledGrid, TheHeaderRowStaysInPlaceWhileTheRowsScrollUnderIt)
{
    QScrollBar& bar = *grid.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "twenty rows do not fit the box";
    const int frame = grid.frameWidth();
    const QPoint header(frame + 10, frame + 10);
    const QPoint underHeader(frame + 10, frame + ui::StringGrid::RowHeight + 10);

    for (int value = 0; value <= bar.maximum(); ++value) {
        SCOPED_TRACE(value);
        bar.setValue(value);
        QApplication::processEvents();
        EXPECT_EQ(RowShownAt(header), 0);
        if (value < bar.maximum()) {
            // every step of the bar moves one row, none hides beneath the header
            EXPECT_EQ(RowShownAt(underHeader), value + 1);
        } else {
            // the last step brings the last row fully into the box
            EXPECT_EQ(grid.rowViewportPosition(grid.QTableWidget::rowCount() - 1) +
                          ui::StringGrid::RowHeight,
                      grid.viewport()->height());
        }
    }
    EXPECT_EQ(grid.horizontalHeader()->model(), grid.model()) << "the header is the grid's own";
    EXPECT_EQ(grid.Cell(3, 0), "H3");
    EXPECT_EQ(grid.model()->headerData(3, Qt::Horizontal).toString(), "H3");
}

TEST_F(ScrolledGrid, TheRowCountNeverTurnsTheHeaderIntoAScrollingRow)
{
    for (int rows : {1, 2, 61, 3}) {
        SCOPED_TRACE(rows);
        grid.SetRowCount(rows);
        QApplication::processEvents();
        EXPECT_EQ(grid.rowCount(), rows);
        EXPECT_EQ(grid.horizontalHeader()->height(), ui::StringGrid::RowHeight);
        if (rows > 1) {
            EXPECT_EQ(grid.rowHeight(rows - 2), ui::StringGrid::RowHeight);
        }
        EXPECT_EQ(RowShownAt({grid.frameWidth() + 10, grid.frameWidth() + 10}), 0);
    }
}

TEST_F(ScrolledGrid, TheWheelOverTheHeaderScrollsTheRowsNotTheHeader)
{
    QWidget* header = grid.horizontalHeader()->viewport();
    QWheelEvent wheel(QPointF(10, 10), header->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(header, &wheel);
    QApplication::processEvents();
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.horizontalHeader()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(RowShownAt({grid.frameWidth() + 10, grid.frameWidth() + 10}), 0);
}

} // namespace
