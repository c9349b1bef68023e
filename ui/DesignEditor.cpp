#include "ui/DesignEditor.h"

#include "core/ArithmeticFault.h"
#include "core/DesignCheckTexts.h"
#include "core/DesignDocument.h"
#include "core/DesignRun.h"
#include "core/ToleranceClasses.h"
#include "drawing/DesignRunOnCopy.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "drawing/SystemPictures.h"
#include "files/Numbers.h"
#include "files/QtCanvas.h"
#include "ui/CutterBodyGroup.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/FieldMark.h"
#include "ui/Form.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ui {

namespace {

constexpr double MaxZoom = 16;
const QColor TakenColour(110, 110, 110);
const QColor AbsentColour(236, 236, 236);

constexpr core::SegmentKind Kinds[] = {core::SegmentKind::Cylindrical, core::SegmentKind::Conical,
                                       core::SegmentKind::ConcaveArc, core::SegmentKind::ConvexArc};
constexpr core::DimensioningSystem Systems[] = {core::DimensioningSystem::Open,
                                                core::DimensioningSystem::Enveloping,
                                                core::DimensioningSystem::Enveloped};
constexpr core::CutterField CutterFieldOrder[] = {core::CutterField::Gamma, core::CutterField::Alfa,
                                                  core::CutterField::Rmax, core::CutterField::Lmax,
                                                  core::CutterField::Dmax};
const char* const CutterLabels[] = {"γ", "α", "Rmax", "Lmax", "Dmax"};

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidgetItem* ItemAt(QTableWidget& table, int row, int column)
{
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    return item;
}

// A cell as it stands, with what a screen reader says of it beside its text. Only what
// differs is set: every change of an item makes the view lay it out again, and an edit changes
// a few cells of the table.
void ShowCell(QTableWidgetItem& item, const QString& text, bool editable, const QString& about,
              const QBrush& background, const QBrush& foreground, bool italic)
{
    if (item.text() != text)
        item.setText(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    if (item.flags() != flags)
        item.setFlags(flags);
    if (item.toolTip() != about) {
        item.setToolTip(about);
        item.setData(Qt::AccessibleDescriptionRole, about);
    }
    if (item.background() != background)
        item.setBackground(background);
    if (item.foreground() != foreground)
        item.setForeground(foreground);
    if (item.font().italic() != italic) {
        QFont font = item.font();
        font.setItalic(italic);
        item.setFont(font);
    }
}

} // namespace

// --- the pictures

class ZoomedPicture::Surface : public QWidget
{
public:
    explicit Surface(ZoomedPicture& owner) : QWidget(&owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.save();
        painter.scale(width() / double(drawing::SurfaceWidth),
                      height() / double(drawing::SurfaceHeight));
        files::QtCanvas canvas(painter, QSize(drawing::SurfaceWidth, drawing::SurfaceHeight));
        drawing::Replay(m_owner.m_recording, canvas);
        painter.restore();
        if (m_owner.m_stale)
            painter.fillRect(rect(), QColor(128, 128, 128, 90));
    }

private:
    ZoomedPicture& m_owner;
};

ZoomedPicture::ZoomedPicture(const QString& name, QWidget* parent)
    : QScrollArea(parent), m_surface(new Surface(*this)),
      m_recording(drawing::SurfaceWidth, drawing::SurfaceHeight)
{
    setWidget(m_surface);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(200, 140);
    setAccessibleName(name);
    m_surface->setAccessibleName(name);
    setToolTip(QString::fromUtf8("Колесо мыши увеличивает и уменьшает рисунок"));
}

void ZoomedPicture::SetRecording(const drawing::CanvasRecording& recording, bool stale)
{
    m_recording = recording;
    m_stale = stale;
    m_surface->update();
}

void ZoomedPicture::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 1.0, MaxZoom);
    Place();
}

void ZoomedPicture::Place()
{
    const QSize box = viewport()->size();
    const double fit = std::min(box.width() / double(drawing::SurfaceWidth),
                                box.height() / double(drawing::SurfaceHeight));
    const double scale = std::max(fit, 0.05) * m_zoom;
    m_surface->resize(int(drawing::SurfaceWidth * scale), int(drawing::SurfaceHeight * scale));
    m_surface->update();
}

void ZoomedPicture::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Place();
}

void ZoomedPicture::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    SetZoom(m_zoom * std::pow(1.25, notches));
    event->accept();
}

