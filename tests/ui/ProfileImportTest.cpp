/*
 * Tests of importing a DXF drawing's profile, from the parsed drawing through the preview dialog
 * to the design in the editor. Some tests build the dialog or the preview widget directly, others
 * click the main window's button and answer the file choice through the fixture's dialogs hooks.
 * Error boxes are read back from the errors list, so a refusal shows there as one more entry,
 * while an accepted import shows as a design.
 */
#include "UiFixture.h"
#include "ui/DesignEditor.h"
#include "ui/NumericEdit.h"
#include "ui/ProfileImportDialog.h"
#include "ui/Unit9.h"

#include "cad/DxfReading.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

namespace {

const QString Fixture =
    QStringLiteral(FORMCUTTER_SOURCE_DIR "/tests/import/fixtures/ezdxf-r12.dxf");

// The bytes stay in a named local because ReadDxf gets only a view of them, which must stay valid
// during the call.
core::PartDrawing FixtureDrawing()
{
    QFile file(Fixture);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    return cad::ReadDxf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .drawing;
}

using ProfileImport = UiFixture;

TEST_F(ProfileImport, ThePreviewShowsTheSegmentsAndGivesTheDesignOfWhatItShows)
{
    ui::ProfileImportDialog dialog(FixtureDrawing(), QStringLiteral("part.dxf"), dialogs);
    ASSERT_EQ(dialog.Segments->rowCount(), 7);
    EXPECT_EQ(dialog.Segments->item(2, 1)->text(), QString::fromUtf8("выпуклая дуга"));
    EXPECT_EQ(dialog.Segments->item(2, 5)->text(), QStringLiteral("28"));
    EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());

    // another axis: the profile above it, its diameters measured from it
    const int through = dialog.Axis->findText(QStringLiteral("10"));
    // findText gives -1 for a missing entry, and selecting -1 would clear the combo box instead of
    // choosing an axis.
    ASSERT_GE(through, 0);
    dialog.Axis->setCurrentIndex(through);
    // item() returns null for a row that does not exist, so the row count is asserted before any
    // cell is read.
    ASSERT_GT(dialog.Segments->rowCount(), 0);
    EXPECT_EQ(dialog.Segments->item(0, 1)->text(), QString::fromUtf8("выпуклая дуга"));
    EXPECT_EQ(dialog.Segments->item(0, 3)->text(), QStringLiteral("4"));
    dialog.Axis->setCurrentIndex(0);
    EXPECT_EQ(dialog.Segments->rowCount(), 7);

    // a tolerance that is none is refused by its error box, and the dialog stays
    dialog.ByDeviations->setChecked(true);
    // The upper deviation -0.1 lies below the lower one 0.1. Lowering Ei to -0.2 further down
    // leaves a band of -0.1 - (-0.2) = 0.1, which is accepted.
    dialog.Es->setText(QStringLiteral("-0.1"));
    dialog.Ei->setText(QStringLiteral("0.1"));
    dialog.accept();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(dialog.Accepted());

    dialog.Ei->setText(QStringLiteral("-0.2"));
    dialog.CutterKind->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Rmax->isEnabled());
    dialog.Rmax->setText(QStringLiteral("40"));
    dialog.accept();
    ASSERT_TRUE(dialog.Accepted());
    const core::Design& d = *dialog.Accepted();
    EXPECT_EQ(d.cutter.kind, core::CutterKind::Circular);
    EXPECT_EQ(d.cutter.Rmax, "40");
    ASSERT_EQ(d.segments.size(), 7u);
    EXPECT_EQ(d.segments[0].ei1, "-0.2");
}

// From the main window: the drawing chosen, the preview accepted, the design in the editor as
// one step of its undo.
TEST_F(ProfileImport, TheMainWindowsCommandOpensTheDesignInTheEditorWithUndo)
{
    dialogs.openFileName = [](const QString&) { return Fixture; };
    // Queued before the click, since click() returns only after the dialog closes: the zero timer
    // fires in the dialog's own event loop and presses Ok there.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<ui::ProfileImportDialog*>(w))
                dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    });
    windows->Form9->Button8->click();
    ASSERT_TRUE(windows->Editor);
    ui::DesignEditor& editor = *windows->Editor;
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.CurrentDesign().segments.size(), 7u);
    EXPECT_EQ(editor.CurrentDesign().segments[0].fit1, "h12");
    ASSERT_EQ(editor.UndoStack().count(), 1);
    EXPECT_EQ(editor.UndoStack().text(0), QString::fromUtf8("Импорт профиля из DXF"));
    // The whole import is one undo step, so a single undo leads back to the empty design.
    editor.UndoStack().undo();
    EXPECT_TRUE(editor.CurrentDesign().segments.empty());
}

TEST_F(ProfileImport, AProfileThatCannotBeCutCannotBeAccepted)
{
    core::PartDrawing drawing = FixtureDrawing();
    // One added curve is enough to refuse the whole profile: the message names its type and the
    // table stays empty, although the same drawing without it gives seven segments.
    drawing.curves.push_back({"SPLINE", {{20, 11}}});
    ui::ProfileImportDialog dialog(std::move(drawing), QStringLiteral("part.dxf"), dialogs);
    EXPECT_TRUE(dialog.Refusal->text().contains(QStringLiteral("SPLINE")));
    EXPECT_FALSE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(dialog.Segments->rowCount(), 0);
}

// The preview fits the whole drawing with a margin of 12 pixels, y upwards, and draws the
// segment found over the drawing's own grey line in the first segment's colour.
TEST_F(ProfileImport, ThePreviewDrawsTheSegmentOverTheDrawingWhereItLies)
{
    core::PartDrawing drawing;
    // Of the two lines only the one at y = 5 becomes a segment, so the pixel tested below lies on
    // that line.
    drawing.edges = {{0, 0, 10, 0, 0, "LINE", true}, {0, 5, 10, 5, 0, "LINE", false}};
    const core::FoundProfile profile = core::FindProfile(drawing);
    ASSERT_EQ(profile.segments.size(), 1u);
    ui::DrawingPreview preview;
    preview.resize(520, 260);
    // Both are passed by address and have to outlive the grab, which paints from them.
    preview.Show(&drawing, &profile);
    const QImage image = preview.grab().toImage();
    // scale min(496 / 10, 236 / 5) = 47.2: the line at y = 260 - 12 - 5 * 47.2 = 12
    const QColor on = image.pixelColor(100, 12), above = image.pixelColor(100, 4);
    // A grey has equal channels, so high blue with low red can only be the segment's colour. The
    // second pixel, 8 above the line, lies in the 12 pixel margin and stays white.
    EXPECT_GT(on.blue(), 150);
    EXPECT_LT(on.red(), 60);
    EXPECT_EQ(above, QColor(Qt::white));
}

TEST_F(ProfileImport, ADrawingThatCannotBeReadGetsItsErrorBox)
{
    // The file exists but is not a DXF drawing, so it is the reading that fails, not the choice of
    // file.
    dialogs.openFileName = [](const QString&) {
        return QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut");
    };
    windows->Form9->Button8->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QString::fromUtf8("не прочитан")));
    EXPECT_FALSE(windows->Editor);
}

} // namespace
