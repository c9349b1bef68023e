// The profile window's two "Далее" handlers: the cutter calculation proper.
#include "ui/Unit3.h"

#include "core/CalculationState.h"
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"
#include "drawing/CutterPicture.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "ui/ErrorBox.h"
#include "ui/Numbers.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit7.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

// The input layout of the profile window, as the next calculation starts it: no segments yet,
// so "Сброс" is disabled. The window stays hidden until the next parameter dialog shows it.
void RestoreInputLayout(TForm3& form, int imageLeft, int imageWidth, int imageHeight)
{
    for (QPushButton* kind : {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4}) {
        kind->show();
        kind->setEnabled(true);
    }
    form.BitBtn5->show();
    form.BitBtn5->setEnabled(false);
    form.Button1->hide();
    form.Button2->hide();
    form.StringGrid1->hide();
    form.Image1->setGeometry(imageLeft, form.Image1->y(), imageWidth, imageHeight);
    form.Image1->show();
    form.Image2->hide();
    form.Edit1->show();
    form.Label1->show();
    // the next profile starts with a kind button, not with a "Далее" now hidden
    form.BitBtn1->setFocus();
    form.hide();
}

} // namespace

void TForm3::Button1Click()
{
    RunHandler(
        [&] {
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

            StringGrid1->SetHeader(0, QString::fromUtf8("№п/п"));
            StringGrid1->SetHeader(1, QString::fromUtf8("D"));
            StringGrid1->SetHeader(2, QString::fromUtf8("es"));
            StringGrid1->SetHeader(3, QString::fromUtf8("ei"));

            core::MakeSymmetricDiameters(m_state);
            core::BuildProfileNodes(m_state);

            StringGrid1->SetRowCount(m_state.NodeCount + 1);
            for (int i = 1; i <= m_state.NodeCount; ++i) {
                const drawing::TextRow row = drawing::NodeRow(m_state, i, SystemDecimalSeparator());
                for (int c = 0; c < 4; ++c)
                    StringGrid1->SetCell(c, i, QString::fromStdString(row[c]));
            }

            StringGrid1->show();
            Button2->show();
            // the first "Далее" is hidden; the user goes on with the second
            Button2->setFocus();
        },
        this);
}

void TForm3::Button2Click()
{
    const bool done = RunHandler(
        [&] {
            hide();
            Image1->hide();
            Image2->setGeometry(10, Image2->y(), width() - 20, drawing::SurfaceHeight);
            Image2->show();
            StringGrid1->hide();

            core::SelectReferenceNodes(m_state);
            core::BuildSteps(m_state);
            drawing::DrawCutterPicture(m_state, CutterCanvas());
            Image2->update();
            m_state.CutterX = 0;
            m_state.CutterY = 0;
            m_state.CutterBitmap.surface = &CutterSurface();

            m_windows.Form7->PrepareAxialTable();
            core::SearchAngleTolerances(m_state);
            m_windows.Form7->PlaceOnScreen();
            m_windows.Form7->show();
            if (m_state.CutterKind != core::CutterKind::Prismatic)
                core::ComputeSettingTolerances(m_state);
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
    RestoreInputLayout(*this, SavedImageLeft, SavedImageWidth, SavedImageHeight);
}

} // namespace ui