// --- the segment table

namespace {

// What a cell's editor was left with, kept until the editor has closed: the edit then changes
// the whole table, which must not happen under an open editor.
struct TypedCell
{
    int row, column;
    QString text;
    int choice; // the kind's or system's place in its list, for the two choice columns
};

class SegmentDelegate final : public QStyledItemDelegate
{
public:
    SegmentDelegate(QObject* parent, std::optional<TypedCell>& typed)
        : QStyledItemDelegate(parent), m_typed(typed)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        if (index.column() == DesignEditor::KindColumn ||
            index.column() == DesignEditor::SystemColumn) {
            auto* choice = new QComboBox(parent);
            if (index.column() == DesignEditor::KindColumn)
                for (core::SegmentKind kind : Kinds)
                    choice->addItem(Text(core::SegmentKindName(kind)));
            else
                for (core::DimensioningSystem system : Systems)
                    choice->addItem(Text(drawing::SystemName(system)));
            return choice;
        }
        if (DesignEditor::ClassOfColumn(index.column()) >= 0) {
            // a class is letters and a grade, typed in either keyboard layout
            auto* field = new QLineEdit(parent);
            field->setFrame(false);
            return field;
        }
        auto* field = new NumericEdit(parent);
        field->setFrame(false);
        return field;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* choice = qobject_cast<QComboBox*>(editor))
            choice->setCurrentIndex(index.data(Qt::UserRole).toInt());
        else if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* choice = qobject_cast<QComboBox*>(editor))
            m_typed = TypedCell{index.row(), index.column(), {}, choice->currentIndex()};
        else if (auto* field = qobject_cast<QLineEdit*>(editor))
            m_typed = TypedCell{index.row(), index.column(), field->text(), -1};
    }

protected:
    // Enter accepts and moves down, Tab accepts and leaves the table; both at once, not
    // queued as Qt's own delegate queues Enter.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, SubmitModelCache);
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                emit commitData(editor);
                emit closeEditor(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::optional<TypedCell>& m_typed;
};

class SegmentGrid final : public QTableWidget
{
public:
    SegmentGrid(QWidget* parent, std::function<void(const TypedCell&)> commit)
        : QTableWidget(parent), m_commit(std::move(commit))
    {
        setItemDelegate(new SegmentDelegate(this, m_typed));
        setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
        setTabKeyNavigation(false);
        setSelectionMode(SingleSelection);
    }

    // A cell still being typed in is taken as if Enter had been pressed, but the current cell
    // stays: a command that reads the design (save, open) must not lose what is on screen.
    void CommitOpenCell()
    {
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
        const bool leave = hint == QAbstractItemDelegate::EditNextItem ||
                           hint == QAbstractItemDelegate::EditPreviousItem;
        QTableWidget::closeEditor(editor, down || leave ? QAbstractItemDelegate::NoHint : hint);
        const int row = currentRow(), column = currentColumn();
        if (std::optional<TypedCell> typed = std::exchange(m_typed, std::nullopt))
            m_commit(*typed);
        if (down)
            setCurrentCell(std::min(row + 1, rowCount() - 1), column);
        else if (leave)
            focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

private:
    std::function<void(const TypedCell&)> m_commit;
    std::optional<TypedCell> m_typed;
};

} // namespace

// --- the run

// The last run the editor made, as the road hands it back: what the windows are brought to
// when it was not refused.
struct DesignEditor::Drawings
{
    drawing::DesignRunOutcome outcome;
};

struct DesignEditor::Results
{
    core::Design design;
    core::TextTable nodes;
    std::vector<std::string> parameterLines;
    std::string checks;
    drawing::CanvasRecording sketch;
    drawing::CanvasRecording cutter;
};

// One accepted change: the design before and after, with the rows shown with each.
class DesignEditor::Step final : public QUndoCommand
{
public:
    Step(DesignEditor& editor, const std::string& name, core::EditedDesign done)
        : QUndoCommand(Text(name)), m_editor(editor), m_before(editor.m_design),
          m_beforeRows(editor.m_rows), m_after(done.design), m_afterRows(done.rows),
          m_done(std::move(done))
    {}

