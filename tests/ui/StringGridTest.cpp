#include "ui/StringGrid.h"

#include <QApplication>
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
    // is read from the view that holds it in place.
    int RowShownAt(QPoint inGrid)
    {
        QWidget* shown = grid.childAt(inGrid);
        const QTableView* fixed = grid.FixedRow();
        if (shown == fixed->viewport())
            return fixed->indexAt(fixed->viewport()->mapFrom(&grid, inGrid)).row();
        if (shown == grid.viewport())
            return grid.indexAt(grid.viewport()->mapFrom(&grid, inGrid)).row();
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
            EXPECT_EQ(grid.rowViewportPosition(20) + ui::StringGrid::RowHeight,
                      grid.viewport()->height());
        }
    }
    EXPECT_EQ(grid.FixedRow()->model(), grid.model()) << "the header shows the grid's own cells";
    EXPECT_EQ(grid.Cell(3, 0), "H3");
}

TEST_F(ScrolledGrid, TheRowCountNeverTurnsTheHeaderIntoAScrollingRow)
{
    for (int rows : {1, 2, 61, 3}) {
        SCOPED_TRACE(rows);
        grid.SetRowCount(rows);
        QApplication::processEvents();
        EXPECT_TRUE(grid.isRowHidden(0));
        EXPECT_EQ(grid.rowHeight(rows - 1), rows > 1 ? ui::StringGrid::RowHeight : 0);
        EXPECT_EQ(RowShownAt({grid.frameWidth() + 10, grid.frameWidth() + 10}), 0);
    }
}

TEST_F(ScrolledGrid, TheWheelOverTheHeaderScrollsTheRowsNotTheHeader)
{
    QWidget* header = grid.FixedRow()->viewport();
    QWheelEvent wheel(QPointF(10, 10), header->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(header, &wheel);
    QApplication::processEvents();
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.FixedRow()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(RowShownAt({grid.frameWidth() + 10, grid.frameWidth() + 10}), 0);
}

} // namespace
