/*
 * Builds the editor window and carries each change through one cycle: a control's signal becomes
 * an altered copy of m_design, Run calculates it, Take stores the outcome, and the Show methods
 * repaint from what was stored. A refused design still becomes m_design, while m_results keeps
 * what the last good run gave, so the two can differ and the results are then shown as stale. The
 * flags m_busy and m_showing separate signals caused by the editor itself from edits of the user.
 * The other windows are brought over afterwards, from the event loop or at closing, and receive
 * the design in m_results rather than m_design.
 */
#include "ui/DesignEditor.h"

#include "core/ArithmeticFault.h"
#include "core/DesignRun.h"
#include "drawing/DesignRunOnCopy.h"
#include "drawing/PartSketch.h"
#include "drawing/ResultsPages.h"
#include "files/Numbers.h"
#include "ui/CutterBodyGroup.h"
#include "ui/ErrorBox.h"
#include "ui/Form.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

const QColor RefusedColour(255, 205, 205);

// Position k here names the field held in CutterFields[k]. MakeCutterRow and ShowCutter walk both
// together, so this list needs an entry for each of the five, and its order is also the order on
// screen.
constexpr core::CutterField CutterFieldOrder[] = {core::CutterField::Gamma, core::CutterField::Alfa,
                                                  core::CutterField::Rmax, core::CutterField::Lmax,
                                                  core::CutterField::Dmax};

// Marks the editor busy for a scope: a focus change while it runs or shows a design hands the
// fields' and cells' signals back to it, and those are not edits of the user.
struct BusyWith
{
    // The earlier value is remembered and put back, not simply cleared, so a scope opened inside
    // another leaves the flag set until the outer one ends. The flag is held by reference and must
    // outlive this object.
    explicit BusyWith(bool& busy) : m_busy(busy), m_was(busy) { busy = true; }
    ~BusyWith() { m_busy = m_was; }
    bool& m_busy;
    bool m_was;
};

// A refused value's reason where the field's meaning stands otherwise.
void MarkField(QWidget& field, const QString& why, core::CutterField which)
{
    // Starting from the field's own palette keeps its other colours. With no reason given, the
    // base colour comes from the application's palette, which removes an earlier refusal's colour.
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base,
                     why.isEmpty() ? QApplication::palette().color(QPalette::Base) : RefusedColour);
    field.setPalette(palette);
    field.setToolTip(why.isEmpty() ? FromUtf8(core::FieldMeaning(core::CutterFieldName(which)))
                                   : why);
    field.setAccessibleDescription(why);
}

} // namespace

// The last run the editor made, as the road hands it back: what the windows are brought to
// when it was not refused.
struct DesignEditor::Drawings
{
    // Overwritten whenever Run's callback or UpdateWindows calculates a design, refused or not.
    // What must outlast a later refused run is therefore copied into Results.
    drawing::DesignRunOutcome outcome;
};

// What is shown of the last run that was not refused. It holds values of its own, not references
// into Drawings, and Take replaces it as a whole, so its design, tables, pictures and spans belong
// to one run.
struct DesignEditor::Results
{
    core::Design design;
    core::TextTable nodes;
    std::vector<std::string> parameterLines;
    std::string checks;
    drawing::CanvasRecording sketch;
    drawing::CanvasRecording cutter;
    std::vector<std::pair<int, int>> spans; // of the segments across both pictures
};

// Groups has to exist before the Make calls, which add to it, and MakeSegmentTable has to precede
// MakeResults, which connects to Segments. The order of the calls is also the order of the groups
// down the window.
DesignEditor::DesignEditor(core::CalculationState& state, Windows& windows)
    : m_state(state), m_windows(windows), m_drawings(std::make_unique<Drawings>()),
      m_undo(new QUndoStack(this))
{
    setWindowTitle(QString::fromUtf8(Caption));
    resize(1100, 720);
    auto* central = new QWidget(this);
    Groups = new QVBoxLayout(central);
    MakeCutterRow(central);
    Body = new CutterBodyGroup(central);
    Groups->addWidget(Body);
    connect(Body, &CutterBodyGroup::bodyEdited, this,
            [this](const core::DesignBody& body, const QString& field, const QString& text) {
                // Bringing a run to the screen can move the focus, and a field losing it reports
                // its text; such a report is dropped here.
                if (Busy())
                    return;
                const std::string which = field.toStdString();
                // The change is made on a copy, so a text that EntryOf turns down leaves m_design
                // as it was.
                core::Design design = m_design;
                design.body = body; // the lock chosen, or a field emptied to its default
                if (which != core::BodyLockField && !text.trimmed().isEmpty()) {
                    // Segment 0 stands for the values outside the segment table, here as in
                    // MarkOf. The body from the signal is enough for the lock or an emptied field;
                    // only a typed text has to be read as a value and written into the copy.
                    const std::optional<std::string> typed = EntryOf(0, which.c_str(), text);
                    if (!typed)
                        return;
                    core::SetBodyField(design.body, which, *typed);
                }
                TakeTypedEdit(std::move(design), 0, which.c_str(), text,
                              core::NameOfBodyEdit(which));
            });
    MakeSegmentTable(central);
    MakeResults(central);
    setCentralWidget(central);
    MakeCommands();
    // The first call creates the status bar, so it takes its place in the window before there is
    // any message to show.
    statusBar();
}