    void redo() override
    {
        if (m_done)
            m_editor.Take(*std::exchange(m_done, std::nullopt));
        else
            m_editor.Take(m_editor.Run(m_after, m_afterRows));
        emit m_editor.designChanged();
    }
    void undo() override
    {
        m_editor.Take(m_editor.Run(m_before, m_beforeRows));
        emit m_editor.designChanged();
    }

private:
    DesignEditor& m_editor;
    core::Design m_before;
    std::vector<core::DesignRow> m_beforeRows;
    core::Design m_after;
    std::vector<core::DesignRow> m_afterRows;
    std::optional<core::EditedDesign> m_done; // the first redo's, run already
};

// --- the window

namespace {
// Marks the editor busy for a scope: a focus change while it runs or shows a design hands the
// fields' and cells' signals back to it, and those are not edits of the user.
struct BusyWith
{
    explicit BusyWith(bool& busy) : m_busy(busy), m_was(busy) { busy = true; }
    ~BusyWith() { m_busy = m_was; }
    bool& m_busy;
    bool m_was;
};
} // namespace

DesignEditor::DesignEditor(core::CalculationState& state, Windows& windows)
    : m_state(state), m_windows(windows), m_drawings(std::make_unique<Drawings>()),
      m_undo(new QUndoStack(this))
{
    setWindowTitle(QString::fromUtf8(Caption));
    resize(1100, 720);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    // the cutter
    auto* cutterRow = new QHBoxLayout;
    auto* kindLabel = new QLabel(QString::fromUtf8("Резец:"), central);
    CutterKind = new QComboBox(central);
    CutterKind->addItem(QString::fromUtf8("Фасонный круглый"));
    CutterKind->addItem(QString::fromUtf8("Фасонный призматический"));
    CutterKind->setAccessibleName(QString::fromUtf8("Тип резца"));
    kindLabel->setBuddy(CutterKind);
    cutterRow->addWidget(kindLabel);
    cutterRow->addWidget(CutterKind);
    connect(CutterKind, &QComboBox::activated, this, [this](int index) {
        EditCutterKind(index == 0 ? core::CutterKind::Circular : core::CutterKind::Prismatic);
    });
    for (std::size_t k = 0; k < CutterFields.size(); ++k) {
        auto* label = new QLabel(QString::fromUtf8(CutterLabels[k]), central);
        auto* field = new NumericEdit(central);
        field->setMaximumWidth(90);
        field->setAccessibleName(QString::fromUtf8(CutterLabels[k]));
        label->setBuddy(field);
        cutterRow->addSpacing(12);
        cutterRow->addWidget(label);
        cutterRow->addWidget(field);
        CutterFields[k] = field;
        const core::CutterField which = CutterFieldOrder[k];
        const auto accept = [this, field, which] {
            if (!m_showing && field->text().toStdString() != core::CutterFieldText(m_design, which))
                EditCutterField(which, field->text());
        };
        connect(field, &NumericEdit::enterPressed, this, accept);
        connect(field, &QLineEdit::editingFinished, this, accept);
    }
    cutterRow->addStretch();
    layout->addLayout(cutterRow);
    Body = new CutterBodyGroup(central);
    layout->addWidget(Body);
    connect(Body, &CutterBodyGroup::bodyEdited, this,
            [this](const core::DesignBody& body, const QString& field, const QString& text) {
                if (Busy())
                    return;
                core::Design design = m_design;
                design.body = body;
                const std::string which = field.toStdString();
                if (const auto why =
                        text.trimmed().isEmpty() || which == core::BodyLockField
                            ? std::nullopt
                            : core::RefuseText(text.toStdString(), files::SystemDecimalSeparator()))
                    RefuseTyped(0, which.c_str(), text, *why);
                else
                    TakeTypedEdit(design, 0, which.c_str(), text, core::NameOfBodyEdit(which));
            });

    // the segments
    Segments = new SegmentGrid(central, [this](const TypedCell& typed) {
        const int segment = typed.row + 1;
        if (typed.column == KindColumn && typed.choice >= 0)
            EditSegmentKind(segment, Kinds[typed.choice]);
        else if (typed.column == SystemColumn && typed.choice >= 0)
            EditSystem(segment, Systems[typed.choice]);
        else if (const int diameter = ClassOfColumn(typed.column); diameter >= 0)
            EditSegmentClass(segment, diameter, typed.text);
        else if (const int step = StepOfColumn(typed.column); step > 0)
            EditSegmentField(segment, step, typed.text);
    });
    Segments->setColumnCount(SystemColumn + 1);
    QStringList headers;
    for (int column = 0; column < SystemColumn; ++column)
        headers << QString();
    headers[NumberColumn] = QString::fromUtf8("№");
    headers[KindColumn] = QString::fromUtf8("вид");
    for (int step = 1; step <= core::LastInputStep; ++step)
        headers[ColumnOfStep(step)] = QString::fromUtf8(core::FieldOfStep(step).name);
    for (int diameter = 0; diameter < 3; ++diameter)
        headers[ColumnOfClass(diameter)] = QString::fromUtf8(core::ClassCellName(diameter));
    headers << QString::fromUtf8("система простановки");
    Segments->setHorizontalHeaderLabels(headers);
    Segments->verticalHeader()->hide();
    Segments->setAccessibleName(QString::fromUtf8("Участки"));
    // widths of their own: measuring the cells after every edit would cost more than the run
    Segments->horizontalHeader()->setDefaultSectionSize(54);
    Segments->setColumnWidth(NumberColumn, 34);
    Segments->setColumnWidth(KindColumn, 126);
    for (int diameter = 0; diameter < 3; ++diameter)
        Segments->setColumnWidth(ColumnOfClass(diameter), 52);
    Segments->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Segments, 3);

    Stale = new QLabel(central);
    Stale->setWordWrap(true);
    SetTextColour(Stale, QColor(160, 0, 0));
    Stale->hide();
    layout->addWidget(Stale);

    // the results
    auto* results = new QSplitter(Qt::Horizontal, central);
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

    auto* side = new QWidget(results);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    auto* nodesLabel = new QLabel(QString::fromUtf8("Узлы профиля:"), side);
    Nodes = new QTableWidget(side);
    Nodes->setColumnCount(5);
    Nodes->verticalHeader()->hide();
    Nodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Nodes->setAccessibleName(QString::fromUtf8("Узлы профиля"));
    Nodes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    nodesLabel->setBuddy(Nodes);
    Parameters = new QLabel(side);
    Parameters->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Checks = new QLabel(side);
    Checks->setWordWrap(true);
    sideColumn->addWidget(nodesLabel);
    sideColumn->addWidget(Nodes, 1);
    sideColumn->addWidget(Parameters);
    sideColumn->addWidget(Checks);
    results->addWidget(side);
    results->setStretchFactor(0, 2);
    results->setStretchFactor(1, 2);
    results->setStretchFactor(2, 1);
    layout->addWidget(results, 4);
    setCentralWidget(central);

    // the commands
    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("Правка"));
    UndoAction = m_undo->createUndoAction(this, QString::fromUtf8("Отменить"));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = m_undo->createRedoAction(this, QString::fromUtf8("Повторить"));
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(UndoAction);
    edit->addAction(RedoAction);
    edit->addSeparator();
    QToolBar* rows = addToolBar(QString::fromUtf8("Участки"));
    const auto command = [&](const char* text, QKeySequence keys, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setShortcut(keys);
        action->setToolTip(QString::fromUtf8(text) + " (" +
                           keys.toString(QKeySequence::NativeText) + ")");
        connect(action, &QAction::triggered, this, handler);
        edit->addAction(action);
        rows->addAction(action);
        return action;
    };
    InsertAction = command("Вставить участок", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                           [this] { InsertSegment(std::max(CurrentSegment(), 1)); });
    AppendAction = command("Добавить участок в конец", QKeySequence(Qt::CTRL | Qt::Key_End),
                           [this] { InsertSegment(int(m_design.segments.size()) + 1); });
    DuplicateAction = command("Дублировать участок", QKeySequence(Qt::CTRL | Qt::Key_D),
                              [this] { DuplicateSegment(CurrentSegment()); });
    DeleteAction = command("Удалить участок", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           [this] { DeleteSegment(CurrentSegment()); });
    MoveUpAction = command("Переместить участок вверх", QKeySequence(Qt::ALT | Qt::Key_Up),
                           [this] { MoveSegment(CurrentSegment(), CurrentSegment() - 1); });
    MoveDownAction = command("Переместить участок вниз", QKeySequence(Qt::ALT | Qt::Key_Down),
                             [this] { MoveSegment(CurrentSegment(), CurrentSegment() + 1); });
    // the file commands of the results window, on the editor's design
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("Файл"));
    menuBar()->insertMenu(edit->menuAction(), file);
    OpenAction = new QAction(QString::fromUtf8("Открыть расчет…"), this);
    OpenAction->setShortcut(QKeySequence::Open);
    connect(OpenAction, &QAction::triggered, this, &DesignEditor::OpenCommand);
    SaveAction = new QAction(QString::fromUtf8("Сохранить расчет…"), this);
    SaveAction->setShortcut(QKeySequence::Save);
    connect(SaveAction, &QAction::triggered, this, &DesignEditor::SaveCommand);
    file->addAction(OpenAction);
    file->addAction(SaveAction);
    addAction(OpenAction);
    addAction(SaveAction);
    addAction(UndoAction);
    addAction(RedoAction);
    statusBar();
}

