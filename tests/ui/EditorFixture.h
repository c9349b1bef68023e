#pragma once

// The design editor on the guide's example, driven by keys as the user drives it.
#include "FinishedCalculation.h"
#include "TypedDesign.h"
#include "UiFixture.h"
#include "support/DesignTexts.h"

#include "core/DesignEditing.h"
#include "drawing/DrawingRunView.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "files/DesignFile.h"
#include "files/Numbers.h"
#include "ui/DesignEditor.h"
#include "ui/OpenDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>

namespace editor_fixture {

using design_texts::SteppedShaft;

constexpr int L = 1, D1 = 2, Ei1 = 4;

inline core::Design Shaft()
{
    return design_texts::WithSeparator(SteppedShaft(), files::SystemDecimalSeparator());
}

inline QStringList Cells(const QTableWidget& table)
{
    QStringList cells{QString::number(table.rowCount())};
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
    return cells;
}

inline QStringList Cells(const core::TextTable& table)
{
    QStringList cells{QString::number(table.size() - 1)};
    for (std::size_t r = 1; r < table.size(); ++r)
        for (const std::string& text : table[r])
            cells << QString::fromStdString(text);
    return cells;
}

// The design a file holds, as the reader reads it; none when it refuses the file.
inline core::Design ReadBack(const QString& path)
{
    auto read = files::ReadDesignFile(path, files::SystemDecimalSeparator());
    EXPECT_TRUE(std::holds_alternative<core::Design>(read));
    return std::holds_alternative<core::Design>(read) ? std::get<core::Design>(read)
                                                      : core::Design{};
}

// What the node table must show for a design, worked out without any window.
inline core::TextTable NodesOf(const core::Design& design)
{
    core::CalculationState s;
    drawing::CanvasRecording sketch(drawing::SurfaceWidth, drawing::SurfaceHeight);
    drawing::CanvasRecording cutter(drawing::SurfaceWidth, drawing::SurfaceHeight);
    const char separator = files::SystemDecimalSeparator();
    drawing::DrawingRunView view(s, sketch, cutter, separator);
    EXPECT_FALSE(core::RunDesign(design, s, view, separator));
    return core::NodeDepthTable(s, separator);
}

class EditorFixture : public UiFixture
{
protected:
    // A copy of the guide's example opened (a save writes into the design's own file) and its
    // results window on the screen.
    void OpenExampleResults()
    {
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut"), ExamplePath()));
        QFile::setPermissions(ExamplePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(ui::OpenDesignFile(*windows, state, ExamplePath()));
        windows->Form9->Button2->click();
        ASSERT_TRUE(windows->Form8->isVisible());
        windows->Form8->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Form8.get()));
    }

    QString ExamplePath() const { return folder.filePath(QStringLiteral("stepped-shaft.fcut")); }
    QTemporaryDir folder;

    ui::DesignEditor& Editor() { return *windows->Editor; }

    // A key as the user presses it: to whatever has the focus in the active window.
    int keys = 0;
    static QWidget* Focus()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : QApplication::activeWindow();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ++keys;
        QWidget* focus = Focus();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, key, modifiers);
    }
    void TypeText(const QString& text)
    {
        keys += static_cast<int>(text.size());
        for (QChar c : text) {
            QWidget* focus = Focus();
            ASSERT_TRUE(focus);
            if (c.unicode() < 0x80) {
                QTest::keyClicks(focus, QString(c));
                continue;
            }
            // a letter of another layout: its key as the keyboard reports it, with its text
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, focus, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, Focus(), key, QString(c), Qt::NoModifier);
        }
    }
    // Ctrl+E in the results window: the editor comes up, active.
    void PressEdit()
    {
        Press(Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(windows->Editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Editor.get()));
    }
    // Ctrl+E in another window on the screen.
    void PressEditFrom(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_NO_FATAL_FAILURE(PressEdit());
    }
    // A text typed into a cell of the segment table and Enter.
    void TypeInto(int row, int column, const QString& text)
    {
        windows->Editor->Segments->setFocus();
        windows->Editor->Segments->setCurrentCell(row, column);
        TypeText(text);
        Press(Qt::Key_Return);
    }
    QString CellText(int row, int column) const
    {
        const QTableWidgetItem* item = windows->Editor->Segments->item(row, column);
        return item ? item->text() : QString();
    }
    // The current cell of the segment table.
    std::pair<int, int> Current() const
    {
        return {windows->Editor->Segments->currentRow(),
                windows->Editor->Segments->currentColumn()};
    }
};

} // namespace editor_fixture