void DesignEditor::MakeCutterRow(QWidget* central)
{
    auto* cutterRow = new QHBoxLayout;
    auto* kindLabel = new QLabel(QString::fromUtf8("Резец:"), central);
    CutterKind = new QComboBox(central);
    CutterKind->addItem(QString::fromUtf8("Фасонный круглый"));
    CutterKind->addItem(QString::fromUtf8("Фасонный призматический"));
    CutterKind->setAccessibleName(QString::fromUtf8("Тип резца"));
    kindLabel->setBuddy(CutterKind);
    cutterRow->addWidget(kindLabel);
    cutterRow->addWidget(CutterKind);
    // The signal activated comes only from a choice of the user, so the setCurrentIndex in
    // ShowCutter does not return here as an edit. Item 0 is the circular kind and item 1 the
    // prismatic one; ShowCutter relies on the same order.
    connect(CutterKind, &QComboBox::activated, this, [this](int index) {
        EditCutterKind(index == 0 ? core::CutterKind::Circular : core::CutterKind::Prismatic);
    });
    for (std::size_t k = 0; k < CutterFields.size(); ++k) {
        const core::CutterField which = CutterFieldOrder[k];
        const QString name = QString::fromUtf8(core::CutterFieldLabel(which));
        auto* label = new QLabel(name, central);
        auto* field = new NumericEdit(central);
        field->setMaximumWidth(90);
        field->setAccessibleName(name);
        label->setBuddy(field);
        cutterRow->addSpacing(12);
        cutterRow->addWidget(label);
        cutterRow->addWidget(field);
        CutterFields[k] = field;
        AcceptCutterField(which, *field);
        // The box is made when the loop reaches Lmax, which places it directly after that field.
        if (which == core::CutterField::Lmax) {
            LmaxPinned = new QCheckBox(QString::fromUtf8("задан"), central);
            LmaxPinned->setToolTip(QString::fromUtf8(
                "Lmax задан: не следует за суммой длин участков при их изменении"));
            cutterRow->addWidget(LmaxPinned);
        }
    }
    cutterRow->addStretch();
    Groups->addLayout(cutterRow);
}

void DesignEditor::AcceptCutterField(core::CutterField which, NumericEdit& field)
{
    // Enter can raise both signals connected below, and leaving an untouched field raises
    // editingFinished. Comparing the text with the design's own makes the repeat after an accepted
    // value, and the visit without typing, do nothing.
    const auto accept = [this, &field, which] {
        if (!m_showing && field.text().toStdString() != core::CutterFieldText(m_design, which))
            EditCutterField(which, field.text());
    };
    connect(&field, &NumericEdit::enterPressed, this, accept);
    connect(&field, &QLineEdit::editingFinished, this, accept);
}