DesignEditor::~DesignEditor()
{
    // The fields and cells go while the editor is still whole: a field losing the focus as it
    // goes reports an edit, which a busy editor ignores.
    m_busy = true;
    delete takeCentralWidget();
}

void DesignEditor::Open(QWidget* from)
{
    const core::Design& published = m_windows.Form8->PublishedDesign();
    // a calculation typed or opened since the editor last ran one is the design to edit
    if (!m_results || published != m_results->design) {
        Take(Run(published, {}));
        // the windows show this design already: nothing to bring them
        m_windowsBehind = false;
    }
    if (from && from != this) {
        m_from = from;
        from->hide();
    }
    show();
    raise();
    activateWindow();
    Segments->setFocus();
    if (Segments->rowCount() > 0 && Segments->currentRow() < 0)
        Segments->setCurrentCell(0, ColumnOfStep(1));
}

void DesignEditor::closeEvent(QCloseEvent* event)
{
    UpdateWindows();
    event->accept();
    if (m_from)
        m_from->show();
}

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
    Body->SetDefaults(edited.state);
    m_design = std::move(edited.design);
    m_rows = std::move(edited.rows);
    m_refusal = std::move(edited.refusal);
    m_typed.reset();
    m_warnings.clear();
    if (!m_refusal) {
        const char separator = files::SystemDecimalSeparator();
        try {
            const drawing::DesignRunOutcome& run = m_drawings->outcome;
            const core::CalculationState& s = run.state;
            m_results = std::make_unique<Results>(
                Results{m_design, core::NodeDepthTable(s, separator), run.pages.parameterLines,
                        run.pages.checks.summary, run.sketch, run.cutter});
            for (const std::string& warning : run.warnings)
                m_warnings << Text(warning);
            ScheduleWindowsUpdate();
        } catch (const core::ArithmeticFault& fault) {
            m_refusal = core::DesignRefusal{0, "", fault.what()};
        }
    }
    ShowDesign();
    ShowResults();
    ShowRefusal();
}

