#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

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
        state.PartSketchBitmap.surface = &windows->Form3->SketchSurface();
        state.CutterBitmap.surface = &windows->Form3->CutterSurface();
        windows->Form8->PublishResults();
        windows->Form7->PrepareAxialTable();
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
        return {{"axial table", windows->Form7->StringGrid1, -1},
                {"page 0", r.StringGrid4, 0},
                {"page 2", r.StringGrid1, 2},
                {"page 4", r.StringGrid2, 4},
                {"page 5", r.StringGrid3, 5}};
    }
    void Show(const ShownGrid& g)
    {
        QWidget* window = g.grid->window();
        if (g.page >= 0)
            windows->Form8->TabbedNotebook1->setCurrentIndex(g.page);
        window->show();
        g.grid->setFocus();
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
        g.grid->setCurrentCell(1, 0);
        QTest::keyClick(Focused(g), Qt::Key_Down);
        EXPECT_EQ(Focused(g), g.grid);
        EXPECT_EQ(g.grid->currentRow(), 2) << "the arrow moves one row down";
        QTest::keyClick(Focused(g), Qt::Key_Right);
        EXPECT_EQ(g.grid->currentColumn(), 1);

        QTest::keyClick(Focused(g), Qt::Key_Tab);
        QWidget* next = Focused(g);
        EXPECT_NE(next, g.grid) << "Tab leaves the grid";
        EXPECT_EQ(next ? next->window() : nullptr, g.grid->window());
        g.grid->setFocus();
        QTest::keyClick(Focused(g), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(Focused(g), g.grid) << "Shift+Tab leaves the grid";
        EXPECT_NE(Focused(g), next) << "backwards, to the control before it";
        g.grid->window()->hide();
    }
}

} // namespace