void DesignEditor::MakeSegmentTable(QWidget* central)
{
    SegmentGrid::Handlers handlers;
    // Table rows count from 0 and segments from 1, so a cell typed in row 2 edits segment 3. A
    // choice is used as an index only when it is not negative. Diameters are tested with >= 0
    // because 0 is D1, steps with > 0 because they start at 1.
    handlers.commit = [this](const TypedCell& typed) {
        const int segment = typed.row + 1;
        if (typed.column == KindColumn && typed.choice >= 0)
            EditSegmentKind(segment, SegmentGrid::Kinds[typed.choice]);
        else if (typed.column == SystemColumn && typed.choice >= 0)
            EditSystem(segment, SegmentGrid::Systems[typed.choice]);
        else if (const int diameter = ClassOfColumn(typed.column); diameter >= 0)
            EditSegmentClass(segment, diameter, typed.text);
        else if (const int step = StepOfColumn(typed.column); step > 0)
            EditSegmentField(segment, step, typed.text);
    };
    // FirstEmptyField is asked after the edit, so it sees the row as the edit left it, and typing
    // can go on from that cell.
    handlers.kindTyped = [this](int row, core::SegmentKind kind) {
        EditSegmentKind(row + 1, kind);
        Segments->setCurrentCell(row, Segments->FirstEmptyField(row));
    };
    handlers.tell = [this](const QString& why) { statusBar()->showMessage(why); };
    Segments = new SegmentGrid(central, std::move(handlers));
    // Spare height is shared by stretch: 2 parts to this table and 5 to the results, so about 200
    // and 500 of 700 spare pixels, as far as minimum sizes allow. The groups added without a
    // stretch keep their own height.
    Groups->addWidget(Segments, 2);

    Stale = new QLabel(central);
    Stale->setWordWrap(true);
    SetTextColour(Stale, QColor(160, 0, 0));
    Stale->hide();
    Groups->addWidget(Stale);
}

void DesignEditor::MakeResults(QWidget* central)
{
    auto* results = new QSplitter(Qt::Horizontal, central);
    // The member pointer is taken by reference, because the picture is created in here and must be
    // stored in Sketch or Cutter. Both have to be set before the loop below connects them.
    const auto pictureBox = [&](ZoomedPicture*& picture, const char* name) {
        auto* box = new QWidget(results);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* title = new QHBoxLayout;
        title->addWidget(new QLabel(QString::fromUtf8(name), box));
        title->addStretch();
        auto* fit = new QPushButton(QString::fromUtf8("По размеру"), box);
        fit->setAccessibleName(QString::fromUtf8("По размеру: ") + QString::fromUtf8(name));
        title->addWidget(fit);
        column->addLayout(title);
        picture = new ZoomedPicture(QString::fromUtf8(name), box);
        column->addWidget(picture, 1);
        connect(fit, &QPushButton::clicked, picture, &ZoomedPicture::Fit);
        results->addWidget(box);
    };
    pictureBox(Sketch, "Эскиз детали");
    pictureBox(Cutter, "Профиль резца");
    // the current row's segment marked in both; a click on one selects its row
    for (ZoomedPicture* picture : {Sketch, Cutter})
        connect(picture, &ZoomedPicture::clickedAt, this, &DesignEditor::SelectSegmentAt);
    connect(Segments, &QTableWidget::currentCellChanged, this, [this] { ShowCurrentSegment(); });

    // the nodes, parameters and checks scroll when the window is too low for them all, rather
    // than lying over one another
    auto* sideScroll = new QScrollArea(results);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    auto* side = new QWidget(sideScroll);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    auto* nodesLabel = new QLabel(QString::fromUtf8("Узлы профиля:"), side);
    Nodes = new QTableWidget(side);
    Nodes->setColumnCount(5);
    Nodes->verticalHeader()->hide();
    Nodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Nodes->setAccessibleName(QString::fromUtf8("Узлы профиля"));
    Nodes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CompactRows(*Nodes);
    nodesLabel->setBuddy(Nodes);
    Parameters = new QLabel(side);
    Parameters->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Checks = new QLabel(side);
    Checks->setWordWrap(true);
    sideColumn->addWidget(nodesLabel);
    sideColumn->addWidget(Nodes, 1);
    sideColumn->addWidget(Parameters);
    sideColumn->addWidget(Checks);
    sideScroll->setWidget(side);
    results->addWidget(sideScroll);
    // The indexes follow the order in which the widgets joined the splitter: sketch, cutter, side
    // column. Each picture gets twice the side column's share of the width.
    results->setStretchFactor(0, 2);
    results->setStretchFactor(1, 2);
    results->setStretchFactor(2, 1);
    Groups->addWidget(results, 5);
}

DesignEditor::~DesignEditor()
{
    // The fields and cells go while the editor is still whole: a field losing the focus as it
    // goes reports an edit, which a busy editor ignores.
    m_busy = true;
    // takeCentralWidget hands over ownership, so this is the only delete. Left to the base class,
    // the widgets would go after the members their handlers read.
    delete takeCentralWidget();
    // the steps go with the window, which is no change of the design
    m_undo->blockSignals(true);
}