bool DesignEditor::Change(const std::string& name, const core::Design& design,
                          const std::vector<core::DesignRow>& shown)
{
    m_undo->push(new Step(*this, name, Run(design, shown)));
    return true;
}

void DesignEditor::RefuseTyped(int segment, const char* field, const QString& text,
                               const std::string& why)
{
    m_typed = Typed{segment, field, text, why};
    ShowDesign();
    ShowRefusal();
}

bool DesignEditor::EditSegmentField(int segment, int step, const QString& text)
{
    if (Busy())
        return false;
    const char* field = core::FieldOfStep(step).name;
    if (!field)
        return false;
    const std::string typed = text.toStdString();
    if (std::optional<std::string> why = core::RefuseText(typed, files::SystemDecimalSeparator())) {
        RefuseTyped(segment, field, text, *why);
        return false;
    }
    core::Design design = m_design;
    if (!core::SetSegmentField(design, segment, step, typed, files::SystemDecimalSeparator()))
        return false;
    return TakeTypedEdit(design, segment, field, text, core::NameOfFieldEdit(segment, step));
}

bool DesignEditor::EditSegmentClass(int segment, int diameter, const QString& text)
{
    if (Busy() || diameter < 0 || diameter >= int(core::ClassedDiameters().size()))
        return false;
    const char* field = core::ClassedDiameters()[static_cast<std::size_t>(diameter)].fitName;
    const char separator = files::SystemDecimalSeparator();
    core::Design design = m_design;
    if (std::optional<std::string> why =
            core::SetSegmentClass(design, segment, diameter, text.toStdString(), separator)) {
        RefuseTyped(segment, field, text, *why);
        return false;
    }
    return TakeTypedEdit(design, segment, field, text, core::NameOfClassEdit(segment, diameter));
}

