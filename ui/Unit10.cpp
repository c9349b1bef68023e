#include "ui/Unit10.h"

#include "files/QtCanvas.h"
#include "ui/ErrorBox.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace ui {

namespace {

// The credits are settings of the build (see ui/CMakeLists.txt).
const drawing::Credits& ProgramCredits()
{
    static const drawing::Credits credits{FORMCUTTER_CREDIT_AUTHOR, FORMCUTTER_CREDIT_GROUP,
                                          FORMCUTTER_CREDIT_SUPERVISOR,
                                          FORMCUTTER_CREDIT_INSTITUTION};
    return credits;
}

drawing::Color ToColor(const QColor& c)
{
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The ellipse inscribed in the box (x1, y1)-(x2, y2), right and bottom edges excluded.
QRegion EllipticRegion(int x1, int y1, int x2, int y2)
{
    return QRegion(x1, y1, x2 - x1, y2 - y1, QRegion::Ellipse);
}

} // namespace

TForm10::TForm10(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(457, 371))
{
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->resize(drawing::OkButtonSize, drawing::OkButtonSize);
    Button1->setFont(MakeFont("MS Sans Serif", 24, true));
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FormCreate();
    // the credits are painted letter by letter along arcs; a screen reader gets them as text,
    // whole even where the arc cuts a line
    QStringList credits;
    for (const drawing::CreditLine& line : drawing::CreditLines(ProgramCredits()))
        credits << QString::fromStdString(line.text);
    setAccessibleDescription(credits.join(QLatin1Char('\n')));
}

void TForm10::FormCreate()
{
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    // The band follows the desktop's theme: as wide as its title bars, plus a margin.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    m_layout = drawing::ShapeAboutWindow(width(), height(), titleBar);
    const int w = m_layout.Width, h = m_layout.Height;
    setFixedSize(w, h);

    setMask(
        EllipticRegion(0, 0, w, h).united(EllipticRegion(w / 4, h / 4, 3 * (w / 4), 3 * (h / 4))));

    const int band = m_layout.CaptionHeight;
    const QPolygon aboveCentre({QPoint(0, 0), QPoint(w, 0), QPoint(w / 2, h / 2)});
    m_captionRegion = EllipticRegion(4, 4, w - 4, h - 4)
                          .subtracted(EllipticRegion(band, band, w - band, h - band))
                          .intersected(QRegion(aboveCentre, Qt::OddEvenFill));

    CloseButton = new QToolButton(this);
    CloseButton->setText(QStringLiteral("X"));
    // the letter is a picture of the action; a screen reader says the action
    CloseButton->setAccessibleName(QString::fromUtf8("Закрыть"));
    CloseButton->setFont(MakeFont("MS Sans Serif", 11, true));
    CloseButton->setAutoRaise(true);
    CloseButton->setFocusPolicy(Qt::NoFocus);
    const drawing::Point x = drawing::CloseButtonPosition(m_layout);
    CloseButton->setGeometry(x.x, x.y, drawing::CloseButtonSize, drawing::CloseButtonSize);
    connect(CloseButton, &QToolButton::clicked, this, &TForm10::Button1Click);

    const drawing::Point ok =
        drawing::CentredButtonPosition(m_layout, Button1->width(), Button1->height());
    Button1->move(ok.x, ok.y);
}

void TForm10::MakeSurface()
{
    if (!m_surface.isNull() || m_layout.CentreX == 0)
        return;
    m_surface = QImage(m_layout.Width, m_layout.Height, QImage::Format_RGB32);
    m_surface.fill(palette().color(QPalette::Button));
    FormPaint();
}

const QImage& TForm10::Surface()
{
    MakeSurface();
    return m_surface;
}

void TForm10::FormPaint()
{
    if (m_layout.CentreX == 0)
        return;
    files::QtCanvas canvas(m_surface, false);
    drawing::PaintAboutFrame(canvas, m_layout, Button1->width(), Button1->height());
    PaintCaption(isActiveWindow());
}

void TForm10::PaintCaption(bool active)
{
    if (m_layout.CentreX == 0)
        return;
    MakeSurface();
    // Qt's counterparts of the caption colours: the highlight of the active and inactive groups
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QColor bandColor = palette().color(group, QPalette::Highlight);
    const QColor textColor = palette().color(group, QPalette::HighlightedText);
    {
        QPainter p(&m_surface);
        p.setClipRegion(m_captionRegion);
        p.fillRect(m_surface.rect(), bandColor);
    }
    files::QtCanvas canvas(m_surface, false);
    drawing::PaintCaptionText(canvas, m_layout, windowTitle().toStdString(), ToColor(bandColor),
                              ToColor(textColor), ToColor(palette().color(QPalette::WindowText)));
    update(m_captionRegion.boundingRect());
}

void TForm10::Names()
{
    if (m_layout.CentreX == 0)
        return;
    MakeSurface();
    files::QtCanvas canvas(m_surface, false);
    drawing::PaintNames(canvas, m_layout, ProgramCredits(),
                        ToColor(palette().color(QPalette::Button)),
                        ToColor(palette().color(QPalette::WindowText)));
    m_namesPainted = true;
    update();
}

bool TForm10::IsCaptionPoint(QPoint point) const
{
    return m_captionRegion.contains(point) && !CloseButton->geometry().contains(point);
}

void TForm10::Button1Click()
{
    hide();
    m_windows.Form9->show();
}

void TForm10::FormClose()
{
    Button1Click();
}

void TForm10::paintEvent(QPaintEvent*)
{
    MakeSurface();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

// The title band answers like a title bar: a press in it, away from the "X", hands the drag to
// the window system.
void TForm10::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsCaptionPoint(event->position().toPoint()) &&
        windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    Form::mousePressEvent(event);
}

void TForm10::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
        // a picture not made yet is painted in the state of the moment it is made
        if (!m_surface.isNull())
            PaintCaption(isActiveWindow());
        break;
    case QEvent::PaletteChange:
        if (m_surface.isNull())
            break;
        // the picture was painted in the old colours: start it again, credits included
        m_surface.fill(palette().color(QPalette::Button));
        FormPaint();
        if (m_namesPainted)
            Names();
        break;
    default:
        break;
    }
}

} // namespace ui