// When the editor already holds the document, nothing is run again and its undo steps stay.
// Otherwise the published design is taken as a new document first.
void DesignEditor::Open(QWidget* from)
{
    const core::Design& published = m_windows.Form8->PublishedDesign();
    // a calculation typed or opened since the editor last held the document is the design
    // to edit, with undo steps of its own
    if (!m_holdsDocument) {
        // Take queues an update of the other windows when the design runs. Clearing
        // m_windowsBehind afterwards does not remove the queued call, but makes it return without
        // doing anything.
        TakeNewDocument(published);
        // the windows show this design already: nothing to bring them
        m_windowsBehind = false;
    }
    // Without a `from`, or when the editor itself is given, the window remembered from an earlier
    // opening is kept as the one to return to.
    if (from && from != this) {
        m_from = from;
        from->hide();
    }
    show();
    raise();
    activateWindow();
    Segments->setFocus();
    // A current cell left from before is kept; only a table without one starts at the first field
    // of its first row.
    if (Segments->rowCount() > 0 && Segments->currentRow() < 0)
        Segments->setCurrentCell(0, ColumnOfStep(1));
}

void DesignEditor::OpenRefused(const core::Design& design, const core::DesignRefusal* why,
                               QWidget* from)
{
    // This sets m_holdsDocument, which is why the Open below does not put the published design in
    // place of this one.
    TakeNewDocument(design);
    m_windowsBehind = false;
    Open(from);
    // set right as it was taken in (a system fitted, a value the input takes itself given
    // otherwise): the reason stays in sight
    if (why && !m_refusal)
        statusBar()->showMessage(FromUtf8(core::SetRightOnOpeningText(*why)));
}

void DesignEditor::TakeNewDocument(const core::Design& design)
{
    // The steps on the stack belong to the document being left, so they are dropped first. The
    // empty list passed to Run says that no rows of this design were shown before.
    m_undo->clear();
    Take(Run(design, {}));
    m_holdsDocument = true;
}

void DesignEditor::closeEvent(QCloseEvent* event)
{
    // Done before the earlier window reappears, so that it does not come back with an older
    // design. If the design now held is refused, the windows get the last one that ran.
    UpdateWindows();
    event->accept();
    if (m_from)
        m_from->show();
}

// Each calculation starts from a fresh CalculationState, so m_state, which the other windows
// share, is not touched. The returned EditedDesign is only part of the result: the pictures, pages
// and warnings stay in m_drawings, where Take picks them up, so Take should follow its own Run
// directly.
core::EditedDesign DesignEditor::Run(const core::Design& design,
                                     const std::vector<core::DesignRow>& shown)
{
    const BusyWith busy(m_busy);
    const char separator = files::SystemDecimalSeparator();
    return core::RunEditedDesign(
        design, shown,
        [this, separator](const core::Design& d, core::CalculationState& s, core::Design& record) {
            m_drawings->outcome = drawing::RunDesignOnCopy(d, core::CalculationState{}, separator);
            s = m_drawings->outcome.state;
            record = m_drawings->outcome.record;
            return m_drawings->outcome.refusal;
        },
        separator);
}

void DesignEditor::Take(core::EditedDesign edited)
{
    const BusyWith busy(m_busy);
    // Set before ShowDesign, because the body's empty fields display these defaults.
    Body->SetDefaults(edited.state);
    m_design = std::move(edited.design);
    m_rows = std::move(edited.rows);
    m_refusal = std::move(edited.refusal);
    // A text refused earlier belongs to the state before this run, so its mark and the old
    // warnings go whether or not the new design is refused.
    m_typed.reset();
    m_warnings.clear();
    if (!m_refusal) {
        const char separator = files::SystemDecimalSeparator();
        try {
            const drawing::DesignRunOutcome& run = m_drawings->outcome;
            const core::CalculationState& s = run.state;
            // The new Results is complete before it is assigned. If an ArithmeticFault arises
            // while it is being built, m_results keeps the previous run, and the handler below
            // turns the fault into a refusal, so those results are shown as stale.
            m_results = std::make_unique<Results>(Results{
                m_design, core::NodeDepthTable(s, separator), run.pages.parameterLines,
                run.pages.checks.summary, run.sketch, run.cutter, drawing::SegmentSpans(s)});
            for (const std::string& warning : run.warnings)
                m_warnings << FromUtf8(warning);
            ScheduleWindowsUpdate();
        } catch (const core::ArithmeticFault& fault) {
            m_refusal = core::DesignRefusal{0, "", fault.what()};
        }
    }
    // The table's rows come first, because ShowResults ends by marking the current row's segment
    // in the pictures.
    ShowDesign();
    ShowResults();
    ShowRefusal();
}