bool DesignEditor::TakeTypedEdit(const core::Design& design, int segment, const char* field,
                                 const QString& text, const std::string& name)
{
    if (design == m_design) {
        // typed again as it was: nothing changes but a refusal shown over it
        if (m_typed) {
            m_typed.reset();
            ShowDesign();
            ShowRefusal();
        }
        return true;
    }
    core::EditedDesign edited = Run(design, m_rows);
    if (edited.refusal && core::RefusesValue(*edited.refusal, segment, field)) {
        RefuseTyped(segment, field, text, edited.refusal->text);
        return false;
    }
    m_undo->push(new Step(*this, name, std::move(edited)));
    return true;
}

void DesignEditor::TakeWhatIsTyped()
{
    static_cast<SegmentGrid*>(Segments)->CommitOpenCell();
    for (NumericEdit* field : CutterFields)
        if (field->hasFocus())
            emit field->editingFinished();
}

bool DesignEditor::SaveCommand()
{
    if (Busy())
        return false;
    TakeWhatIsTyped();
    if (m_refusal) {
        m_windows.dialogs.ShowErrorBox(Text(core::UnsavedRefusedDesignText(*m_refusal)), this);
        return false;
    }
    UpdateWindows();
    if (!m_windows.Form8->SaveAs(m_design, this))
        return false;
    statusBar()->showMessage(Text(core::DesignSavedText(m_windows.DesignPath().toStdString())));
    return true;
}

void DesignEditor::OpenCommand()
{
    if (Busy())
        return;
    TakeWhatIsTyped();
    // the unsaved question is about the design as the editor last ran it
    UpdateWindows();
    if (!AskAndOpenDesignFile(m_windows, m_state, this))
        return;
    // the opened design's values, here where the command was given; steps back would bring
    // another file's design under this one's name
    m_windows.Form9->hide();
    m_undo->clear();
    Take(Run(m_windows.Form8->PublishedDesign(), {}));
    m_windowsBehind = false;
    raise();
    activateWindow();
    Segments->setFocus();
    if (Segments->rowCount() > 0)
        Segments->setCurrentCell(0, ColumnOfStep(1));
}

int DesignEditor::StepOfColumn(int column)
{
    for (int step = 1; step <= core::LastInputStep; ++step)
        if (ColumnOfStep(step) == column)
            return step;
    return 0;
}

int DesignEditor::ClassOfColumn(int column)
{
    for (int diameter = 0; diameter < 3; ++diameter)
        if (ColumnOfClass(diameter) == column)
            return diameter;
    return -1;
}

bool DesignEditor::EditCutterField(core::CutterField field, const QString& text)
{
    if (Busy())
        return false;
    const char* name = core::CutterFieldName(field);
    const std::string typed = text.toStdString();
    if (std::optional<std::string> why = core::RefuseText(typed, files::SystemDecimalSeparator())) {
        RefuseTyped(0, name, text, *why);
        return false;
    }
    core::Design design = m_design;
    core::SetCutterField(design, field, typed);
    if (design == m_design)
        return true;
    core::EditedDesign edited = Run(design, m_rows);
    if (edited.refusal && core::RefusesValue(*edited.refusal, 0, name)) {
        RefuseTyped(0, name, text, edited.refusal->text);
        return false;
    }
    m_undo->push(new Step(*this, core::NameOfCutterFieldEdit(field), std::move(edited)));
    return true;
}

bool DesignEditor::EditCutterKind(core::CutterKind kind)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    core::SetCutterKind(design, kind);
    if (design == m_design)
        return false;
    return Change(core::NameOfCutterKindEdit(), design, m_rows);
}

bool DesignEditor::EditSegmentKind(int segment, core::SegmentKind kind)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::SetSegmentKind(design, segment, kind) || design == m_design)
        return false;
    return Change(core::NameOfKindEdit(segment), design, m_rows);
}

bool DesignEditor::EditSystem(int segment, core::DimensioningSystem system)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::SetSystem(design, segment, system) || design == m_design)
        return false;
    return Change(core::NameOfSystemEdit(segment), design, m_rows);
}

