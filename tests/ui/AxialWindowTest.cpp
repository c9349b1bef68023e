/*
 * Drives the window that turns each part length into a cutter length with tolerances, checking the
 * grid, the buttons and the shared state after the clicks. Prepare fills the state directly, in
 * place of the earlier windows. Each system button then computes the row at state.AxialRow and
 * moves on, Button1 steps back one row, and Button2 leaves the finished table for Form9. The last
 * suite clicks through the earlier windows instead, because its fault has to arise inside the
 * profile window's own click.
 */
#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The axial window as the profile window's second "Далее" leaves it: the profile entered,
// AxialRow 1, the part sketch on the profile window's surface, the table prepared.
class AxialWindow : public UiFixture
{
protected:
    // The order matters: the state is reset before the lengths are stored, and the sketch is
    // painted before PrepareAxialTable copies it. A test may call this again to begin a new
    // calculation.
    void Prepare(std::initializer_list<double> lengths)
    {
        core::ResetState(state);
        // Lengths are stored from index 1, relying on a count of 0 after the reset: {50, 20} gives
        // SegmentLength[1] = 50, SegmentLength[2] = 20 and SegmentCount 2.
        for (double length : lengths)
            state.SegmentLength[++state.SegmentCount] = length;
        QImage& sketch = windows->Form3->SketchSurface();
        sketch.fill(Qt::white);
        // The temporary painter ends with this statement, before the image is copied. It blackens
        // x 100 to 139 and y 50 to 79, around the point (110, 60) that a test reads back.
        QPainter(&sketch).fillRect(100, 50, 40, 30, Qt::black);
        state.PartSketchBitmap = core::Picture::PartSketch;
        form().PrepareAxialTable();
        windows->Form9->hide();
        form().show();
    }
    ui::TForm7& form() { return *windows->Form7; }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << form().StringGrid1->Cell(c, row);
        return cells;
    }
    // "Choosing" or "Complete", as the buttons show it
    void ExpectButtons(bool systemsEnabled, bool resetEnabled, bool nextShown)
    {
        for (QPushButton* b : {form().BitBtn1, form().BitBtn2, form().BitBtn3})
            EXPECT_EQ(b->isEnabled(), systemsEnabled) << b->accessibleName().toStdString();
        EXPECT_EQ(form().Button1->isEnabled(), resetEnabled);
        // isHidden() reads the button's own flag, so it also holds while the window is closed,
        // when isVisible() would be false. click() works on a hidden button too, so clicking
        // Button2 does not prove that it was shown.
        EXPECT_EQ(!form().Button2->isHidden(), nextShown);
    }
};

QStringList Cells(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << Local(t);
    return out;
}

TEST_F(AxialWindow, ShowsTheLayoutAndTheThreeSystemButtonsByName)
{
    ui::TForm7& f = form();
    EXPECT_EQ(f.size(), QSize(640, 480));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("Расчет допусков на осевые размеры резца:"));
    EXPECT_EQ(f.Label1->pos(), QPoint(88, 0));
    EXPECT_EQ(f.Label2->text(), QString::fromUtf8("Введите систему поверхности детали"));
    EXPECT_EQ(f.Label2->pos(), QPoint(147, 28));
    const struct
    {
        QPushButton* button;
        const char* name;
        QRect place;
    } buttons[] = {
        {f.BitBtn1, "Открытая", {4, 52, 205, 185}},
        {f.BitBtn2, "Охватывающая", {212, 52, 205, 185}},
        {f.BitBtn3, "Охватываемая", {420, 52, 205, 185}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.button->accessibleName(), QString::fromUtf8(b.name));
        EXPECT_EQ(b.button->geometry(), b.place);
        EXPECT_FALSE(b.button->icon().isNull());
        EXPECT_EQ(b.button->iconSize(), QSize(200, 180));
    }
    EXPECT_EQ(f.StringGrid1->geometry(), QRect(4, 256, 275, 140));
    EXPECT_EQ(f.StringGrid1->columnCount(), 5);
    EXPECT_EQ(f.StringGrid1->columnWidth(4), 50);
    EXPECT_EQ(f.Image1->geometry(), QRect(288, 256, 337, 181));
    EXPECT_EQ(f.Button1->text(), QString::fromUtf8("Сброс"));
    EXPECT_EQ(f.Button1->geometry(), QRect(96, 404, 81, 29));
    EXPECT_EQ(f.Button2->text(), QString::fromUtf8("Далее"));
    EXPECT_EQ(f.Button2->geometry(), QRect(196, 404, 81, 29));
    ExpectButtons(true, false, false);
}