// Segments count from 1; with no current row, currentRow is -1 and the result is 0.
int DesignEditor::CurrentSegment() const
{
    return Segments->currentRow() + 1;
}

// A refused text wins over a refusal of the design at the same place and carries what was typed,
// so the user's text stays visible. A refusal of the design carries only the reason, and the field
// goes on showing the design's value. Anywhere else the mark is empty.
CellMark DesignEditor::MarkOf(int segment, std::string_view field) const
{
    if (m_typed && m_typed->segment == segment && m_typed->field == field)
        return {FromUtf8(m_typed->why), m_typed->text};
    if (m_refusal && m_refusal->segment == segment && m_refusal->field == field)
        return {FromUtf8(m_refusal->text), std::nullopt};
    return {};
}

void DesignEditor::ShowCutter()
{
    const bool circular = m_design.cutter.kind == core::CutterKind::Circular;
    CutterKind->setCurrentIndex(circular ? 0 : 1);
    for (std::size_t k = 0; k < CutterFields.size(); ++k) {
        NumericEdit& field = *CutterFields[k];
        const core::CutterField which = CutterFieldOrder[k];
        const CellMark mark = MarkOf(0, core::CutterFieldName(which));
        field.setText(mark.typed ? *mark.typed : FromUtf8(core::CutterFieldText(m_design, which)));
        // Rmax can be edited only for the circular cutter; for the prismatic one it stays visible
        // but disabled.
        field.setEnabled(which != core::CutterField::Rmax || circular);
        MarkField(field, mark.why, which);
    }
}

void DesignEditor::ShowDesign()
{
    // Filling the controls raises the same signals as typing does; until the flag is cleared at
    // the end, they are not taken as edits.
    m_showing = true;
    ShowCutter();
    Body->Show(m_design, [this](std::string_view field) { return MarkOf(0, field); });
    Segments->ShowRows(m_rows, m_design.axial, [this](int segment, std::string_view field) {
        return MarkOf(segment, field);
    });
    const int count = static_cast<int>(m_design.segments.size());
    // At MaxSegments the three commands that add a segment are off. A single segment can be
    // duplicated or deleted but not moved, as there is no other place for it.
    const bool full = count >= core::MaxSegments;
    InsertAction->setEnabled(!full);
    AppendAction->setEnabled(!full);
    DuplicateAction->setEnabled(!full && count > 0);
    DeleteAction->setEnabled(count > 0);
    MoveUpAction->setEnabled(count > 1);
    MoveDownAction->setEnabled(count > 1);
    m_showing = false;
}

void DesignEditor::ShowResults()
{
    const bool stale = m_refusal.has_value();
    // Until some design has run there is nothing to show, not even stale results. Returning here
    // also keeps the code below from reading m_results while it is null.
    if (!m_results) {
        Nodes->setRowCount(0);
        Parameters->clear();
        Checks->clear();
        return;
    }
    const core::TextTable& nodes = m_results->nodes;
    QStringList headers;
    for (const std::string& header : nodes.front())
        headers << FromUtf8(header);
    Nodes->setHorizontalHeaderLabels(headers);
    // The first line of the text table holds the headers, so 8 lines give 7 rows, and line r is
    // written to table row r - 1 below.
    Nodes->setRowCount(static_cast<int>(nodes.size()) - 1);
    // a short profile's nodes all in sight, a long one's the first ten; the segment table
    // gives up the height
    constexpr int NodesInSight = 10;
    // A profile of 7 nodes reserves height for 7 rows, one of 25 for 10, and the rest scroll. The
    // height adds the header and both frame edges to the rows, since the table's own height
    // includes them.
    const int rows = std::min(Nodes->rowCount(), NodesInSight);
    Nodes->setMinimumHeight(Nodes->horizontalHeader()->sizeHint().height() +
                            rows * Nodes->verticalHeader()->defaultSectionSize() +
                            2 * Nodes->frameWidth());
    for (std::size_t r = 1; r < nodes.size(); ++r)
        for (std::size_t c = 0; c < nodes[r].size(); ++c)
            if (QTableWidgetItem* item =
                    ItemAt(*Nodes, static_cast<int>(r) - 1, static_cast<int>(c));
                item->text() != FromUtf8(nodes[r][c]))
                item->setText(FromUtf8(nodes[r][c]));
    QStringList lines;
    for (const std::string& line : m_results->parameterLines)
        lines << FromUtf8(line);
    Parameters->setText(lines.join(QChar('\n')));
    Checks->setText(FromUtf8(m_results->checks));
    // The casts give the three pointers one type, which the braced list needs for the loop to
    // deduce it.
    for (QWidget* shown : {static_cast<QWidget*>(Nodes), static_cast<QWidget*>(Parameters),
                           static_cast<QWidget*>(Checks)})
        shown->setEnabled(!stale);
    Sketch->SetRecording(m_results->sketch, stale);
    Cutter->SetRecording(m_results->cutter, stale);
    ShowCurrentSegment();
}

