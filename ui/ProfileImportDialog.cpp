/*
 * Turns a DXF drawing into a design: ImportProfileFromDxf asks for the file, reads it, runs the
 * dialog and hands the accepted design to the editor. In the dialog a chosen axis leads to
 * FindProfile, which replaces m_profile, and then to ShowProfile, which refreshes the refusal, the
 * table and the preview. The preview keeps only pointers to the dialog's drawing and profile, so
 * both have to stay in place while it can paint. On acceptance DesignShown combines the current
 * profile with the cutter and tolerance fields.
 */
#include "ui/ProfileImportDialog.h"

#include "core/ImportedDesign.h"
#include "files/Caption.h"
#include "files/Numbers.h"
#include "files/PartDrawingFile.h"
#include "ui/DesignEditor.h"
#include "ui/Dialogs.h"
#include "ui/NumericEdit.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace ui {

namespace {

// The drawing's units to the widget: the whole drawing fits with a margin, y upwards.
struct View
{
    // left and bottom are in drawing units, margin and height in pixels; scale is pixels per
    // drawing unit.
    double scale = 1, left = 0, bottom = 0, margin = 12, height = 0;
    QPointF At(double x, double y) const
    {
        // Widget y grows downwards, hence the subtraction from height. With height 260, margin 12,
        // scale 2 and bottom 0, y = 0 lands at 248 and y = 10 at 228.
        return {margin + (x - left) * scale, height - margin - (y - bottom) * scale};
    }
};

// Each edge starts with its own moveTo, so edges can be added in any order and need not touch.
void AddEdge(QPainterPath& path, const View& view, const core::DrawnEdge& e)
{
    const QPointF a = view.At(e.x1, e.y1), b = view.At(e.x2, e.y2);
    path.moveTo(a);
    if (e.bulge == 0) {
        path.lineTo(b);
        return;
    }
    // the arc as short chords: a preview needs no more
    const core::EdgeArc arc = core::ArcOf(e);
    const int steps = 24;
    // Starts at 1 because moveTo has already placed the pen at the edge's first point; k = 24
    // reaches the end of the sweep. A quarter circle gives chords of 3.75° each. The points are
    // worked out in drawing units and only then mapped, so the upward y needs no change to the
    // angles.
    for (int k = 1; k <= steps; ++k) {
        const double angle = arc.start + arc.sweep * k / steps;
        path.lineTo(view.At(arc.cx + arc.r * std::cos(angle), arc.cy + arc.r * std::sin(angle)));
    }
}

// The texts are UTF-8 bytes, so a caller has to decode them with QString::fromUtf8. A segment of
// no kind gives an empty text.
const char* KindText(core::SegmentKind kind)
{
    switch (kind) {
    case core::SegmentKind::Cylindrical:
        return "цилиндр";
    case core::SegmentKind::Conical:
        return "конус";
    case core::SegmentKind::ConcaveArc:
        return "вогнутая дуга";
    case core::SegmentKind::ConvexArc:
        return "выпуклая дуга";
    case core::SegmentKind::None:
        break;
    }
    return "";
}

} // namespace

DrawingPreview::DrawingPreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(520, 260);
    // A plain widget lets its parent's background show through; with this set, Qt fills it with
    // the palette's Window colour, made white below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void DrawingPreview::Show(const core::PartDrawing* drawing, const core::FoundProfile* profile)
{
    // Pointers are kept, not copies, and update() only schedules the painting, so both objects are
    // read after this call returns.
    m_drawing = drawing;
    m_profile = profile;
    update();
}

