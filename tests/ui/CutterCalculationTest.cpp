#include "UiFixture.h"

#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"
#include "files/Numbers.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

// One segment as the user enters it: its kind button, then the values typed in turn.
struct Typed
{
    int kindButton; // 1 cylinder, 2 cone, 3 convex arc, 4 concave arc
    std::vector<const char*> values;
};

// Two cylinders 50 mm long: 40 (0, -0.2) and 20 (+0.3, +0.1); in symmetric form 39.9 and
// 20.2, both +-0.1.
const std::vector<Typed> Shoulder = {
    {1, {"50", "40", "0", "-0.2"}},
    {1, {"50", "20", "0.3", "0.1"}},
};

// The cutter calculation driven from the profile window, on a profile typed in through the
// window's own segment input up to the complete part.
class CutterCalculation : public UiFixture
{
protected:
    ui::TForm3& Form3() { return *windows->Form3; }

    // "Ввод исходных данных", a kind and its parameters: the profile window is open.
    void StartCalculation(core::CutterKind kind, const char* gamma, const char* alfa,
                          const char* Lmax = "100", const char* Dmax = "50")
    {
        windows->Form9->Button1->click();
        if (kind == core::CutterKind::Circular) {
            windows->Form4->RadioButton1->setChecked(true);
            windows->Form4->Button1->click();
            auto& f = *windows->Form6;
            f.Edit1->setText(gamma);
            f.Edit2->setText(alfa);
            f.Edit4->setText("60");
            f.Edit5->setText(Lmax);
            f.Edit6->setText(Dmax);
            f.Button1->click();
        } else {
            windows->Form4->RadioButton2->setChecked(true);
            windows->Form4->Button1->click();
            auto& f = *windows->Form5;
            f.Edit1->setText(gamma);
            f.Edit2->setText(alfa);
            f.Edit3->setText(Lmax);
            f.Edit4->setText(Dmax);
            f.Button1->click();
        }
        ASSERT_EQ(VisibleWindows(), QList<QWidget*>{&Form3()});
    }

    // The profile typed in through the window's own input, up to the complete part.
    void EnterProfile(const std::vector<Typed>& segments)
    {
        ui::TForm3& f = Form3();
        QPushButton* kinds[] = {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4};
        const QStringList before = errors;
        for (const Typed& segment : segments) {
            kinds[segment.kindButton - 1]->click();
            for (const char* value : segment.values) {
                f.Edit1->clear();
                Type(f.Edit1, value);
                Enter(f.Edit1);
            }
        }
        ASSERT_EQ(errors, before) << "the input refused a value";
        ASSERT_FALSE(f.Button1->isHidden()) << "the profile is not complete";
    }

    static QString Number(const char* text)
    {
        return QString::fromUtf8(text).replace('.', QChar(files::SystemDecimalSeparator()));
    }

    // The profile window as the input needs it, hidden and ready for the next calculation.
    void ExpectInputLayout()
    {
        ui::TForm3& f = Form3();
        EXPECT_FALSE(f.isVisible());
        for (QPushButton* kind : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4}) {
            EXPECT_FALSE(kind->isHidden());
            EXPECT_TRUE(kind->isEnabled());
        }
        EXPECT_FALSE(f.BitBtn5->isHidden());
        EXPECT_FALSE(f.BitBtn5->isEnabled());
        EXPECT_TRUE(f.Button1->isHidden());
        EXPECT_TRUE(f.Button2->isHidden());
        EXPECT_TRUE(f.StringGrid1->isHidden());
        EXPECT_FALSE(f.Image1->isHidden());
        EXPECT_EQ(f.Image1->geometry(), QRect(100, 8, 525, 345));
        EXPECT_TRUE(f.Image2->isHidden());
        EXPECT_FALSE(f.Edit1->isHidden());
        EXPECT_FALSE(f.Label1->isHidden());
    }
};