bool DesignEditor::InsertSegment(int at)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::InsertSegment(design, at, core::SegmentKind::Cylindrical))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::InsertRow(rows, at);
    Change(core::NameOfInsert(at), design, rows);
    Segments->setCurrentCell(at - 1, ColumnOfStep(1));
    return true;
}

bool DesignEditor::DuplicateSegment(int segment)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::DuplicateSegment(design, segment))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::DuplicateRow(rows, segment);
    Change(core::NameOfDuplicate(segment), design, rows);
    Segments->setCurrentCell(segment, std::max(Segments->currentColumn(), 0));
    return true;
}

bool DesignEditor::DeleteSegment(int segment)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::DeleteSegment(design, segment))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::DeleteRow(rows, segment);
    return Change(core::NameOfDelete(segment), design, rows);
}

bool DesignEditor::MoveSegment(int segment, int to)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (segment == to || !core::MoveSegment(design, segment, to))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::MoveRow(rows, segment, to);
    const int column = std::max(Segments->currentColumn(), 0);
    Change(core::NameOfMove(segment, to), design, rows);
    Segments->setCurrentCell(to - 1, column);
    return true;
}

int DesignEditor::CurrentSegment() const
{
    return Segments->currentRow() + 1;
}

void DesignEditor::ShowDesign()
{
    m_showing = true;
    const core::Design& d = m_design;
    const bool circular = d.cutter.kind == core::CutterKind::Circular;
    CutterKind->setCurrentIndex(circular ? 0 : 1);
    for (std::size_t k = 0; k < CutterFields.size(); ++k) {
        NumericEdit& field = *CutterFields[k];
        const core::CutterField which = CutterFieldOrder[k];
        const bool typedHere =
            m_typed && m_typed->segment == 0 && m_typed->field == core::CutterFieldName(which);
        field.setText(typedHere ? m_typed->text : Text(core::CutterFieldText(d, which)));
        field.setEnabled(which != core::CutterField::Rmax || circular);
        const bool refusedHere = m_refusal && m_refusal->segment == 0 &&
                                 m_refusal->field == core::CutterFieldName(which);
        MarkField(field, typedHere     ? Text(m_typed->why)
                         : refusedHere ? Text(m_refusal->text)
                                       : QString());
    }

    Body->Show(
        d, m_typed
               ? std::optional<CutterBodyGroup::Mark>({m_typed->field, m_typed->why, m_typed->text})
           : m_refusal
               ? std::optional<CutterBodyGroup::Mark>({m_refusal->field, m_refusal->text, {}})
               : std::nullopt);
    const int count = static_cast<int>(d.segments.size());
    Segments->setRowCount(count);
    const QBrush plain = Segments->palette().base();
    const QBrush ink = Segments->palette().text();
    for (int r = 0; r < count; ++r) {
        const int segment = r + 1;
        const core::DesignRow& row = m_rows[static_cast<std::size_t>(r)];
        const auto refusedAt = [&](std::string_view field) -> QString {
            if (m_typed && m_typed->segment == segment && m_typed->field == field)
                return Text(m_typed->why);
            if (m_refusal && m_refusal->segment == segment && m_refusal->field == field)
                return Text(m_refusal->text);
            return {};
        };
        ShowCell(*ItemAt(*Segments, r, NumberColumn), QString::number(segment), false, {}, plain,
                 ink, false);
        const QString kindWhy = refusedAt("kind");
        QTableWidgetItem* kind = ItemAt(*Segments, r, KindColumn);
        ShowCell(*kind, Text(core::SegmentKindName(row.kind)), true, kindWhy,
                 kindWhy.isEmpty() ? plain : QBrush(RefusedColour), ink, false);
        kind->setData(Qt::UserRole,
                      int(std::find(std::begin(Kinds), std::end(Kinds), row.kind) - Kinds));
        const auto showField = [&](const core::DesignCell& cell, const char* name, int column) {
            QTableWidgetItem& item = *ItemAt(*Segments, r, column);
            const QString why = refusedAt(name);
            const bool typed = m_typed && m_typed->segment == segment && m_typed->field == name;
            const QBrush marked = why.isEmpty() ? plain : QBrush(RefusedColour);
            switch (cell.state) {
            case core::CellState::Absent:
                ShowCell(item, {}, false, {}, QBrush(AbsentColour), ink, false);
                break;
            case core::CellState::Taken:
                ShowCell(item, Text(cell.text), false,
                         QString::fromUtf8("взято у участка %1").arg(cell.source),
                         why.isEmpty() ? plain : marked, QBrush(TakenColour), true);
                break;
            case core::CellState::Given:
            case core::CellState::Empty:
                ShowCell(item, typed ? m_typed->text : Text(cell.text), true, why, marked, ink,
                         false);
                break;
            }
        };
        for (int step = 1; step <= core::LastInputStep; ++step)
            showField(row.cells[static_cast<std::size_t>(step) - 1], core::FieldOfStep(step).name,
                      ColumnOfStep(step));
        for (int diameter = 0; diameter < 3; ++diameter)
            showField(row.classes[static_cast<std::size_t>(diameter)],
                      core::ClassedDiameters()[static_cast<std::size_t>(diameter)].fitName,
                      ColumnOfClass(diameter));
        const std::size_t system = static_cast<std::size_t>(r);
        const core::DimensioningSystem chosen =
            system < d.axial.size() ? d.axial[system] : core::DimensioningSystem::Open;
        const QString systemWhy = refusedAt("axial");
        QTableWidgetItem* systemItem = ItemAt(*Segments, r, SystemColumn);
        ShowCell(*systemItem, Text(drawing::SystemName(chosen)), true, systemWhy,
                 systemWhy.isEmpty() ? plain : QBrush(RefusedColour), ink, false);
        systemItem->setData(
            Qt::UserRole, int(std::find(std::begin(Systems), std::end(Systems), chosen) - Systems));
    }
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
    if (!m_results) {
        Nodes->setRowCount(0);
        Parameters->clear();
        Checks->clear();
        return;
    }
    const core::TextTable& nodes = m_results->nodes;
    QStringList headers;
    for (const std::string& header : nodes.front())
        headers << Text(header);
    Nodes->setHorizontalHeaderLabels(headers);
    Nodes->setRowCount(static_cast<int>(nodes.size()) - 1);
    for (std::size_t r = 1; r < nodes.size(); ++r)
        for (std::size_t c = 0; c < nodes[r].size(); ++c)
            if (QTableWidgetItem* item =
                    ItemAt(*Nodes, static_cast<int>(r) - 1, static_cast<int>(c));
                item->text() != Text(nodes[r][c]))
                item->setText(Text(nodes[r][c]));
    QStringList lines;
    for (const std::string& line : m_results->parameterLines)
        lines << Text(line);
    Parameters->setText(lines.join(QChar('\n')));
    Checks->setText(Text(m_results->checks));
    for (QWidget* shown : {static_cast<QWidget*>(Nodes), static_cast<QWidget*>(Parameters),
                           static_cast<QWidget*>(Checks)})
        shown->setEnabled(!stale);
    Sketch->SetRecording(m_results->sketch, stale);
    Cutter->SetRecording(m_results->cutter, stale);
}

