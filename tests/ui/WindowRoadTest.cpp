/*
 * Walks the program from the main window through the choice of cutter and its dialog to the
 * profile, and checks which window is visible, enabled and focused on the way. The tests click the
 * buttons a user would and compare the full list of visible windows, so a window left open fails a
 * test as much as one that does not appear. Other tests pin down the fixed layouts: positions,
 * fonts, tab order, frames and sizes. No calculation is finished on this road, so the result
 * commands are expected to stay disabled.
 */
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

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// The members are public because the step functions in a table reach them through a WindowRoad
// reference, which protected access would refuse.
class WindowRoad : public UiFixture
{
public:
    // Seven names are compared in turn and any other text gives Form10, which is why that window
    // has no branch of its own. The returned window stays owned by windows.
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
    // Valid input for the prismatic dialog: rake angle 15°, clearance angle 10°, part length 100
    // mm, largest diameter 40 mm. The fields are set directly, without key events, and the caller
    // still has to click Ok.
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
    // The later dialogs are disabled as well as hidden; each is enabled when its turn on the road
    // comes.
    EXPECT_FALSE(windows->Form5->isEnabled());
    EXPECT_FALSE(windows->Form6->isEnabled());
    EXPECT_FALSE(windows->Form3->isEnabled());
    EXPECT_EQ(windows->Form9->size(), QSize(400, 458));
    EXPECT_EQ(windows->Form9->windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
}

// The column of eight buttons keeps the pitch of the first five, and the margin below the last
// that the five had.
TEST_F(WindowRoad, TheMainWindowsButtonsStandEvenlySpacedWithAMarginBelow)
{
    const ui::TForm9& m = *windows->Form9;
    const QPushButton* column[] = {m.Button1, m.Button2, m.Button3, m.Button4,
                                   m.Button5, m.Button6, m.Button7, m.Button8};
    for (std::size_t k = 1; k < std::size(column); ++k) {
        SCOPED_TRACE(column[k]->text().toStdString());
        EXPECT_EQ(column[k]->y() - column[k - 1]->y(), 40);
        EXPECT_EQ(column[k]->height(), 25);
    }
    // Both sides come to 73: Button5 ends at 240 + 25 = 265 in a height of 338, and Button8, three
    // steps of 40 lower, ends at 360 + 25 = 385 in a height of 458.
    EXPECT_EQ(m.height() - (m.Button8->y() + m.Button8->height()), 338 - (240 + 25));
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
    // The steps share one set of windows and each starts where the one before it stopped, so their
    // order matters. Ok with an empty field has to leave Form5 open and enabled, and the check of
    // errors after the loop shows that it raises no error box either.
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
    // Form5 was enabled while it was shown and is disabled again once the road has moved on; the
    // result commands still wait for a finished calculation.
    EXPECT_FALSE(windows->Form5->isEnabled());
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(programEnds, 0);
}

TEST_F(WindowRoad, TheCircularKindOpensItsOwnDialogAtItsPlace)
{
    windows->Form9->Button1->click();
    // The prismatic kind is the one chosen by default, so the circular dialog needs this explicit
    // choice. The kind is in the state by the time Ok has been handled.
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
        // The event is sent straight to the window, so the close handler runs also for windows
        // that are hidden at this point. QWidget::close(), which would hide an accepting window
        // itself, is not called here.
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

// What the layout of a control fixes: its text, its place (a size of -1 x -1 when the control is
// sized to its text) and its font.
struct ControlLayout
{
    const char* what;
    QWidget* control;
    const char* text;
    QRect place;
    const char* face;
    int pixels;
    bool bold, italic;
};

// The text of a label, a button or a line edit. The line edit is the fallback, taken by a cast
// without a check, so the layout table may hold no other kind of control.
QString TextOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return static_cast<QLineEdit*>(w)->text();
}

// The controls that take the focus with Tab, in the window's chain from its first one.
QList<QWidget*> TabChain(QWidget* window)
{
    // The focus chain is a ring, so the walk starts after the window and stops when it is back
    // there. isVisibleTo asks whether a control would show if the window did, which lets hidden
    // dialogs be examined too. A control is listed once, in chain order.
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !chain.contains(w))
            chain << w;
    return chain;
}

