#include "ui/Unit3.h"

#include "core/CalculationState.h"
#include "drawing/KindButtonPictures.h"
#include "drawing/PartSketch.h"
#include "drawing/SketchDimensions.h"
#include "drawing/SketchSurface.h"
#include "files/Numbers.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Windows.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace ui {

namespace {

// the picture's side on an 80 x 80 button, clear of the button's frame
constexpr int KindPictureSize = 64;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Drawn at the screen's own pixel density, so the lines stay one and two pixels wide there.
QIcon KindPicture(core::SegmentKind kind, qreal pixelRatio)
{
    const int side = static_cast<int>(std::ceil(KindPictureSize * pixelRatio));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    files::QtCanvas canvas(picture);
    drawing::DrawKindButtonPicture(canvas, kind, side);
    picture.setDevicePixelRatio(pixelRatio);
    return QIcon(QPixmap::fromImage(picture));
}

QPushButton* MakeKindButton(QWidget* parent, int top, core::SegmentKind kind, const char* name,
                            const char* hint)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(12, top, 80, 80);
    button->setIcon(KindPicture(kind, parent->devicePixelRatioF()));
    button->setIconSize(QSize(KindPictureSize, KindPictureSize));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAccessibleName(QString::fromUtf8(name));
    button->setAccessibleDescription(QString::fromUtf8(hint));
    return button;
}

} // namespace

TForm3::TForm3(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(640, 480)),
      m_sketch(drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32),
      m_sketchPixels(m_sketch), m_cutterPixels(m_cutter),
      m_sketchRecording(drawing::SurfaceWidth, drawing::SurfaceHeight),
      m_cutterRecording(drawing::SurfaceWidth, drawing::SurfaceHeight),
      m_sketchCanvas(m_sketchPixels, m_sketchRecording),
      m_cutterCanvas(m_cutterPixels, m_cutterRecording)
{
    m_sketch.fill(Qt::white);
    // Both start white, and share that one picture until either is first drawn on: the
    // first calculation's clearing parts them.
    m_cutter = m_sketch;
    const QFont font16 = MakeFont("Times New Roman", 16);

    BitBtn1 = MakeKindButton(this, 8, core::SegmentKind::Cylindrical, "Цилиндрический участок",
                             "Эта кнопка для ввода данных для цилиндрического участка детали");
    BitBtn2 = MakeKindButton(this, 96, core::SegmentKind::Conical, "Конический участок",
                             "Эта кнопка для ввода данных для конического участка детали");
    BitBtn4 = MakeKindButton(this, 184, core::SegmentKind::ConcaveArc, "Вогнутый участок",
                             "Эта кнопка для ввода данных для вогнутого участка детали. Внимание! "
                             "Вводите верные данные что бы не получить не верных результатов.");
    BitBtn3 = MakeKindButton(this, 272, core::SegmentKind::ConvexArc, "Выгнутый участок",
                             "Эта кнопка для ввода данных для выгнутого участка детали. Внимание! "
                             "Вводите верные данные что бы не получить не правильных результатов.");
    BitBtn5 = new QPushButton(QString::fromUtf8("Сброс"), this);
    BitBtn5->setGeometry(12, 368, 80, 25);
    BitBtn5->setFont(font16);
    BitBtn5->setToolTip(QString::fromUtf8("Сброс последнего участка"));
    BitBtn5->setAccessibleDescription(BitBtn5->toolTip());

    Image1 = new PictureBox(this);
    Image1->setGeometry(100, 8, 525, 345);
    // an input given up before its first "Далее" restores this layout too
    SavedImageLeft = Image1->x();
    SavedImageWidth = Image1->width();
    SavedImageHeight = Image1->height();
    Image1->FollowSurface(&m_sketch);
    NameAsPartSketch(*Image1);

    Label1 = new QLabel(this);
    Label1->move(172, 383);
    Label1->setFont(MakeFont("Times New Roman", 15));

    Edit1 = new NumericEdit(this);
    Edit1->setGeometry(436, 376, 97, 27);
    Edit1->setFont(font16);
    Edit1->setToolTip(QString::fromUtf8("Окошко для ввода данных"));
    // a screen reader names the field by the prompt line
    Label1->setBuddy(Edit1);

    Button1 = new QPushButton(QString::fromUtf8("Далее"), this);
    Button1->setGeometry(328, 376, 75, 25);
    Button1->setFont(font16);

    Image2 = new PictureBox(this);
    Image2->FollowSurface(&m_cutter);
    NameAsCutterProfile(*Image2);
    Image2->hide();

    StringGrid1 = new StringGrid(4, 40, this);
    // the first "Далее"'s table has no label of its own
    StringGrid1->setAccessibleName(QString::fromUtf8("Симметричные диаметры узлов"));
    StringGrid1->setGeometry(444, 8, 180, 360);
    StringGrid1->setFont(MakeFont("Times New Roman", 13));
    StringGrid1->hide();

    Button2 = new QPushButton(QString::fromUtf8("Далее"), this);
    Button2->setGeometry(328, 376, 75, 25);
    Button2->setFont(font16);
    Button2->hide();

    CancelButton = MakeCancelButton(*this, windows, {12, 400, 80, 25});
    CancelButton->setFont(font16);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm3::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm3::BitBtn5Click);
    connect(Edit1, &NumericEdit::enterPressed, this, &TForm3::Edit1KeyPressEnter);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    setEnabled(false);
    FormCreate();
}

void TForm3::FormCreate()
{
    core::OpenProfileInput(m_state, *this);
}

void TForm3::StartSegment(core::SegmentKind kind)
{
    RunHandler(
        m_windows.dialogs, [&] { core::StartSegment(m_state, *this, kind, &m_windows.Record); },
        this);
}

