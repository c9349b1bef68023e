#include "UiFixture.h"
#include "support/DesignTexts.h"

#include "files/Numbers.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// What a new input must leave as it found when it is given up: the calculation, its record, the
// profile window's surfaces, the axial and results windows and the main window's commands.
struct Kept
{
    core::CalculationState state;
    core::Design record;
    QImage sketch, cutter, axialSketch, resultsSketch, resultsCutter;
    QStringList cells;
    bool resultCommands = false;

    friend bool operator==(const Kept&, const Kept&) = default;
};

Kept KeptIn(const ui::Windows& w, const core::CalculationState& state)
{
    Kept k{state,
           w.Record,
           w.Form3->SketchSurface(),
           w.Form3->CutterSurface(),
           w.Form7->Image1->Picture(),
           w.Form8->Image1->Picture(),
           w.Form8->Image2->Picture(),
           {},
           w.Form9->Button2->isEnabled() && w.Form9->Button3->isEnabled()};
    for (const ui::StringGrid* g :
         {w.Form7->StringGrid1, w.Form8->StringGrid1, w.Form8->StringGrid2, w.Form8->StringGrid3,
          w.Form8->StringGrid4, w.Form8->StringGrid5})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                k.cells << g->Cell(c, r);
    return k;
}

class CancelInput : public UiFixture
{
protected:
    // A new input up to the given stage of the prismatic road: the kind window, the parameter
    // dialog with its fields typed, the profile window in a segment, or after the first "Далее".
    enum class Stage
    {
        Kind,
        Parameters,
        InSegment,
        Nodes,
    };
    QWidget* InputUpTo(Stage stage)
    {
        windows->Form9->Button1->click();
        if (stage == Stage::Kind)
            return windows->Form4.get();
        windows->Form4->RadioButton2->setChecked(true);
        windows->Form4->Button1->click();
        ui::TForm5& f = *windows->Form5;
        f.Edit1->setText("5");
        f.Edit2->setText("7");
        f.Edit3->setText("60");
        f.Edit4->setText("40");
        if (stage == Stage::Parameters)
            return &f;
        f.Button1->click();
        ui::TForm3& p = *windows->Form3;
        p.BitBtn1->click();
        for (const char* value : {"60", "30", "0", "-0.1"}) {
            if (stage == Stage::InSegment && QString(value) == "-0.1")
                return &p; // the segment drawn up to its last value
            p.Edit1->setText(value);
            Enter(p.Edit1);
        }
        EXPECT_FALSE(p.Button1->isHidden()) << "the profile is complete";
        p.Button1->click();
        return &p;
    }
};

// "Отмена" and Esc in every window of the input: the main window comes back with the design
// and results it had, and the next input runs as the first did.
TEST_F(CancelInput, GivesBackTheDesignAndResultsAsTheyWere)
{
    const char separator = files::SystemDecimalSeparator();
    ASSERT_TRUE(ui::OpenDesign(*windows, state,
                               design_texts::WithSeparator(design_texts::GroovedPin(), separator)));
    const Kept before = KeptIn(*windows, state);
    ASSERT_TRUE(before.resultCommands);

    const struct
    {
        const char* name;
        Stage stage;
    } stages[] = {{"kind", Stage::Kind},
                  {"parameters", Stage::Parameters},
                  {"in a segment", Stage::InSegment},
                  {"the nodes", Stage::Nodes}};
    for (const auto& s : stages) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (byKey ? ", Esc" : ", Отмена"));
            QWidget* window = InputUpTo(s.stage);
            ASSERT_EQ(VisibleWindows(), QList<QWidget*>{window});
            ASSERT_FALSE(KeptIn(*windows, state) == before) << "the input changed the state";
            if (byKey) {
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window,
                                Qt::Key_Escape);
            } else {
                QPushButton* cancel = nullptr;
                for (QPushButton* b : window->findChildren<QPushButton*>())
                    if (b->text() == QString::fromUtf8("Отмена"))
                        cancel = b;
                ASSERT_NE(cancel, nullptr);
                ASSERT_TRUE(cancel->isVisible());
                cancel->click();
            }
            EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
            EXPECT_TRUE(KeptIn(*windows, state) == before);
            EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        }
    }

    // the results shown are the earlier ones, and a new input goes to its end
    windows->Form9->Button2->click();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form8.get()});
    windows->Form8->Button1->click();
    InputUpTo(Stage::Nodes);
    windows->Form3->Button2->click();
    ASSERT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
    windows->Form7->BitBtn1->click();
    windows->Form7->Button2->click();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_EQ(state.SegmentCount, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// Given up before any calculation: the main window as at start, its result commands disabled;
// the profile window waits for the next input with its first prompt and its sketch as large as
// the first input had it.
TEST_F(CancelInput, BeforeAnyCalculationLeavesTheMainWindowAsAtStart)
{
    const core::CalculationState start = state;
    InputUpTo(Stage::InSegment);
    const QRect sketchPlace = windows->Form3->Image1->geometry();
    ASSERT_FALSE(sketchPlace.isEmpty());
    windows->Form3->CancelButton->click();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_TRUE(state == start);
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
    EXPECT_FALSE(windows->Form3->isEnabled());
    EXPECT_FALSE(windows->Form5->isEnabled());

    InputUpTo(Stage::Parameters);
    windows->Form5->Button1->click();
    EXPECT_EQ(windows->Form3->Label1->text(), QString::fromUtf8("Выберите форму"));
    EXPECT_TRUE(windows->Form3->BitBtn1->isEnabled());
    EXPECT_FALSE(windows->Form3->BitBtn5->isEnabled());
    EXPECT_EQ(windows->Form3->Image1->geometry(), sketchPlace);
}

} // namespace
