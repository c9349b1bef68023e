// The profile window's two "Далее" handlers: the cutter calculation proper.
#include "ui/Dialogs.h"
#include "ui/Unit3.h"

#include "core/CalculationSequence.h"
#include "core/CalculationState.h"
#include "drawing/CutterPicture.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "files/Numbers.h"
#include "files/QtCanvas.h"
#include "ui/ErrorBox.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit7.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace ui {

void TForm3::Button1Click()
{
    RunHandler(
        m_windows.dialogs,
        [&] {
            ShowNodesLayout();
            core::ComputeProfileNodes(m_state);
            ShowNodes(core::NodeTable(m_state, files::SystemDecimalSeparator()));
        },
        this);
}

void TForm3::ShowNodesLayout()
{
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        button->hide();

    // the sketch, reduced, makes room for the node grid at the right
    SavedImageLeft = Image1->x();
    SavedImageWidth = Image1->width();
    SavedImageHeight = Image1->height();
    Image1->setGeometry(10, Image1->y(), 440, 360);

    Edit1->hide();
    Button1->hide();
    Label1->hide();

    const core::TextRow& headers = core::NodeTableHeader;
    for (int c = 0; c < 4; ++c)
        StringGrid1->SetHeader(c, QString::fromStdString(headers[c]));
}

void TForm3::ShowNodes(const core::TextTable& nodes)
{
    // the header row is the layout's; the rows below are the nodes
    StringGrid1->SetRowCount(static_cast<int>(nodes.size()));
    for (std::size_t i = 1; i < nodes.size(); ++i)
        for (int c = 0; c < 4; ++c)
            StringGrid1->SetCell(c, static_cast<int>(i), QString::fromStdString(nodes[i][c]));

    StringGrid1->show();
    Button2->show();
    // the first "Далее" is hidden; the user goes on with the second
    Button2->setFocus();
}

void TForm3::Button2Click()
{
    const bool done = RunHandler(
        m_windows.dialogs,
        [&] {
            ShowCutterLayout();
            core::DesignCutterProfile(m_state, CutterView(), files::SystemDecimalSeparator());
        },
        this);

    if (!done) {
        // The calculation stopped half way, with this window already hidden: the main window
        // comes back with its result commands as they were, so the results of an earlier
        // calculation stay available, and a new calculation can start.
        m_windows.Form7->hide();
        m_windows.Form9->PlaceOnScreen();
        m_windows.Form9->show();
    }
    RestoreInputLayout();
}

void TForm3::ShowCutterLayout()
{
    hide();
    Image1->hide();
    Image2->setGeometry(10, Image2->y(), width() - 20, drawing::SurfaceHeight);
    Image2->show();
    StringGrid1->hide();
}

void TForm3::DrawCutterPicture()
{
    drawing::DrawCutterPicture(m_state, CutterCanvas());
    Image2->update();
}

void TForm3::PrepareCutterPicture()
{
    // On the cutter surface's own canvas, which keeps what its texts paint from their second
    // writing on, whatever it writes them on. So it writes them on a small white picture of the
    // surface's kind put in the surface's place: the surface is given back as it was, neither
    // copied nor drawn on (at start it shares the sketch's picture, and would be parted from it).
    constexpr int LabelsReach = 64; // every label, written at a corner, within this square
    QImage surface = std::exchange(m_cutter, QImage(LabelsReach, LabelsReach, m_cutter.format()));
    m_cutter.fill(Qt::white);
    const drawing::Font font = m_cutterPixels.CurrentFont();
    for (int writing = 0; writing < 2; ++writing)
        drawing::DrawEveryLabel(m_cutterPixels);
    m_cutterPixels.SetFont(font);
    m_cutterPixels.SetBrushStyle(drawing::BrushStyle::Solid); // as the clearing leaves it
    m_cutter = std::move(surface);
}

void TForm3::PrepareAxialTable(const core::TextRow& firstRowStart)
{
    m_windows.Form7->PrepareAxialTable(firstRowStart);
}

void TForm3::ShowAxialWindow()
{
    m_windows.Form7->PlaceOnScreen();
    m_windows.Form7->show();
}

// The input layout of the profile window, as the next calculation starts it: no segments yet,
// so "Сброс" is disabled. The window stays hidden until the next parameter dialog shows it.
void TForm3::RestoreInputLayout()
{
    for (QPushButton* kind : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        kind->show();
        kind->setEnabled(true);
    }
    BitBtn5->show();
    BitBtn5->setEnabled(false);
    Button1->hide();
    Button2->hide();
    StringGrid1->hide();
    Image1->setGeometry(SavedImageLeft, Image1->y(), SavedImageWidth, SavedImageHeight);
    Image1->show();
    Image2->hide();
    Edit1->show();
    Label1->show();
    // the next profile starts with a kind button, not with a "Далее" now hidden
    BitBtn1->setFocus();
    hide();
}

} // namespace ui