TEST_F(CutterCalculation, FirstNextShowsTheSymmetricNodesBesideTheReducedSketch)
{
    StartCalculation(core::CutterKind::Prismatic, "15", "10");
    EnterProfile(Shoulder);
    Form3().Button1->click();

    ui::TForm3& f = Form3();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{&f});
    for (QWidget* gone : std::initializer_list<QWidget*>{f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4,
                                                         f.BitBtn5, f.Edit1, f.Button1, f.Label1})
        EXPECT_TRUE(gone->isHidden()) << gone->metaObject()->className();
    EXPECT_EQ(f.Image1->geometry(), QRect(10, 8, 440, 360));
    EXPECT_TRUE(f.StringGrid1->isVisible());
    EXPECT_TRUE(f.Button2->isVisible());

    const QString expected[3][4] = {
        {QString::fromUtf8("№п/п"), "D", "es", "ei"},
        {"1", Number("39.9"), Number("0.1"), Number("-0.1")},
        {"2", Number("20.2"), Number("0.1"), Number("-0.1")},
    };
    ASSERT_EQ(f.StringGrid1->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            EXPECT_EQ(f.StringGrid1->Cell(column, row), expected[row][column]);
        }
    // the entered values are kept for the results
    EXPECT_EQ(state.EnteredD1[1], (core::ToleratedDiameter{40, 0, -0.2}));
    EXPECT_EQ(state.Dmin, state.Nodes[2].value);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(CutterCalculation, GridShowsTheNodesUnrounded)
{
    // 40.0004 with +-0.0001: the grid shows what the calculation uses, not a rounded form
    const std::vector<Typed> fine = {{1, {"100", "40.0004", "0.0001", "-0.0001"}}};
    StartCalculation(core::CutterKind::Prismatic, "15", "10");
    EnterProfile(fine);
    Form3().Button1->click();
    EXPECT_EQ(Form3().StringGrid1->rowCount(), 2);
    EXPECT_EQ(Form3().StringGrid1->Cell(1, 1), Number("40.0004"));
    EXPECT_EQ(Form3().StringGrid1->Cell(2, 1), Number("0.0001"));
    EXPECT_EQ(Form3().StringGrid1->Cell(3, 1), Number("-0.0001"));
}

struct KindCase
{
    const char* name;
    core::CutterKind kind;
};

class SecondNext : public CutterCalculation, public testing::WithParamInterface<KindCase>
{
};

TEST_P(SecondNext, DrawsTheCutterShowsTheAxialWindowAndRestoresTheProfileWindow)
{
    StartCalculation(GetParam().kind, "15", "10");
    EnterProfile(Shoulder);
    Form3().Button1->click();

    // what the calculation gives on its own, for comparison with what the handler stored
    core::CalculationState expected = state;
    core::SelectReferenceNodes(expected);
    core::BuildSteps(expected);
    core::SearchAngleTolerances(expected);
    if (GetParam().kind == core::CutterKind::Circular)
        core::ComputeSettingTolerances(expected);

    Form3().Button2->click();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
    ExpectInputLayout();

    EXPECT_EQ(state.RefD, expected.RefD);
    EXPECT_EQ(state.StepCount, 2);
    EXPECT_EQ(state.Talfa, expected.Talfa);
    EXPECT_EQ(state.Tgamma, expected.Tgamma);
    EXPECT_EQ(state.CutterStepTol[2], expected.CutterStepTol[2]);
    EXPECT_EQ(state.Th, expected.Th);
    EXPECT_EQ(state.TH, expected.TH);
    if (GetParam().kind == core::CutterKind::Circular)
        EXPECT_NE(state.Th, 0);
    else
        EXPECT_EQ(state.Th, 0);

    // the cutter picture's box keeps the place it was shown at while drawing
    EXPECT_EQ(Form3().Image2->geometry().topLeft().x(), 10);
    EXPECT_EQ(Form3().Image2->size(), QSize(620, 345));
    // the picture is on the cutter surface and referred to; the cursors are back at 0
    EXPECT_EQ(state.CutterBitmap, core::Picture::CutterProfile);
    EXPECT_EQ(state.CutterX, 0);
    EXPECT_EQ(state.CutterY, 0);
    // The reference is the 20.2: its half tolerance (0.3 - 0.1)/2 is just below the double
    // 0.1 of the 39.9. The base line (red, snapped to black) lies rnd(-19.7 * 2) = 39 rows
    // above the first diameter's row, here left of the part.
    ASSERT_EQ(state.RefD, state.Nodes[2].value);
    const QImage& picture = Form3().CutterSurface();
    EXPECT_EQ(picture.pixel(40, 133), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(40, 172), qRgb(255, 255, 255));
    EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, SecondNext,
                         testing::Values(KindCase{"Prismatic", core::CutterKind::Prismatic},
                                         KindCase{"Circular", core::CutterKind::Circular}),
                         [](const auto& info) { return std::string(info.param.name); });

