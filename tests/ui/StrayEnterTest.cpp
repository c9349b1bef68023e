#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "ui/NumericEdit.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The whole road at the keyboard: every value typed and confirmed with Enter, every button
// pressed with Enter on it. With strays, each press is followed by one more Enter on the same
// button, as a bouncing key or an impatient user gives it: the button is then hidden, disabled
// or in a hidden window, or, where it is still offered, pressing it again is what the road does
// next anyway. The part: a cylinder 50 long of 30 (0, -0.033), a cone 50 long from 30 to 40
// (0.1, -0.1); Lmax 100, Dmax 50.
class StrayEnter : public UiFixture
{
protected:
    void Press(QPushButton* button, bool stray)
    {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        if (stray)
            QTest::keyClick(button, Qt::Key_Return);
    }
    void Submit(ui::NumericEdit* field, const char* text)
    {
        field->clear();
        Type(field, QString::fromUtf8(text));
        Enter(field);
    }

    // The results window's texts: every cell of its four tables and its parameter lines.
    QStringList Results() const
    {
        QStringList texts;
        const ui::TForm8& r = *windows->Form8;
        for (const ui::StringGrid* grid :
             {r.StringGrid4, r.StringGrid1, r.StringGrid2, r.StringGrid3})
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    texts << grid->Cell(column, row);
        for (const QLabel* label : r.ParameterLabels())
            texts << label->text();
        return texts;
    }

    QStringList Road(bool stray)
    {
        errors.clear();
        Press(windows->Form9->Button1, stray);
        Press(windows->Form4->Button1, stray);
        ui::TForm5& p = *windows->Form5;
        for (auto [field, text] :
             {std::pair{p.Edit1, "10"}, {p.Edit2, "12"}, {p.Edit3, "100"}, {p.Edit4, "50"}})
            Submit(field, text);
        EXPECT_EQ(p.focusWidget(), p.Button1) << "Enter in the last field moves to Ok";
        Press(p.Button1, stray);

        ui::TForm3& f = *windows->Form3;
        Press(f.BitBtn1, stray);
        for (const char* value : {"50", "30", "0", "-0.033"})
            Submit(f.Edit1, value);
        EXPECT_EQ(f.focusWidget(), f.BitBtn1) << "a finished segment goes on with a kind";
        Press(f.BitBtn2, stray);
        for (const char* value : {"50", "30", "40", "0.1", "-0.1"})
            Submit(f.Edit1, value);
        EXPECT_EQ(f.focusWidget(), f.Button1) << "the complete profile goes on with Далее";
        // the field, now closed, takes no Enter either
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        Press(f.Button1, stray);
        EXPECT_EQ(f.focusWidget(), f.Button2) << "the first Далее hands over to the second";
        Press(f.Button2, stray);

        ui::TForm7& a = *windows->Form7;
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{&a});
        Press(a.BitBtn1, stray);
        Press(a.BitBtn1, stray);
        EXPECT_EQ(a.focusWidget(), a.Button2) << "every row has its system: Далее";
        Press(a.Button2, stray);

        Press(windows->Form9->Button2, stray);
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form8.get()});
        Press(windows->Form8->Button1, stray);
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
        EXPECT_EQ(programEnds, 0);
        return Results();
    }
};

TEST_F(StrayEnter, TheWholeRoadWithAnExtraEnterAfterEveryPressGivesTheSameResults)
{
    const QStringList plain = Road(false);
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // page "2": the entered 30 (0, -0.033) made symmetric once
    const ui::StringGrid& nodes = *windows->Form8->StringGrid1;
    ASSERT_EQ(nodes.rowCount(), 3);
    EXPECT_EQ(nodes.Cell(1, 1), Local("29.9835"));
    EXPECT_EQ(nodes.Cell(2, 1), Local("0.0165"));
    EXPECT_EQ(nodes.Cell(3, 1), Local("-0.0165"));

    const QStringList withStrays = Road(true);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(withStrays.join(" | ").toStdString(), plain.join(" | ").toStdString());
}

} // namespace