TEST_F(WindowRoad, TheMainWindowAndTheCutterDialogsKeepTheirLayouts)
{
    auto& m = *windows->Form9;
    auto& k = *windows->Form4;
    auto& p = *windows->Form5;
    auto& c = *windows->Form6;
    // Labels are reached by their order among the dialog's direct children, so adding or
    // reordering labels shifts these indices. In Form6 the indices 0 to 4 stand for the rows named
    // Label1, 2, 4, 5 and 6.
    const auto label = [](QWidget* dialog, int i) {
        return dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(i);
    };
    const char* tnr = "Times New Roman";
    const char* ms = "MS Sans Serif";
    // Moving this rectangle keeps its size of -1 x -1: at(13, 23) has its corner at 13, 23 and a
    // width of -1.
    const QRect byText(0, 0, -1, -1);
    const auto at = [byText](int x, int y) { return byText.translated(x, y); };
    const ControlLayout controls[] = {
        {"main Label1", m.Label1, "Расчет фасонных резцов", {63, 16, 267, 28}, tnr, 24, true, true},
        {"main Button1",
         m.Button1,
         "Ввод исходных данных",
         {66, 80, 261, 25},
         tnr,
         16,
         false,
         false},
        {"main Button2", m.Button2, "Вывод результатов", {67, 120, 261, 25}, tnr, 16, false, false},
        {"main Button3", m.Button3, "Вывод на печать", {67, 160, 261, 25}, tnr, 16, false, false},
        {"main Button4", m.Button4, "О программе", {68, 200, 260, 25}, tnr, 16, false, false},
        {"main Button5", m.Button5, "Завершить работу", {68, 240, 260, 25}, tnr, 16, false, false},
        {"main Button6", m.Button6, "Открыть расчет…", {68, 280, 260, 25}, tnr, 16, false, false},
        {"kind Label1", k.Label1, "Выберите резец:", {68, 11, 154, 24}, ms, 19, false, false},
        {"kind RadioButton2",
         k.RadioButton2,
         "Фасонный призматический",
         {7, 44, 275, 21},
         ms,
         19,
         false,
         false},
        {"kind RadioButton1",
         k.RadioButton1,
         "Фасонный круглый",
         {8, 72, 275, 25},
         ms,
         19,
         false,
         false},
        {"kind Button1", k.Button1, "Ok", {106, 116, 78, 25}, ms, 19, false, false},
        {"prismatic Label1", label(&p, 0), "Передний угол резца, °:", at(13, 23), ms, 16, false,
         false},
        {"prismatic Label2", label(&p, 1), "Задний угол резца, °:", at(13, 59), ms, 16, false,
         false},
        {"prismatic Label3", label(&p, 2), "Длина детали, мм:", at(13, 94), ms, 16, false, false},
        {"prismatic Label4", label(&p, 3), "Максимальный диаметр, мм:", at(13, 130), ms, 16, false,
         false},
        {"prismatic Edit1", p.Edit1, "", {245, 20, 52, 28}, ms, 16, false, false},
        {"prismatic Edit2", p.Edit2, "", {245, 56, 52, 28}, ms, 16, false, false},
        {"prismatic Edit3", p.Edit3, "", {245, 92, 52, 28}, ms, 16, false, false},
        {"prismatic Edit4", p.Edit4, "", {245, 128, 52, 28}, ms, 16, false, false},
        {"prismatic Button1", p.Button1, "Ok", {119, 163, 75, 26}, ms, 16, false, false},
        {"circular Label1", label(&c, 0), "Передний угол резца, °:", at(8, 23), ms, 16, false,
         false},
        {"circular Label2", label(&c, 1), "Задний угол резца, °:", at(8, 56), ms, 16, false, false},
        {"circular Label4", label(&c, 2), "Радиус резца Rmax, мм:", at(8, 91), ms, 16, false,
         false},
        {"circular Label5", label(&c, 3), "Длина детали, мм:", at(8, 124), ms, 16, false, false},
        {"circular Label6", label(&c, 4), "Максимальный диаметр, мм:", at(8, 157), ms, 16, false,
         false},
        {"circular Edit1", c.Edit1, "", {231, 16, 50, 28}, ms, 16, false, false},
        {"circular Edit2", c.Edit2, "", {231, 50, 50, 28}, ms, 16, false, false},
        {"circular Edit4", c.Edit4, "", {231, 84, 50, 28}, ms, 16, false, false},
        {"circular Edit5", c.Edit5, "", {231, 117, 50, 28}, ms, 16, false, false},
        {"circular Edit6", c.Edit6, "", {231, 151, 50, 28}, ms, 16, false, false},
        {"circular Button1", c.Button1, "Ok", {111, 195, 69, 26}, ms, 16, false, false},
    };
    for (const ControlLayout& l : controls) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(TextOf(l.control), QString::fromUtf8(l.text));
        // The size of a text-sized control depends on the fonts of the system, so just its corner
        // is compared.
        if (l.place.width() < 0)
            EXPECT_EQ(l.control->pos(), l.place.topLeft());
        else
            EXPECT_EQ(l.control->geometry(), l.place);
        // font() gives the family that was asked for, not the one the system substituted, so the
        // check holds where the face is not installed.
        const QFont font = l.control->font();
        EXPECT_EQ(font.family(), QString::fromUtf8(l.face));
        EXPECT_EQ(font.pixelSize(), l.pixels);
        EXPECT_EQ(font.bold(), l.bold);
        EXPECT_EQ(font.italic(), l.italic);
    }
    EXPECT_EQ(m.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 128)); // navy

    // The tabs are in the expected order of focus, which need not follow the positions: the kind
    // dialog starts at its Ok button, although that stands below both radio buttons.
    const struct
    {
        const char* what;
        QWidget* window;
        QSize size;
        QList<QWidget*> tabs;
    } dialogs[] = {
        {"main",
         &m,
         {400, 458},
         {m.Button1, m.Button2, m.Button3, m.Button4, m.Button5, m.Button6, m.Button7, m.Button8}},
        {"kind", &k, {298, 185}, {k.Button1, k.RadioButton2, k.RadioButton1, k.Button2}},
        {"prismatic", &p, {320, 228}, {p.Edit1, p.Edit2, p.Edit3, p.Edit4, p.Button1, p.Button2}},
        {"circular",
         &c,
         {299, 270},
         {c.Edit1, c.Edit2, c.Edit4, c.Edit5, c.Edit6, c.Button1, c.Button2}},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(d.window->size(), d.size);
        EXPECT_EQ(d.window->windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
        EXPECT_EQ(TabChain(d.window), d.tabs);
    }
}