void DesignEditor::ShowCurrentSegment()
{
    const int row = Segments->currentRow();
    // The span stays 0 to 0 when there are no results, no current row, or no span for the row. The
    // last happens when segments were added after the last good run: with 4 spans, the fifth
    // segment's row 4 is not below 4.
    std::pair<double, double> span{0, 0};
    if (m_results && row >= 0 && row < static_cast<int>(m_results->spans.size()))
        span = m_results->spans[static_cast<std::size_t>(row)];
    Sketch->SetHighlight(span.first, span.second);
    Cutter->SetHighlight(span.first, span.second);
}

// Each span includes its start but not its end, so with spans 0 to 20 and 20 to 35 a click at 20
// selects the second segment. A click outside the spans changes nothing.
void DesignEditor::SelectSegmentAt(double x)
{
    if (!m_results)
        return;
    for (std::size_t k = 0; k < m_results->spans.size(); ++k)
        if (x >= m_results->spans[k].first && x < m_results->spans[k].second) {
            Segments->setFocus();
            // The column in use is kept if it is the first field's or one to its right; otherwise,
            // also when there is none (-1), the first field is chosen. The changed cell then moves
            // the mark in both pictures through ShowCurrentSegment.
            Segments->setCurrentCell(static_cast<int>(k),
                                     std::max(Segments->currentColumn(), ColumnOfStep(1)));
            return;
        }
}

void DesignEditor::ShowRefusal()
{
    // One message is shown, the most immediate first: the text just refused, then the design's
    // refusal, then the warnings of a good run.
    QString why;
    if (m_typed)
        why = FromUtf8(m_typed->why);
    else if (m_refusal)
        why = FromUtf8(core::DescribeRefusal(*m_refusal));
    else
        why = m_warnings.join(QChar(' '));
    if (why.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(why);
    // This depends on m_refusal alone. A refused text leaves the design unchanged, so the results
    // still belong to it and only the status bar speaks.
    Stale->setVisible(m_refusal.has_value());
    if (m_refusal)
        Stale->setText(FromUtf8(core::StaleResultsText(*m_refusal)));
}

void DesignEditor::ScheduleWindowsUpdate()
{
    // Three edits accepted before the event loop turns queue one call, which brings over the last
    // of them. With the editor as its context, the call is dropped if the editor is destroyed
    // first.
    const bool queued = m_windowsBehind;
    m_windowsBehind = true;
    if (!queued)
        QTimer::singleShot(0, this, [this] { UpdateWindows(); });
}

// Two signs tell that m_drawings no longer holds the run behind m_results: a refusal in it, or a
// record unlike the results' design. That design is then calculated again; otherwise the stored
// run is used as it is.
void DesignEditor::UpdateWindows()
{
    if (!m_windowsBehind || !m_results)
        return;
    // Cleared before the work starts, so a nested call returns at once and a design that runs
    // meanwhile can queue an update of its own.
    m_windowsBehind = false;
    const BusyWith busy(m_busy);
    const BusyWith bringing(m_bringing);
    // the run the results came from, unless a refused one came after it
    if (m_drawings->outcome.refusal || m_drawings->outcome.record != m_results->design)
        m_drawings->outcome = drawing::RunDesignOnCopy(m_results->design, core::CalculationState{},
                                                       files::SystemDecimalSeparator());
    // copies: the windows' focus moving may hand the editor events while they are brought over
    const core::Design design = m_results->design;
    const drawing::DesignRunOutcome outcome = m_drawings->outcome;
    // The handler captures the local copies by reference, so it has to run before this method
    // returns and must not be deferred.
    RunHandler(
        m_windows.dialogs, [&] { ShowDesignRun(m_windows, m_state, design, outcome, false); },
        this);
}

} // namespace ui