// A convex quarter arc falling from 33 to 20 with R = L = 6.5 at 6.25 px/mm: rounding each
// pixel term on its own puts the arc's centre row beyond its radius, a square root of a
// negative number for a valid part.
TEST_F(CutterCalculation, AQuarterArcWhoseCentreRowRoundsBeyondTheRadiusIsCalculated)
{
    // the arc takes its extreme from its left end; the cylinder continues the arc's end
    const std::vector<Typed> part = {
        {3, {"6.5", "33", "0.1", "-0.1", "20", "0.1", "-0.1", "6.5"}},
        {1, {"57.5", "20"}},
    };
    StartCalculation(core::CutterKind::Prismatic, "15", "10", "64", "40");
    ASSERT_EQ(state.SketchScale, 6.25);
    EnterProfile(part);
    Form3().Button1->click();
    Form3().Button2->click();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
    EXPECT_EQ(state.StepCount, 2);
    EXPECT_NE(state.Talfa, 0);
}

// Deviations have no bound, and one of 1e9 mm puts a step level some 1e9 pixels off the
// cutter picture: walking such lines pixel by pixel took minutes, and their error terms
// overflowed the integers. The second "Далее" now finishes at once, the picture clipped.
TEST_F(CutterCalculation, AnAbsurdDeviationStillGivesItsCutterWithoutHanging)
{
    const std::vector<Typed> part = {
        {1, {"25", "20", "0", "-0.1"}},
        {1, {"25", "30", "1000000000", "0"}},
    };
    StartCalculation(core::CutterKind::Prismatic, "10", "12", "50", "40");
    EnterProfile(part);
    Form3().Button1->click();
    Form3().Button2->click();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
    EXPECT_EQ(state.StepCount, 2);
    // the first cylinder's line is drawn where it belongs, on row 172
    EXPECT_LT(qGray(Form3().CutterSurface().pixel(80, 172)), 128);
}

struct FaultCase
{
    const char* name;
    bool earlierResults; // an earlier calculation published its results
};

class FaultInSecondNext : public CutterCalculation, public testing::WithParamInterface<FaultCase>
{
};

// A part 1e20 mm long: its length cannot be shown to 0.001 mm in the axial table, which the
// second "Далее" prepares after drawing the cutter. The profile window is hidden by then and the
// axial window not shown yet: without a window to come back to, the user would be left with
// nothing to act on.
TEST_P(FaultInSecondNext, ShowsTheErrorThenTheMainWindowAndRestoresTheProfileWindow)
{
    if (GetParam().earlierResults)
        windows->Form9->EnableResultCommands();
    const char* const length = "100000000000000000000";
    StartCalculation(core::CutterKind::Prismatic, "15", "10", length);
    EnterProfile({{1, {length, "20", "0", "-0.2"}}});
    Form3().Button1->click();
    Form3().Button2->click();

    EXPECT_EQ(errors, QStringList{"Invalid floating point operation"});
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_EQ(windows->Form9->Button2->isEnabled(), GetParam().earlierResults);
    EXPECT_EQ(windows->Form9->Button3->isEnabled(), GetParam().earlierResults);
    ExpectInputLayout();
    // what was stored before the fault stays: the steps and the cutter picture; the axial
    // table's texts are formed whole before the window shows any, so the fault leaves none
    EXPECT_EQ(state.StepCount, 1);
    EXPECT_EQ(state.CutterBitmap, core::Picture::CutterProfile);
    EXPECT_EQ(programEnds, 0);

    // and the next calculation goes through the profile window as usual
    StartCalculation(core::CutterKind::Prismatic, "15", "10");
    EXPECT_TRUE(Form3().BitBtn1->isEnabled());
    EXPECT_FALSE(Form3().BitBtn5->isEnabled());
    EXPECT_TRUE(Form3().Button2->isHidden());
    EnterProfile(Shoulder);
    Form3().Button1->click();
    EXPECT_EQ(Form3().StringGrid1->rowCount(), 3);
    Form3().Button2->click();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
    EXPECT_EQ(errors.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Results, FaultInSecondNext,
                         testing::Values(FaultCase{"FirstCalculation", false},
                                         FaultCase{"AfterAnEarlierCalculation", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