void DesignEditor::ShowRefusal()
{
    QString why;
    if (m_typed)
        why = Text(m_typed->why);
    else if (m_refusal)
        why = Text(core::DescribeRefusal(*m_refusal));
    else
        why = m_warnings.join(QChar(' '));
    if (why.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(why);
    Stale->setVisible(m_refusal.has_value());
    if (m_refusal)
        Stale->setText(Text(core::StaleResultsText(*m_refusal)));
}

void DesignEditor::ScheduleWindowsUpdate()
{
    const bool queued = m_windowsBehind;
    m_windowsBehind = true;
    if (!queued)
        QTimer::singleShot(0, this, [this] { UpdateWindows(); });
}

void DesignEditor::UpdateWindows()
{
    if (!m_windowsBehind || !m_results)
        return;
    m_windowsBehind = false;
    const BusyWith busy(m_busy);
    // the run the results came from, unless a refused one came after it
    if (m_drawings->outcome.refusal || m_drawings->outcome.record != m_results->design)
        m_drawings->outcome = drawing::RunDesignOnCopy(m_results->design, core::CalculationState{},
                                                       files::SystemDecimalSeparator());
    // copies: the windows' focus moving may hand the editor events while they are brought over
    const core::Design design = m_results->design;
    const drawing::DesignRunOutcome outcome = m_drawings->outcome;
    RunHandler(
        m_windows.dialogs, [&] { ShowDesignRun(m_windows, m_state, design, outcome, false); },
        this);
}

} // namespace ui
