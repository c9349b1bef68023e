/*
 * Checks the program's table grids in their real windows, once for keyboard use and once for what
 * a screen reader is told. SetUp fills one finished calculation into the shared state and lets the
 * windows build their grids from it. Both tests then walk the list from Grids, bring each grid up
 * with Show, and hide its window again before the next one. Keys are sent to whatever widget holds
 * the window's focus, so a grid that loses focus too early fails the test.
 */
#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTabWidget>

#include <vector>

namespace {

// Every grid of the program, filled by a finished calculation and shown in its window.
class GridKeyboard : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        windows->Form9->hide();
        FillFinishedCalculation(state, core::CutterKind::Prismatic);
        state.PartSketchBitmap = core::Picture::PartSketch;
        state.CutterBitmap = core::Picture::CutterProfile;
        windows->Form8->PublishResults();
        windows->Form7->PrepareAxialTable();
        // the profile window's node grid, from the same diameters as entered
        for (int i = 1; i <= state.SegmentCount; ++i) {
            // Until here the state holds the symmetric form, which the two calls above are given;
            // only then do the typed values replace it. Segment 1, for example, goes from 29.95
            // ±0.05 back to 30 with 0 and -0.1.
            state.D1[i] = state.EnteredD1[i];
            state.D2[i] = state.EnteredD2[i];
            state.Dm[i] = state.EnteredDm[i];
        }
        windows->Form3->Button1Click();
    }

    struct ShownGrid
    {
        const char* name;
        ui::StringGrid* grid;
        int page; // of the results window, -1 elsewhere
    };
    std::vector<ShownGrid> Grids()
    {
        ui::TForm8& r = *windows->Form8;
        return {{"node grid", windows->Form3->StringGrid1, -1},
                {"axial table", windows->Form7->StringGrid1, -1},
                {"page 0", r.StringGrid4, 0},
                {"page 2", r.StringGrid1, 2},
                {"page 4", r.StringGrid2, 4},
                {"page 5", r.StringGrid3, 5}};
    }
    void Show(const ShownGrid& g)
    {
        QWidget* window = g.grid->window();
        // The page is turned before the focus is set, since changing tabs can move the focus by
        // itself.
        if (g.page >= 0)
            windows->Form8->TabbedNotebook1->setCurrentIndex(g.page);
        // shown and enabled as the road shows it (the profile window is created disabled)
        window->setEnabled(true);
        window->show();
        g.grid->setFocus();
        // This is the window's own record of its focus widget, so the check does not need the
        // window to be active on the desktop.
        ASSERT_EQ(Focused(g), g.grid);
    }
    // where the window's keys go
    static QWidget* Focused(const ShownGrid& g) { return g.grid->window()->focusWidget(); }
};

TEST_F(GridKeyboard, TabAndShiftTabLeaveEveryGridAndTheArrowsMoveInsideIt)
{
    for (const ShownGrid& g : Grids()) {
        SCOPED_TRACE(g.name);
        Show(g);
        // Row 0 holds the headers, so this is the first data row; Down must then reach row 2,
        // which takes at least two data rows.
        g.grid->setCurrentCell(1, 0);
        QTest::keyClick(Focused(g), Qt::Key_Down);
        EXPECT_EQ(Focused(g), g.grid);
        EXPECT_EQ(g.grid->currentRow(), 2) << "the arrow moves one row down";
        QTest::keyClick(Focused(g), Qt::Key_Right);
        EXPECT_EQ(g.grid->currentColumn(), 1);

        QTest::keyClick(Focused(g), Qt::Key_Tab);
        QWidget* next = Focused(g);
        EXPECT_NE(next, g.grid) << "Tab leaves the grid";
        // A null focus would pass the check above, but fails here because nullptr is not the
        // grid's window.
        EXPECT_EQ(next ? next->window() : nullptr, g.grid->window());
        // Back to the grid, so that Shift+Tab starts from it and not from the widget Tab reached.
        g.grid->setFocus();
        QTest::keyClick(Focused(g), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(Focused(g), g.grid) << "Shift+Tab leaves the grid";
        EXPECT_EQ(Focused(g) ? Focused(g)->window() : nullptr, g.grid->window());
        g.grid->window()->hide();
    }
}

// A screen reader reads the header row as the names of the columns and the rows below it as the
// table's rows, the first of them row 1 of the grid.
TEST_F(GridKeyboard, AScreenReaderNamesEveryColumnByItsHeaderAndReadsTheRowsAsData)
{
    for (const ShownGrid& g : Grids()) {
        SCOPED_TRACE(g.name);
        Show(g);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g.grid);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_TRUE(table);
        // The header row is not counted, so table row 0 is grid row 1. Cell takes the column
        // first, cellAt the row first.
        ASSERT_EQ(table->rowCount(), g.grid->rowCount() - 1);
        ASSERT_EQ(table->columnCount(), g.grid->columnCount());
        ASSERT_GE(table->rowCount(), 1);
        QStringList headerCells;
        for (int i = 0; i < grid->childCount(); ++i)
            if (grid->child(i)->role() == QAccessible::ColumnHeader)
                headerCells << grid->child(i)->text(QAccessible::Name);
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c) {
            headers << g.grid->Cell(c, 0);
            EXPECT_EQ(table->columnDescription(c), g.grid->Cell(c, 0));
            QAccessibleInterface* first = table->cellAt(0, c);
            ASSERT_TRUE(first);
            EXPECT_EQ(first->text(QAccessible::Name), g.grid->Cell(c, 1));
            QAccessibleTableCellInterface* cell = first->tableCellInterface();
            ASSERT_TRUE(cell);
            const QList<QAccessibleInterface*> named = cell->columnHeaderCells();
            ASSERT_EQ(named.size(), 1);
            EXPECT_EQ(named.front()->text(QAccessible::Name), g.grid->Cell(c, 0));
        }
        EXPECT_FALSE(headers.contains(QString())) << "every column has its header";
        // Comparing whole lists also catches a header that is missing, doubled or out of column
        // order among the children.
        EXPECT_EQ(headerCells, headers);
        g.grid->window()->hide();
    }
}

} // namespace
