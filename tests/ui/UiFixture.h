#pragma once

#include "core/CalculationState.h"
#include "ui/ErrorBox.h"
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
        m_previousSink = ui::SetErrorBoxSink([this](const QString& text) { errors << text; });
        m_previousHook = ui::SetEndProgramHook([this] { ++programEnds; });
        windows = std::make_unique<ui::Windows>(state);
        windows->ShowMainWindow();
    }
    void TearDown() override
    {
        windows.reset();
        ui::SetErrorBoxSink(std::move(m_previousSink));
        ui::SetEndProgramHook(std::move(m_previousHook));
    }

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

    core::CalculationState state;
    std::unique_ptr<ui::Windows> windows;
    QStringList errors;
    int programEnds = 0;

private:
    ui::ErrorBoxSink m_previousSink;
    ui::EndProgramHook m_previousHook;
};