void TForm3::BitBtn1Click()
{
    StartSegment(core::SegmentKind::Cylindrical);
}
void TForm3::BitBtn2Click()
{
    StartSegment(core::SegmentKind::Conical);
}
void TForm3::BitBtn4Click()
{
    StartSegment(core::SegmentKind::ConcaveArc);
}
void TForm3::BitBtn3Click()
{
    StartSegment(core::SegmentKind::ConvexArc);
}

void TForm3::BitBtn5Click()
{
    RunHandler(
        m_windows.dialogs, [&] { core::TakeBackSegment(m_state, *this, &m_windows.Record); }, this);
}

void TForm3::Edit1KeyPressEnter()
{
    RunHandler(
        m_windows.dialogs,
        [&] {
            core::AcceptInputValue(m_state, *this, Edit1->text().toStdString(),
                                   files::SystemDecimalSeparator(), &m_windows.Record);
        },
        this);
}

TForm3::Surfaces TForm3::KeepSurfaces() const
{
    // implicitly shared: a surface is copied only when it is drawn on while kept, and the
    // clearing that follows a keeping parts each surface from its kept picture anyway
    return {m_sketch, m_cutter, m_sketchRecording, m_cutterRecording};
}

void TForm3::RestoreSurfaces(const Surfaces& kept)
{
    m_sketch = kept.sketch;
    m_cutter = kept.cutter;
    m_sketchRecording = kept.sketchRecording;
    m_cutterRecording = kept.cutterRecording;
    Image1->update();
    Image2->update();
}

void TForm3::ClearDrawingSurfaces()
{
    m_sketchRecording.Restart();
    m_cutterRecording.Restart();
    drawing::ClearDrawingSurfaces(m_sketchCanvas, m_cutterCanvas);
    Image1->update();
    Image2->update();
}

void TForm3::ShowDrawings(const drawing::CanvasRecording& sketch,
                          const drawing::CanvasRecording& cutter)
{
    m_sketchRecording.Restart();
    m_cutterRecording.Restart();
    drawing::Replay(sketch, m_sketchCanvas);
    drawing::Replay(cutter, m_cutterCanvas);
    Image1->update();
    Image2->update();
}

void TForm3::SetupSketchCanvas()
{
    drawing::SetupSketchCanvas(m_sketchCanvas);
}

void TForm3::SetPrompt(std::string_view text)
{
    const QString prompt = FromUtf8(text);
    Label1->setText(prompt);
    // Without a prompt (the profile complete) the line and the field it names would go
    // nameless; they keep names that say what they are.
    Label1->setAccessibleName(prompt.isEmpty() ? QString::fromUtf8("Строка подсказки") : QString());
    Edit1->setAccessibleName(prompt.isEmpty() ? Edit1->toolTip() : QString());
    const auto fitted = m_promptSizes.constFind(prompt);
    if (fitted != m_promptSizes.constEnd()) {
        Label1->resize(*fitted);
        return;
    }
    Label1->adjustSize();
    m_promptSizes.insert(prompt, Label1->size());
}

void TForm3::ShowError(std::string_view text)
{
    m_windows.dialogs.ShowErrorBox(FromUtf8(text), this);
}

void TForm3::SetKindButtonsEnabled(bool enabled)
{
    for (QPushButton* kind : {BitBtn1, BitBtn2, BitBtn4, BitBtn3})
        kind->setEnabled(enabled);
}

void TForm3::SetResetEnabled(bool enabled)
{
    // with the last segment taken back, the user goes on with a kind button
    if (!enabled && focusWidget() == BitBtn5 && BitBtn1->isEnabled())
        BitBtn1->setFocus();
    BitBtn5->setEnabled(enabled);
}

void TForm3::SetNextVisible(bool visible)
{
    Button1->setVisible(visible);
    // the complete profile goes on with "Далее"
    if (visible)
        Button1->setFocus();
}

void TForm3::SetFieldOpen(bool open)
{
    // Open: the background of a window's content, where values are typed. Closed: Qt has no
    // role for the border of the active window; its frame is the active window colour.
    const QColor colour =
        palette().color(QPalette::Active, open ? QPalette::Base : QPalette::Window);
    QPalette fieldPalette = Edit1->palette();
    fieldPalette.setColor(QPalette::Base, colour);
    Edit1->setPalette(fieldPalette);
    // a finished segment goes on with the choice of the next kind
    if (!open && focusWidget() == Edit1 && BitBtn1->isEnabled())
        BitBtn1->setFocus();
    Edit1->setEnabled(open);
}

void TForm3::FocusField()
{
    Edit1->setFocus();
}

void TForm3::ClearField()
{
    Edit1->clear();
}

void TForm3::DrawCylinder(double D, double L)
{
    drawing::DrawCylinder(m_state, m_sketchCanvas, D, L);
    Image1->update();
}

void TForm3::DrawCone(double D1, double D2, double L)
{
    drawing::DrawCone(m_state, m_sketchCanvas, D1, D2, L);
    Image1->update();
}

void TForm3::DrawConcaveArc(double L, double D1, double D2, double Dm, double R)
{
    drawing::DrawConcaveArc(m_state, m_sketchCanvas, L, D1, D2, Dm, R);
    Image1->update();
}

void TForm3::DrawConvexArc(double L, double D1, double D2, double Dm, double R)
{
    drawing::DrawConvexArc(m_state, m_sketchCanvas, L, D1, D2, Dm, R);
    Image1->update();
}

void TForm3::EraseSketchFrom(int x)
{
    drawing::EraseSketchFrom(m_sketchCanvas, x);
    Image1->update();
}

void TForm3::DrawPartDimensions()
{
    drawing::DrawPartDimensions(m_state, m_sketchCanvas, files::SystemDecimalSeparator());
    Image1->update();
}

} // namespace ui
