#include "ui/Unit7.h"

#include "core/CalculationSequence.h"
#include "drawing/ResultsPages.h"
#include "drawing/SystemPictures.h"
#include "files/Numbers.h"
#include "files/QtCanvas.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace ui {

namespace {

QPushButton* MakeSystemButton(QWidget* parent, core::DimensioningSystem system, int left)
{
    QImage picture(drawing::SystemPictureWidth, drawing::SystemPictureHeight, QImage::Format_RGB32);
    files::QtCanvas canvas(picture);
    drawing::DrawSystemPicture(canvas, system);

    auto* button = new QPushButton(parent);
    button->setGeometry(left, 52, 205, 185);
    button->setIcon(QPixmap::fromImage(picture));
    button->setIconSize(picture.size());
    const std::string_view name = drawing::SystemName(system);
    button->setAccessibleName(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    return button;
}

} // namespace

TForm7::TForm7(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(640, 480))
{
    Label1 = new QLabel(QString::fromUtf8("Расчет допусков на осевые размеры резца:"), this);
    Label1->setFont(MakeFont("Times New Roman", 24, true, true));
    SetTextColour(Label1, Qt::blue);
    Label1->move(88, 0);
    Label1->adjustSize();
    Label2 = new QLabel(QString::fromUtf8("Введите систему поверхности детали"), this);
    Label2->setFont(MakeFont("MS Sans Serif", 16, true, true));
    SetTextColour(Label2, Qt::black);
    Label2->move(147, 28);
    Label2->adjustSize();

    BitBtn1 = MakeSystemButton(this, core::DimensioningSystem::Open, 4);
    BitBtn2 = MakeSystemButton(this, core::DimensioningSystem::Enveloping, 212);
    BitBtn3 = MakeSystemButton(this, core::DimensioningSystem::Enveloped, 420);

    StringGrid1 = new StringGrid(5, 50, this);
    StringGrid1->setGeometry(4, 256, 275, 140);
    StringGrid1->NameByLabel(*Label1);
    Image1 = new PictureBox(this);
    Image1->setGeometry(288, 256, 337, 181);
    NameAsPartSketch(*Image1);

    const QFont buttons = MakeFont("MS Sans Serif", 16);
    Button1 = new QPushButton(QString::fromUtf8("Сброс"), this);
    Button1->setGeometry(96, 404, 81, 29);
    Button1->setFont(buttons);
    Button2 = new QPushButton(QString::fromUtf8("Далее"), this);
    Button2->setGeometry(196, 404, 81, 29);
    Button2->setFont(buttons);
    ResetButtons();

    connect(BitBtn1, &QPushButton::clicked, this, &TForm7::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm7::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm7::BitBtn3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

void TForm7::PrepareAxialTable()
{
    PrepareAxialTable(m_state.SegmentCount >= 1
                          ? core::AxialRowStart(m_state, 1, files::SystemDecimalSeparator())
                          : core::TextRow{});
}

void TForm7::PrepareAxialTable(const core::TextRow& firstRowStart)
{
    // Part of the profile window's second "Далее", not a handler of its own: a fault forming
    // the first row stops that handler in core, so the tolerance search does not run and this
    // window is not shown.
    for (int c = 0; c < 5; ++c)
        StringGrid1->SetHeader(c, QString::fromStdString(core::AxialWindowHeader[c]));
    StringGrid1->SetRowCount(m_state.SegmentCount + 1);
    if (!firstRowStart.empty())
        WriteRowStart(1, firstRowStart);
    const QImage* sketch = ProfilePicture(m_windows, m_state.PartSketchBitmap);
    Image1->SetPicture(sketch ? *sketch : QImage());
}

void TForm7::BitBtn1Click()
{
    ApplySystem(core::DimensioningSystem::Open);
}
void TForm7::BitBtn2Click()
{
    ApplySystem(core::DimensioningSystem::Enveloping);
}
void TForm7::BitBtn3Click()
{
    ApplySystem(core::DimensioningSystem::Enveloped);
}

void TForm7::ApplySystem(core::DimensioningSystem system)
{
    RunHandler(
        m_windows.dialogs,
        [&] {
            Button1->setEnabled(true);
            const int r = m_state.AxialRow;
            core::ChooseDimensioningSystem(m_state, system, &m_windows.Record);
            // the buttons follow the row before its texts are formed, so a fault in forming
            // them cannot leave a system button offered past the last row
            FollowComputedRow();
            WriteRow(core::AxialRowTextsOf(m_state, r, system, files::SystemDecimalSeparator()));
        },
        this);
}

void TForm7::ShowRow(const core::AxialRowTexts& texts)
{
    FollowComputedRow();
    WriteRow(texts);
}

void TForm7::FollowComputedRow()
{
    Button1->setEnabled(true);
    if (m_state.AxialRow > m_state.SegmentCount) {
        // every row has its system: the user goes on with "Далее"
        Button2->show();
        Button2->setFocus();
        SetSystemButtonsEnabled(false);
    }
}

void TForm7::WriteRow(const core::AxialRowTexts& texts)
{
    for (int c = 2; c <= 4; ++c)
        StringGrid1->SetCell(c, texts.row, QString::fromStdString(texts.results[c - 2]));
    if (!texts.nextStart.empty())
        WriteRowStart(texts.row + 1, texts.nextStart);
}

void TForm7::Button1Click()
{
    RunHandler(
        m_windows.dialogs,
        [&] {
            core::StepBackAxialRow(m_state);
            SetSystemButtonsEnabled(true);
            Button2->hide();
            for (int c = 2; c <= 4; ++c)
                StringGrid1->SetCell(c, m_state.AxialRow, QString());
            if (m_state.AxialRow <= 1) {
                // back at the first row: the user chooses its system again
                BitBtn1->setFocus();
                Button1->setEnabled(false);
            }
        },
        this);
}

void TForm7::Button2Click()
{
    const bool published = RunHandler(
        m_windows.dialogs,
        [&] { Publish(core::BuildResultsPages(m_state, files::SystemDecimalSeparator())); }, this);
    // a fault while publishing must not leave the user without any window
    if (!published)
        show();
}

void TForm7::Publish(const core::ResultsPages& pages, bool showMainWindow)
{
    hide();
    m_windows.Form8->PublishResults(pages);
    m_windows.DesignPublished();
    m_windows.Form9->EnableResultCommands();
    if (showMainWindow) {
        m_windows.Form9->show();
        // the next step is to look at the results; Enter must not start a new input over them
        m_windows.Form9->Button2->setFocus();
    }
    ResetButtons();
}

void TForm7::ResetButtons()
{
    SetSystemButtonsEnabled(true);
    // the next calculation's table starts with the choice of a system
    BitBtn1->setFocus();
    Button1->setEnabled(false);
    Button2->hide();
}

void TForm7::SetSystemButtonsEnabled(bool enabled)
{
    BitBtn1->setEnabled(enabled);
    BitBtn2->setEnabled(enabled);
    BitBtn3->setEnabled(enabled);
}

void TForm7::WriteRowStart(int row, const core::TextRow& start)
{
    StringGrid1->SetCell(0, row, QString::fromStdString(start[0]));
    StringGrid1->SetCell(1, row, QString::fromStdString(start[1]));
}

} // namespace ui