TEST_F(AxialWindow, TheTextsHaveTheirFacesSizesAndColours)
{
    ui::TForm7& f = form();
    // Showing the window polishes its widgets, so the fonts and palettes read below are the final
    // ones.
    f.show();
    const struct
    {
        const char* what;
        QWidget* control;
        const char* face;
        int pixels;
        bool boldItalic;
        QColor colour;
    } texts[] = {
        {"Label1", f.Label1, "Times New Roman", 24, true, QColor(0, 0, 255)},
        {"Label2", f.Label2, "MS Sans Serif", 16, true, QColor(0, 0, 0)},
        {"Button1", f.Button1, "MS Sans Serif", 16, false, {}},
        {"Button2", f.Button2, "MS Sans Serif", 16, false, {}},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        const QFont font = t.control->font();
        EXPECT_EQ(font.family(), QString::fromUtf8(t.face));
        // pixelSize() is -1 for a font sized in points, so this also requires a size set in
        // pixels.
        EXPECT_EQ(font.pixelSize(), t.pixels);
        EXPECT_EQ(font.bold(), t.boldItalic);
        EXPECT_EQ(font.italic(), t.boldItalic);
        if (t.colour.isValid()) {
            EXPECT_EQ(t.control->palette().color(QPalette::WindowText), t.colour);
        }
    }
}

TEST_F(AxialWindow, PreparesTheHeadersTheFirstRowAndACopyOfTheSketch)
{
    // 50.0004 appears as 50, as lengths are shown to 0.001 mm. Three segments and the header make
    // 4 rows, and row 2 stays blank until row 1 has its system.
    Prepare({50.0004, 20, 3.5});
    EXPECT_EQ(form().StringGrid1->rowCount(), 4);
    EXPECT_EQ(Row(0), (QStringList{"№п/п", "Lдет", "Lин", "Tдет", "Tин"}));
    EXPECT_EQ(Row(1), Cells({"1", "50", "", "", ""}));
    EXPECT_EQ(Row(2), Cells({"", "", "", "", ""}));

    const QImage& shown = form().Image1->Picture();
    EXPECT_EQ(shown, windows->Form3->SketchSurface());
    // a copy: the next calculation clears the surface, not the picture shown here
    windows->Form3->SketchSurface().fill(Qt::white);
    EXPECT_EQ(form().Image1->Picture().pixelColor(110, 60), QColor(Qt::black));
}

