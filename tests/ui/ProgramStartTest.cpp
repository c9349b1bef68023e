#include "core/CalculationState.h"
#include "support/RecordingDialogs.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The widgets made without a parent, in the order they are made: each widget is sent a Create
// event from its constructor, before the windows' own constructors run. Pages made before
// they are put in a notebook are among them.
class CreationOrder : public QObject
{
public:
    CreationOrder() { qApp->installEventFilter(this); }
    ~CreationOrder() override { qApp->removeEventFilter(this); }

    QList<QWidget*> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Create && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->parentWidget() && !windows.contains(widget))
                windows << widget;
        }
        return false;
    }
};

// Notes, at the first press, key or close request a widget itself receives, whether the
// hidden windows were made by then.
class FirstActionSeen : public QObject
{
public:
    FirstActionSeen(QWidget& target, std::function<bool()> windowsMade)
        : m_windowsMade(std::move(windowsMade))
    {
        target.installEventFilter(this);
    }

    bool seen = false;
    bool windowsMadeBefore = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (!seen &&
            (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Close)) {
            seen = true;
            windowsMadeBefore = m_windowsMade();
        }
        return false;
    }

private:
    std::function<bool()> m_windowsMade;
};

// The program as it starts: the main window made and shown, the seven others to follow.
class ProgramStart : public ::testing::Test
{
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override { windows.reset(); }

    void StartProgram()
    {
        windows.reset();
        created.windows.clear();
        state = core::CalculationState{};
        dialogs.errors.clear();
        dialogs.programEnds = 0;
        windows = std::make_unique<ui::Windows>(state, dialogs,
                                                ui::Windows::Start::HiddenWindowsAfterFirstPaint);
        windows->ShowMainWindow();
    }

    // The windows among the parentless widgets, in the order they were made.
    QList<QWidget*> WindowsAsCreated() const
    {
        const QList<QWidget*> known = WindowsInTheirOrder();
        QList<QWidget*> made;
        for (QWidget* w : created.windows)
            if (known.contains(w))
                made << w;
        return made;
    }

    QList<QWidget*> WindowsInTheirOrder() const
    {
        return {windows->Form9.get(), windows->Form4.get(), windows->Form5.get(),
                windows->Form6.get(), windows->Form3.get(), windows->Form7.get(),
                windows->Form8.get(), windows->Form10.get()};
    }
    static QList<QWidget*> VisibleWindows()
    {
        QList<QWidget*> visible;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                visible << w;
        return visible;
    }

    CreationOrder created; // before the windows, to see every one of them made
    core::CalculationState state;
    RecordingDialogs dialogs;
    std::unique_ptr<ui::Windows> windows;
};

TEST_F(ProgramStart, TheOtherWindowsFollowTheMainWindowsFirstPaintInTheirOrder)
{
    ASSERT_EQ(created.windows, QList<QWidget*>{windows->Form9.get()});
    EXPECT_EQ(windows->Form10, nullptr);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->Form9.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->Form10 != nullptr; }));

    EXPECT_EQ(WindowsAsCreated(), WindowsInTheirOrder());
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_FALSE(windows->Form9->Button2->isEnabled());
    EXPECT_FALSE(windows->Form9->Button3->isEnabled());
    EXPECT_FALSE(windows->Form5->isEnabled());
    EXPECT_FALSE(windows->Form3->isEnabled());
}

// While it waits for its user, the program makes the axial window's native window and polishes
// it and writes the cutter picture's texts on its canvas, for the first calculation not to:
// nothing more shows, and the cutter surface stays white, still the one white picture the
// sketch's surface is until a calculation draws on either.
TEST_F(ProgramStart, TheFirstCalculationsWindowIsPreparedHidden)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->Form9.get()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return windows->Form7 && windows->Form7->testAttribute(Qt::WA_WState_Created); }));

    EXPECT_TRUE(windows->Form7->testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(windows->Form7->BitBtn1->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_EQ(WindowsAsCreated(), WindowsInTheirOrder());
    const QImage& cutter = windows->Form3->CutterSurface();
    QImage white(cutter.size(), cutter.format());
    white.fill(Qt::white);
    EXPECT_EQ(cutter, white);
    EXPECT_EQ(windows->Form3->SketchSurface().constBits(), cutter.constBits());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// A user acting before the main window has painted: the action is handled as on a program
// whose windows were all made before it showed.
TEST_F(ProgramStart, AnActionRightAfterShowFindsEveryWindowMade)
{
    const struct
    {
        const char* what;
        std::function<QWidget*(ui::TForm9&)> target; // the widget the event goes to, if any
        std::function<void(ui::TForm9&)> act;
        std::function<QList<QWidget*>(ui::Windows&)> visible;
        int programEnds;
    } actions[] = {
        {"a click on \"Ввод исходных данных\"", [](ui::TForm9& m) { return m.Button1; },
         [](ui::TForm9& m) { QTest::mouseClick(m.Button1, Qt::LeftButton); },
         [](ui::Windows& w) { return QList<QWidget*>{w.Form4.get()}; }, 0},
        {"the space key on \"О программе\"", [](ui::TForm9& m) { return m.Button4; },
         [](ui::TForm9& m) {
             m.Button4->setFocus();
             QTest::keyClick(m.Button4, Qt::Key_Space);
         },
         [](ui::Windows& w) { return QList<QWidget*>{w.Form10.get()}; }, 0},
        {"a screen reader pressing \"О программе\", with no input event",
         [](ui::TForm9&) { return nullptr; }, [](ui::TForm9& m) { m.Button4->click(); },
         [](ui::Windows& w) { return QList<QWidget*>{w.Form10.get()}; }, 0},
        {"closing the main window", [](ui::TForm9& m) { return &m; },
         [](ui::TForm9& m) { m.close(); }, [](ui::Windows&) { return QList<QWidget*>{}; }, 1},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        StartProgram();
        ASSERT_EQ(windows->Form4, nullptr) << "the main window painted before the action";

        std::unique_ptr<FirstActionSeen> seen;
        if (QWidget* target = a.target(*windows->Form9))
            seen = std::make_unique<FirstActionSeen>(*target,
                                                     [&] { return windows->Form10 != nullptr; });

        a.act(*windows->Form9);

        if (seen) {
            EXPECT_TRUE(seen->seen);
            EXPECT_TRUE(seen->windowsMadeBefore);
        }
        EXPECT_EQ(WindowsAsCreated(), WindowsInTheirOrder());
        EXPECT_EQ(VisibleWindows(), a.visible(*windows));
        EXPECT_EQ(dialogs.programEnds, a.programEnds);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    }
}

} // namespace
