#include "UiFixture.h"

#include "ui/NumericEdit.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

class WindowRoad : public UiFixture
{
public:
    QWidget* Window(const char* name)
    {
        const QString n = name;
        if (n == "Form9")
            return windows->Form9.get();
        if (n == "Form4")
            return windows->Form4.get();
        if (n == "Form5")
            return windows->Form5.get();
        if (n == "Form6")
            return windows->Form6.get();
        if (n == "Form3")
            return windows->Form3.get();
        if (n == "Form7")
            return windows->Form7.get();
        if (n == "Form8")
            return windows->Form8.get();
        return windows->Form10.get();
    }
    void FillPrismatic()
    {
        auto& f = *windows->Form5;
        f.Edit1->setText("15");
        f.Edit2->setText("10");
        f.Edit3->setText("100");
        f.Edit4->setText("40");
    }
};

TEST_F(WindowRoad, AtStartOnlyTheMainWindowIsVisibleWithoutResultCommands)
{
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
    EXPECT_FALSE(windows->Form9->Button3->isEnabled());
    EXPECT_TRUE(windows->Form9->Button1->isEnabled());
    EXPECT_TRUE(windows->Form9->Button4->isEnabled());
    EXPECT_TRUE(windows->Form9->Button5->isEnabled());
    EXPECT_FALSE(windows->Form5->isEnabled());
    EXPECT_FALSE(windows->Form6->isEnabled());
    EXPECT_FALSE(windows->Form3->isEnabled());
    EXPECT_EQ(windows->Form9->size(), QSize(400, 338));
    EXPECT_EQ(windows->Form9->windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
}

struct RoadStep
{
    const char* name;
    std::function<void(WindowRoad&, ui::Windows&)> act;
    const char* visible;
    bool enabledAfter; // the visible window is enabled
};

TEST_F(WindowRoad, EachStageShowsExactlyTheNextWindow)
{
    const RoadStep road[] = {
        {"about", [](WindowRoad&, ui::Windows& w) { w.Form9->Button4->click(); }, "Form10", true},
        {"about Ok", [](WindowRoad&, ui::Windows& w) { w.Form10->Button1Click(); }, "Form9", true},
        {"start", [](WindowRoad&, ui::Windows& w) { w.Form9->Button1->click(); }, "Form4", true},
        {"kind Ok", [](WindowRoad&, ui::Windows& w) { w.Form4->Button1->click(); }, "Form5", true},
        {"Ok with an empty field", [](WindowRoad&, ui::Windows& w) { w.Form5->Button1->click(); },
         "Form5", true},
        {"Ok filled",
         [](WindowRoad& t, ui::Windows& w) {
             t.FillPrismatic();
             w.Form5->Button1->click();
         },
         "Form3", true},
    };
    for (const RoadStep& step : road) {
        SCOPED_TRACE(step.name);
        step.act(*this, *windows);
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{Window(step.visible)});
        EXPECT_EQ(Window(step.visible)->isEnabled(), step.enabledAfter);
    }
    EXPECT_FALSE(windows->Form5->isEnabled());
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(programEnds, 0);
}

TEST_F(WindowRoad, TheCircularKindOpensItsOwnDialogAtItsPlace)
{
    windows->Form9->Button1->click();
    windows->Form4->RadioButton1->setChecked(true);
    windows->Form4->Button1->click();
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form6.get()});
    EXPECT_TRUE(windows->Form6->isEnabled());
    EXPECT_EQ(state.CutterKind, core::CutterKind::Circular);
    EXPECT_EQ(windows->Form6->pos(), QPoint(237, 138));
}

TEST_F(WindowRoad, ClosingAWindowOfTheCalculationEndsTheProgramButTheAboutWindowDoesNot)
{
    const char* calculationWindows[] = {"Form9", "Form4", "Form5", "Form6",
                                        "Form3", "Form7", "Form8"};
    for (const char* name : calculationWindows) {
        SCOPED_TRACE(name);
        const int before = programEnds;
        QCloseEvent close;
        QApplication::sendEvent(Window(name), &close);
        EXPECT_EQ(programEnds, before + 1);
    }
    const int before = programEnds;
    windows->Form9->Button4->click();
    windows->Form10->close();
    EXPECT_EQ(programEnds, before);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
}

TEST_F(WindowRoad, FinishEndsTheProgram)
{
    windows->Form9->Button5->click();
    EXPECT_EQ(programEnds, 1);
}

} // namespace
