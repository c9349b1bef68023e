#include "ui/Unit3.h"

#include "core/CalculationState.h"
#include "drawing/SketchSurface.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {
QPushButton* MakeKindButton(QWidget* parent, int top, const char* hint)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(12, top, 80, 80);
    button->setToolTip(QString::fromUtf8(hint));
    return button;
}
} // namespace

TForm3::TForm3(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(640, 480)),
      m_sketch(drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32),
      m_cutter(drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32),
      m_sketchCanvas(m_sketch), m_cutterCanvas(m_cutter)
{
    m_sketch.fill(Qt::white);
    m_cutter.fill(Qt::white);
    const QFont font16 = MakeFont("Times New Roman", 16);

    BitBtn1 = MakeKindButton(this, 8, "Эта кнопка для ввода данных для цилиндрического участка детали");
    BitBtn2 = MakeKindButton(this, 96, "Эта кнопка для ввода данных для конического участка детали");
    BitBtn4 = MakeKindButton(this, 184,
                             "Эта кнопка для ввода данных для вогнутого участка детали. Внимание! "
                             "Вводите верные данные что бы не получить не верных результатов.");
    BitBtn3 = MakeKindButton(this, 272,
                             "Эта кнопка для ввода данных для выгнутого участка детали. Внимание! "
                             "Вводите верные данные что бы не получить не правильных результатов.");
    BitBtn5 = new QPushButton(QString::fromUtf8("Сброс"), this);
    BitBtn5->setGeometry(12, 368, 80, 25);
    BitBtn5->setFont(font16);
    BitBtn5->setToolTip(QString::fromUtf8("Сброс последнего участка"));

    Image1 = new PictureBox(this);
    Image1->setGeometry(100, 8, 525, 345);
    Image1->FollowSurface(&m_sketch);

    Label1 = new QLabel(this);
    Label1->move(172, 383);
    Label1->setFont(MakeFont("Times New Roman", 15));

    Edit1 = new NumericEdit(this);
    Edit1->setGeometry(436, 376, 97, 27);
    Edit1->setFont(font16);
    Edit1->setToolTip(QString::fromUtf8("Окошко для ввода данных"));
    Label1->setBuddy(Edit1);

    Button1 = new QPushButton(QString::fromUtf8("Далее"), this);
    Button1->setGeometry(328, 376, 75, 25);
    Button1->setFont(font16);

    Image2 = new PictureBox(this);
    Image2->FollowSurface(&m_cutter);
    Image2->hide();

    StringGrid1 = new StringGrid(4, 40, this);
    StringGrid1->setGeometry(444, 8, 180, 360);
    StringGrid1->setFont(MakeFont("Times New Roman", 13));
    StringGrid1->hide();

    Button2 = new QPushButton(QString::fromUtf8("Далее"), this);
    Button2->setGeometry(328, 376, 75, 25);
    Button2->setFont(font16);
    Button2->hide();

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    setEnabled(false);
    FormCreate();
}

void TForm3::FormCreate()
{
    m_state.SketchX = 0;
    m_state.SegmentCount = 0;
    m_state.CutterX = 0;
    m_state.CutterY = 0;
    m_state.CurrentKind = core::SegmentKind::None;
    m_state.InputStep = 0;
    m_state.CurrentSegment = 1;
    BitBtn5->setEnabled(false);
    Edit1->setEnabled(false);
    Button1->hide();
}

void TForm3::ClearDrawingSurfaces()
{
    drawing::ClearDrawingSurfaces(m_sketchCanvas, m_cutterCanvas);
    Image1->update();
    Image2->update();
}

void TForm3::SetupSketchCanvas(double Dmax, double Lmax)
{
    drawing::SetupSketchCanvas(m_state, m_sketchCanvas, Dmax, Lmax);
}

} // namespace ui