void DrawingPreview::paintEvent(QPaintEvent*)
{
    // The extents below start from the first edge, so there must be one.
    if (!m_drawing || m_drawing->edges.empty())
        return;
    // Starting from a real point rather than from zero keeps the origin out of the extents when
    // the drawing lies far from it.
    double left = m_drawing->edges.front().x1, right = left;
    double bottom = m_drawing->edges.front().y1, top = bottom;
    for (const core::DrawnEdge& e : m_drawing->edges)
        for (const auto& [x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}}) {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    View view;
    view.height = height();
    view.left = left;
    view.bottom = bottom;
    // The floor avoids dividing by zero when all end points share one x or one y; the other
    // dimension then decides the scale.
    const double w = std::max(right - left, 1e-9), h = std::max(top - bottom, 1e-9);
    // One scale for both directions keeps the proportions. A drawing of 100 by 50 in a widget of
    // 520 by 260 gets min(496 / 100, 236 / 50) = 4.72.
    view.scale = std::min((width() - 2 * view.margin) / w, (height() - 2 * view.margin) / h);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath all;
    for (const core::DrawnEdge& e : m_drawing->edges)
        AddEdge(all, view, e);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawPath(all);
    if (!m_profile)
        return;
    QPen axis(QColor(200, 0, 0), 1, Qt::DashDotLine);
    p.setPen(axis);
    p.drawLine(view.At(left, m_profile->axisY), view.At(right, m_profile->axisY));
    // each segment in its own colour, its number above it
    const QColor colours[] = {QColor(0, 70, 200), QColor(0, 150, 60)};
    for (std::size_t i = 0; i < m_profile->segments.size(); ++i) {
        const core::FoundSegment& s = m_profile->segments[i];
        QPainterPath path;
        QRectF bounds;
        for (std::size_t edge : s.edges) {
            // A segment's edges are indices into the drawing's edges, so the profile must have
            // been found in this same drawing.
            AddEdge(path, view, m_drawing->edges[edge]);
        }
        bounds = path.boundingRect();
        // Two alternating colours are enough to tell neighbouring segments apart.
        p.setPen(QPen(colours[i % 2], 3));
        p.drawPath(path);
        p.setPen(colours[i % 2]);
        // The number's box is at least 16 pixels wide, so a very short segment still has room for
        // it, and ends 2 pixels above the segment. The number matches the table's first column.
        p.drawText(QRectF(bounds.left(), bounds.top() - 18, std::max(bounds.width(), 16.0), 16),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
    }
}

ProfileImportDialog::ProfileImportDialog(core::PartDrawing drawing, const QString& fileName,
                                         Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_drawing(std::move(drawing)), m_dialogs(dialogs)
{
    setWindowTitle(QString::fromUtf8(files::WindowCaption));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(Title) + QStringLiteral(": ") + fileName, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    Preview = new DrawingPreview(this);
    layout->addWidget(Preview, 1);

    auto* axisRow = new QHBoxLayout;
    axisRow->addWidget(new QLabel(QString::fromUtf8("Ось детали на высоте y ="), this));
    Axis = new QComboBox(this);
    // Row i of the combo box stands for m_axes[i]; FindProfile takes the value by index, so the
    // rounding or format of the shown text does not matter.
    m_axes = core::AxisChoices(m_drawing);
    for (double y : m_axes)
        Axis->addItem(QString::fromStdString(core::DrawingNumber(y)));
    axisRow->addWidget(Axis);
    axisRow->addStretch(1);
    layout->addLayout(axisRow);

    Refusal = new QLabel(this);
    Refusal->setWordWrap(true);
    Refusal->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(Refusal);

    // The seven columns have to match the order and number of the texts in ShowProfile.
    Segments = new QTableWidget(0, 7, this);
    Segments->setHorizontalHeaderLabels({QString::fromUtf8("№"), QString::fromUtf8("Вид"),
                                         QString::fromUtf8("L, мм"), QString::fromUtf8("D1, мм"),
                                         QString::fromUtf8("D2, мм"), QString::fromUtf8("Dm, мм"),
                                         QString::fromUtf8("R, мм")});
    Segments->verticalHeader()->hide();
    Segments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Segments->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Segments->setMinimumHeight(150);
    layout->addWidget(Segments, 1);

    auto* choices = new QHBoxLayout;
    auto* cutter = new QGroupBox(QString::fromUtf8("Резец"), this);
    auto* cutterForm = new QFormLayout(cutter);
    CutterKind = new QComboBox(cutter);
    // The order counts: index 1 is read as the circular cutter, both by the handler that enables
    // Rmax and by DesignShown.
    CutterKind->addItem(QString::fromUtf8("Фасонный призматический"));
    CutterKind->addItem(QString::fromUtf8("Фасонный круглый"));
    Gamma = new NumericEdit(cutter);
    Alfa = new NumericEdit(cutter);
    Rmax = new NumericEdit(cutter);
    // the import's starting values, which the guide names: not a standard's
    Gamma->setText(QStringLiteral("10"));
    Alfa->setText(QStringLiteral("12"));
    Rmax->setEnabled(false);
    cutterForm->addRow(QString::fromUtf8("Вид:"), CutterKind);
    cutterForm->addRow(QString::fromUtf8("Передний угол резца, °:"), Gamma);
    cutterForm->addRow(QString::fromUtf8("Задний угол резца, °:"), Alfa);
    cutterForm->addRow(QString::fromUtf8("Радиус резца Rmax, мм:"), Rmax);
    choices->addWidget(cutter);

    auto* tolerance = new QGroupBox(QString::fromUtf8("Допуск всех диаметров"), this);
    auto* toleranceForm = new QFormLayout(tolerance);
    // The two radio buttons exclude each other because they share the group box as parent.
    ByClass = new QRadioButton(QString::fromUtf8("Класс:"), tolerance);
    Class = new QLineEdit(QStringLiteral("h12"), tolerance);
    ByDeviations = new QRadioButton(QString::fromUtf8("es, ei, мм:"), tolerance);
    Es = new NumericEdit(tolerance);
    Ei = new NumericEdit(tolerance);
    Es->setText(QStringLiteral("0"));
    Ei->setText(QStringLiteral("-0.1"));
    auto* deviations = new QHBoxLayout;
    deviations->addWidget(Es);
    deviations->addWidget(Ei);
    ByClass->setChecked(true);
    toleranceForm->addRow(ByClass, Class);
    toleranceForm->addRow(ByDeviations, deviations);
    choices->addWidget(tolerance);
    layout->addLayout(choices);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Принять"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &ProfileImportDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &ProfileImportDialog::reject);
    // Connected only after the combo box is filled: adding the first item changes the current
    // index, and FindProfile needs the table, the label and the buttons to exist.
    connect(Axis, &QComboBox::currentIndexChanged, this, [this] { FindProfile(); });
    connect(CutterKind, &QComboBox::currentIndexChanged, this,
            [this](int index) { Rmax->setEnabled(index == 1); });
    resize(820, 680);
    // No signal has announced the initial axis, so the first search is made here.
    FindProfile();
}

void ProfileImportDialog::FindProfile()
{
    const int index = Axis->currentIndex();
    // Without a valid index, as when the combo box is empty, no axis is passed. The result is
    // assigned into the same member, so the preview's pointer to it stays good.
    m_profile = core::FindProfile(
        m_drawing, index >= 0 && static_cast<std::size_t>(index) < m_axes.size()
                       ? std::optional<double>(m_axes[static_cast<std::size_t>(index)])
                       : std::nullopt);
    ShowProfile();
}

void ProfileImportDialog::ShowProfile()
{
    const char separator = files::SystemDecimalSeparator();
    Refusal->setText(QString::fromStdString(m_profile.refusal));
    Refusal->setVisible(!m_profile.refusal.empty());
    // A refused profile cannot be accepted; choosing another axis runs the search again and may
    // enable the button.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(m_profile.refusal.empty());
    Segments->setRowCount(static_cast<int>(m_profile.segments.size()));
    for (std::size_t i = 0; i < m_profile.segments.size(); ++i) {
        const core::FoundSegment& s = m_profile.segments[i];
        const bool arc =
            s.kind == core::SegmentKind::ConcaveArc || s.kind == core::SegmentKind::ConvexArc;
        // A cylinder leaves D2 blank, and only arcs fill Dm and R: a cone shows its number, kind,
        // L, D1 and D2, then two blank cells.
        const QString texts[] = {
            QString::number(i + 1),
            QString::fromUtf8(KindText(s.kind)),
            QString::fromStdString(core::ImportedNumber(s.L, separator)),
            QString::fromStdString(core::ImportedNumber(s.D1, separator)),
            s.kind == core::SegmentKind::Cylindrical
                ? QString()
                : QString::fromStdString(core::ImportedNumber(s.D2, separator)),
            arc ? QString::fromStdString(core::ImportedNumber(s.Dm, separator)) : QString(),
            arc ? QString::fromStdString(core::ImportedNumber(s.R, separator)) : QString(),
        };
        // Blank cells are set too, so nothing stays from the previous axis. The table owns the
        // items and deletes those it replaces.
        for (int column = 0; column < 7; ++column)
            Segments->setItem(static_cast<int>(i), column, new QTableWidgetItem(texts[column]));
    }
    // The pointers are the same each time; the call is repeated for the repaint it asks for.
    Preview->Show(&m_drawing, &m_profile);
}

std::variant<core::Design, std::string> ProfileImportDialog::DesignShown() const
{
    const char separator = files::SystemDecimalSeparator();
    core::DesignCutter cutter;
    cutter.kind =
        CutterKind->currentIndex() == 1 ? core::CutterKind::Circular : core::CutterKind::Prismatic;
    // The numbers go on as the typed text, only trimmed; nothing is parsed here.
    cutter.gamma = Gamma->text().trimmed().toStdString();
    cutter.alfa = Alfa->text().trimmed().toStdString();
    // Text left in the disabled Rmax field is not passed on for a prismatic cutter.
    if (cutter.kind == core::CutterKind::Circular)
        cutter.Rmax = Rmax->text().trimmed().toStdString();
    core::ImportTolerance tolerance;
    if (ByClass->isChecked())
        tolerance.fit = Class->text().trimmed().toStdString();
    else
        tolerance = {"", Es->text().trimmed().toStdString(), Ei->text().trimmed().toStdString()};
    // A class of spaces alone is refused too, having been trimmed. With deviations chosen no class
    // is needed.
    if (tolerance.fit.empty() && ByClass->isChecked())
        return std::string("Внимание ошибка: не задан класс допуска диаметров!");
    return core::DesignOfProfile(m_profile, cutter, tolerance, separator);
}

void ProfileImportDialog::accept()
{
    auto design = DesignShown();
    // On a refusal the dialog stays open with its fields untouched, so the user can correct them
    // and try again.
    if (auto* refusal = std::get_if<std::string>(&design)) {
        m_dialogs.ShowErrorBox(QString::fromStdString(*refusal), this);
        return;
    }
    // Stored before QDialog::accept, which ends exec() and lets the caller read Accepted().
    m_accepted = std::move(std::get<core::Design>(design));
    QDialog::accept();
}

bool ImportProfileFromDxf(Windows& windows, QWidget* parent)
{
    const QString path =
        windows.dialogs.AskOpenFileName(QString::fromUtf8("Импорт профиля из DXF"),
                                        QString::fromUtf8("Чертежи DXF (*.dxf *.DXF)"), parent);
    // A cancelled file choice ends quietly, without an error box.
    if (path.isEmpty())
        return false;
    files::PartDrawingFile file = files::ReadPartDrawing(path);
    if (!file.refusal.isEmpty()) {
        windows.dialogs.ShowErrorBox(file.refusal, parent);
        return false;
    }
    // The dialog takes the drawing over, so file.drawing is not to be used after this.
    ProfileImportDialog dialog(std::move(file.drawing), QFileInfo(path).fileName(), windows.dialogs,
                               parent);
    if (dialog.exec() != QDialog::Accepted || !dialog.Accepted())
        return false;
    // from the editor's own menu the editor stays as it is
    DesignEditor& editor = windows.Editor && parent == windows.Editor.get()
                               ? *windows.Editor
                               : windows.OpenEditor(parent);
    // The editor has the last word: its answer is returned, so an accepted dialog alone does not
    // mean true. The dialog still exists here, which keeps the design it refers to alive during
    // the call.
    return editor.TakeImportedDesign(*dialog.Accepted());
}

} // namespace ui