TEST_F(AxialWindow, OneSegmentIsCompleteAfterOneChoiceAndSbrosReturnsToTheFirstRow)
{
    Prepare({50});
    // The open system keeps the length of 50 and shows half of I = 0.62 for the part, ±0.31, and a
    // third of that for the cutter, ±0.103. AxialRow 2 is then past the only segment, which
    // completes the table.
    form().BitBtn1->click();
    EXPECT_EQ(Row(1), Cells({"1", "50", "50", "±0.31", "±0.103"}));
    EXPECT_EQ(state.AxialRow, 2);
    ExpectButtons(false, true, true);

    form().Button1->click();
    EXPECT_EQ(state.AxialRow, 1);
    EXPECT_EQ(Row(1), Cells({"1", "50", "", "", ""}));
    ExpectButtons(true, false, false);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(AxialWindow, EachRowShowsItsOwnSystemsForm)
{
    Prepare({50, 20, 3.5});
    form().BitBtn1->click();
    ExpectButtons(true, true, false);
    EXPECT_EQ(Row(2), Cells({"2", "20", "", "", ""}));
    form().BitBtn2->click();
    form().BitBtn3->click();
    // 20 mm: I = 0.52, the cutter 0.52 * 2 / 3 longer; 3.5 mm rounds to 4: I = 0.30
    EXPECT_EQ(Row(1), Cells({"1", "50", "50", "±0.31", "±0.103"}));
    // The cutter's tolerance is a third of the part's with the sign turned: -0.52 / 3 = -0.173 and
    // 0.3 / 3 = 0.1. In the third row the length shrinks instead: 3.5 - 0.3 * 2 / 3 = 3.3.
    EXPECT_EQ(Row(2), Cells({"2", "20", "20.347", "0.52", "-0.173"}));
    EXPECT_EQ(Row(3), Cells({"3", "3.5", "3.3", "-0.3", "0.1"}));
    ExpectButtons(false, true, true);
}

TEST_F(AxialWindow, SbrosAfterCompletionEmptiesTheLastRowsResultsAndHidesDalee)
{
    Prepare({50, 20});
    form().BitBtn1->click();
    form().BitBtn3->click();
    // Two choices left AxialRow at 3; this brings it back to 2 and clears that row's results
    // alone.
    form().Button1->click();
    EXPECT_EQ(state.AxialRow, 2);
    EXPECT_EQ(Row(2), Cells({"2", "20", "", "", ""}));
    EXPECT_EQ(Row(1), Cells({"1", "50", "50", "±0.31", "±0.103"}));
    ExpectButtons(true, true, false);
    // the row computed again in another system
    form().BitBtn2->click();
    EXPECT_EQ(Row(2), Cells({"2", "20", "20.347", "0.52", "-0.173"}));
    // Two steps back from the complete table take AxialRow from 3 to 2 to 1, where there is
    // nothing left to undo and Button1 is disabled.
    form().Button1->click();
    form().Button1->click();
    EXPECT_EQ(Row(1), Cells({"1", "50", "", "", ""}));
    EXPECT_EQ(Row(2), Cells({"2", "20", "", "", ""})); // its start stays written
    ExpectButtons(true, false, false);
}

TEST_F(AxialWindow, DaleePublishesEnablesTheResultCommandsAndResetsTheButtons)
{
    FillFinishedCalculation(state, core::CutterKind::Prismatic);
    state.AxialRow = 1;
    form().PrepareAxialTable();
    windows->Form9->hide();
    form().show();
    // The three choices take AxialRow from 1 to 4, one past the last segment.
    form().BitBtn1->click();
    form().BitBtn2->click();
    form().BitBtn3->click();
    form().Button2->click();

    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_TRUE(windows->Form9->Button2->isEnabled());
    EXPECT_TRUE(windows->Form9->Button3->isEnabled());
    EXPECT_EQ(windows->Form8->StringGrid3->Cell(2, 2), Local("15.287"));
    EXPECT_EQ(state.AxialRow, 4); // until the next "Ввод исходных данных"
    ExpectButtons(true, false, false);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(AxialWindow, ANewCalculationLeavesNothingOfTheLastTable)
{
    Prepare({50, 20, 3.5});
    form().BitBtn1->click();
    form().BitBtn1->click();
    form().BitBtn1->click();
    form().Button2->click();
    windows->Form9->hide();
    // Going from three segments to one checks that the grid shrinks from 4 rows to 2 and that row
    // 1 loses the results of the 50 mm length.
    Prepare({12});
    EXPECT_EQ(form().StringGrid1->rowCount(), 2);
    EXPECT_EQ(Row(1), Cells({"1", "12", "", "", ""}));
    ExpectButtons(true, false, false);
}

} // namespace

namespace {

using SecondDalee = UiFixture;

// The profile window's second "Далее" prepares this window as one of its steps. A first length
// that cannot be shown to 0.001 mm (beyond about 9.2e15 mm) faults while the table is
// prepared; the fault stops that "Далее" there: no tolerance search, and this window, with a
// table missing its first row, is never shown.
TEST_F(SecondDalee, AFaultPreparingTheAxialTableStopsIt)
{
    windows->Form9->Button1->click();
    windows->Form4->RadioButton2->setChecked(true);
    windows->Form4->Button1->click();
    auto& dialog = *windows->Form5;
    dialog.Edit1->setText("10");
    dialog.Edit2->setText("12");
    dialog.Edit3->setText("100000000000000000000");
    dialog.Edit4->setText("50");
    dialog.Button1->click();
    ui::TForm3& profile = *windows->Form3;
    profile.BitBtn1->click();
    // One edit takes all four values in turn, so it is cleared before each. The first, 1e20 mm, is
    // 1e23 thousandths, far past the limit of about 9.2e18 thousandths.
    for (const char* value : {"100000000000000000000", "20", "0", "-0.2"}) {
        profile.Edit1->clear();
        Type(profile.Edit1, value);
        Enter(profile.Edit1);
    }
    ASSERT_FALSE(profile.Button1->isHidden()) << "the profile is complete";
    profile.Button1->click();
    // No error may exist yet, so that the one expected below can come only from the click on
    // Button2.
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    profile.Button2->click();

    EXPECT_EQ(errors, QStringList{"Invalid floating point operation"});
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    // These two values bracket the fault: StepCount shows that the work before the table ran, and
    // Talfa still at 0 that the work after it did not.
    EXPECT_GE(state.StepCount, 1) << "the steps before the table were computed";
    EXPECT_EQ(state.Talfa, 0) << "the tolerance search ran after the fault";
    EXPECT_EQ(windows->Form7->StringGrid1->Cell(1, 1), QString());
}

} // namespace
