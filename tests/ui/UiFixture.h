#pragma once

#include "core/CalculationState.h"
#include "support/RecordingDialogs.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The whole program for one test: its own state and its own eight windows, error boxes
// recorded instead of shown, and the end of the program observed instead of happening.
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windows = std::make_unique<ui::Windows>(state, dialogs);
        windows->ShowMainWindow();
    }
    void TearDown() override { windows.reset(); }

    // The top-level windows of this program that are visible now; tooltips and popup menus
    // are not windows of the road.
    QList<QWidget*> VisibleWindows() const
    {
        QList<QWidget*> visible;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup)
                visible << w;
        return visible;
    }

    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }

    RecordingDialogs dialogs;
    QStringList& errors = dialogs.errors;
    int& programEnds = dialogs.programEnds;
    core::CalculationState state;
    std::unique_ptr<ui::Windows> windows;
};