// The results window alone grows and has a maximise box, its default size its least.
TEST_F(WindowRoad, EveryFramedWindowHasASystemMenuAndMinimiseButOnlyTheResultsMaximise)
{
    for (const char* name : {"Form9", "Form4", "Form5", "Form6", "Form3", "Form7", "Form8"}) {
        SCOPED_TRACE(name);
        const bool results = std::string(name) == "Form8";
        const Qt::WindowFlags flags = Window(name)->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(static_cast<bool>(flags & Qt::WindowMaximizeButtonHint), results);
        EXPECT_FALSE(flags & Qt::FramelessWindowHint);
        // Equal minimum and maximum sizes make a window fixed, so they must be equal for six of
        // these windows and differ for Form8.
        EXPECT_EQ(Window(name)->minimumSize() == Window(name)->maximumSize(), !results)
            << "resizable";
    }
    EXPECT_EQ(windows->Form8->size(), QSize(488, 413));
    EXPECT_EQ(windows->Form8->minimumSize(), QSize(488, 413));
}

TEST_F(WindowRoad, EachDialogOpensWithItsFirstControlFocused)
{
    windows->Form9->Button1->click();
    auto& kind = *windows->Form4;
    kind.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the test
    // waits for the activation before it looks at the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kind));
    EXPECT_EQ(QApplication::focusWidget(), kind.Button1);
    // Enter on the focused "Ok" presses it, with the default kind selected
    Enter(kind.Button1);
    auto& prismatic = *windows->Form5;
    ASSERT_EQ(VisibleWindows(), QList<QWidget*>{&prismatic});
    prismatic.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prismatic));
    EXPECT_EQ(QApplication::focusWidget(), prismatic.Edit1);
}

} // namespace

namespace {

// Enter on a focused button presses it, in every window, as Space does.
TEST_F(WindowRoad, EnterOnAFocusedButtonPressesIt)
{
    windows->Form9->Button4->setFocus();
    QTest::keyClick(windows->Form9->Button4, Qt::Key_Return);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form10.get()});
    windows->Form10->Button1Click();

    windows->Form9->Button1->setFocus();
    // Key_Enter is the key of the numeric pad and Key_Return the main one; both have to press a
    // button.
    QTest::keyClick(windows->Form9->Button1, Qt::Key_Enter);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form4.get()});
    QTest::keyClick(windows->Form4->Button1, Qt::Key_Return);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form5.get()});
}

} // namespace
