/*
 * Shows the design's segments as a table and passes what the user types to handlers, without
 * changing the design itself. An editor leaves its value in m_typed, which the delegate and the
 * grid share; closeEditor takes it out, hands it to the commit handler and only then moves to the
 * next cell. ShowRows writes the rows into the items, together with roles that say which fields
 * are asked for and where taken values come from. Tab, Enter and the jump to a source read those
 * roles, so they follow the rows last shown.
 */
#include "ui/DesignEditorTable.h"

#include "core/ToleranceClasses.h"
#include "drawing/SystemPictures.h"
#include "ui/NumericEdit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

const QColor RefusedColour(255, 205, 205);
const QColor TakenColour(110, 110, 110);
const QColor AbsentColour(236, 236, 236);

// What the items keep beside their texts.
enum Role
{
    ChoiceRole = Qt::UserRole, // the kind's or system's place in its list
    AskedRole,                 // a field the segment's kind asks for
    SourceRowRole,             // a taken value: the row and column it comes from
    SourceColumnRole,
};

// A cell as it stands, with what a screen reader says of it beside its text. Only what
// differs is set: every change of an item makes the view lay it out again, and an edit changes
// a few cells of the table.
struct CellLook
{
    QString text;
    bool editable = false;
    QString about;
    QBrush background;
    QBrush foreground;
    bool italic = false;
};

void ShowCell(QTableWidgetItem& item, const CellLook& look)
{
    if (item.text() != look.text)
        item.setText(look.text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (look.editable)
        flags |= Qt::ItemIsEditable;
    if (item.flags() != flags)
        item.setFlags(flags);
    // The tooltip and the spoken description are set together, so comparing the one serves for
    // both.
    if (item.toolTip() != look.about) {
        item.setToolTip(look.about);
        item.setData(Qt::AccessibleDescriptionRole, look.about);
    }
    if (item.background() != look.background)
        item.setBackground(look.background);
    if (item.foreground() != look.foreground)
        item.setForeground(look.foreground);
    if (item.font().italic() != look.italic) {
        QFont font = item.font();
        font.setItalic(look.italic);
        item.setFont(font);
    }
}

void SetData(QTableWidgetItem& item, int role, const QVariant& value)
{
    // A role not yet set holds an invalid value, which differs from any real one, so the first
    // write goes through.
    if (item.data(role) != value)
        item.setData(role, value);
}

// Makes the cell editors and collects their values. They go to the grid's m_typed and not into the
// model, so a cell shows a new text only when the rows are shown again. The reference is to a
// member of the grid, which is also the delegate's parent.
class SegmentDelegate final : public QStyledItemDelegate
{
public:
    SegmentDelegate(QObject* parent, std::optional<TypedCell>& typed)
        : QStyledItemDelegate(parent), m_typed(typed)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        if (index.column() == SegmentColumns::KindColumn ||
            index.column() == SegmentColumns::SystemColumn) {
            auto* choice = new QComboBox(parent);
            // The entries are added in the order of SegmentGrid::Kinds, so a place in the list is
            // also the index into that array; ChoiceRole and the typed choice rely on this.
            // Systems work the same way.
            if (index.column() == SegmentColumns::KindColumn)
                for (core::SegmentKind kind : SegmentGrid::Kinds)
                    choice->addItem(FromUtf8(core::SegmentKindName(kind)));
            else
                for (core::DimensioningSystem system : SegmentGrid::Systems)
                    choice->addItem(FromUtf8(drawing::SystemName(system)));
            return choice;
        }
        if (SegmentColumns::ClassOfColumn(index.column()) >= 0) {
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
            choice->setCurrentIndex(index.data(ChoiceRole).toInt());
        else if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // A choice from a list comes with an empty text and its place in the list; a typed text
        // comes with -1 instead, which tells the two apart.
        if (auto* choice = qobject_cast<QComboBox*>(editor))
            m_typed = TypedCell{index.row(), index.column(), {}, choice->currentIndex()};
        else if (auto* field = qobject_cast<QLineEdit*>(editor))
            m_typed = TypedCell{index.row(), index.column(), field->text(), -1};
    }

protected:
    // Enter accepts and moves down, Tab accepts and moves along the row; both at once, not
    // queued as Qt's own delegate queues Enter.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The value has to be committed before the editor closes, because closeEditor is
                // where the grid picks it up.
                emit commitData(editor);
                // The hint serves as a signal here: SegmentGrid::closeEditor reads it as "move
                // down". Returning true keeps the key from the editor and from Qt's own handling.
                emit closeEditor(editor, SubmitModelCache);
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                emit commitData(editor);
                emit closeEditor(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
                return true;
            }
        }
        // Other keys keep Qt's behaviour; Escape closes the editor without committing, so m_typed
        // stays empty and nothing is handed on.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::optional<TypedCell>& m_typed;
};

} // namespace

QString FromUtf8(std::string_view text)
{
    // The length is passed along because a string_view need not end with a zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidgetItem* ItemAt(QTableWidget& table, int row, int column)
{
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        // Cells start without items; one is made at first use and belongs to the table from then
        // on.
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    return item;
}

void CompactRows(QTableWidget& table)
{
    // Row heights follow the font: at a font height of 16 a row is 24 high and can be made no
    // lower than 20.
    table.verticalHeader()->setMinimumSectionSize(table.fontMetrics().height() + 4);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
}

// Finds the step by trying ColumnOfStep for each, so the layout is defined in one place. Steps
// count from 1, and 0 means that the column holds none.
int SegmentColumns::StepOfColumn(int column)
{
    for (int step = 1; step <= core::LastInputStep; ++step)
        if (ColumnOfStep(step) == column)
            return step;
    return 0;
}

// The names returned are the keys under which ShowRow asks for a cell's marks and PasteColumns
// describes the table, so they must agree with the names used there.
std::string SegmentColumns::FieldOfColumn(int column)
{
    if (column == NumberColumn)
        return "number";
    if (column == KindColumn)
        return "kind";
    if (column == SystemColumn)
        return "axial";
    if (const int diameter = ClassOfColumn(column); diameter >= 0)
        return core::ClassedDiameters()[static_cast<std::size_t>(diameter)].fitName;
    const char* name = core::FieldOfStep(StepOfColumn(column)).name;
    // The name can be null, and a std::string must not be made from a null pointer.
    return name ? name : "";
}

// Gives -1 for a column that holds no class; 0 is the first diameter, so callers test for >= 0.
int SegmentColumns::ClassOfColumn(int column)
{
    for (int diameter = 0; diameter < 3; ++diameter)
        if (ColumnOfClass(diameter) == column)
            return diameter;
    return -1;
}

SegmentGrid::SegmentGrid(QWidget* parent, Handlers handlers)
    : QTableWidget(parent), m_handlers(std::move(handlers))
{
    setItemDelegate(new SegmentDelegate(this, m_typed));
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    // With it on, Qt's own handling would keep Tab inside the table; off, the focus can leave once
    // focusNextPrevChild finds no further field.
    setTabKeyNavigation(false);
    // a block of cells, with the mouse or Shift and the arrows, for copying
    setSelectionMode(ContiguousSelection);

    setColumnCount(SystemColumn + 1);
    QStringList headers;
    // Empty titles for every column but the last, to be filled by index; the system's title is
    // appended at the end and so lands in SystemColumn.
    for (int column = 0; column < SystemColumn; ++column)
        headers << QString();
    headers[NumberColumn] = QString::fromUtf8("№");
    headers[KindColumn] = QString::fromUtf8("вид");
    for (int step = 1; step <= core::LastInputStep; ++step)
        headers[ColumnOfStep(step)] = QString::fromUtf8(core::FieldOfStep(step).name);
    for (int diameter = 0; diameter < 3; ++diameter)
        headers[ColumnOfClass(diameter)] = QString::fromUtf8(core::ClassCellName(diameter));
    headers << QString::fromUtf8("система простановки");
    // This creates the header items; until then horizontalHeaderItem gives null, so the tooltips
    // have to come after it.
    setHorizontalHeaderLabels(headers);
    // what each column holds, and its unit
    for (int column = 0; column <= SystemColumn; ++column)
        horizontalHeaderItem(column)->setToolTip(
            FromUtf8(core::FieldMeaning(FieldOfColumn(column))));
    verticalHeader()->hide();
    setAccessibleName(QString::fromUtf8("Участки"));
    // widths of their own: measuring the cells after every edit would cost more than the run.
    // The values' columns share the width the window gains; the others keep theirs.
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setDefaultSectionSize(54);
    horizontalHeader()->setStretchLastSection(false);
    for (int column = ColumnOfStep(1); column < SystemColumn; ++column)
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    setColumnWidth(NumberColumn, 34);
    setColumnWidth(KindColumn, 126);
    setColumnWidth(SystemColumn, 150);
    CompactRows(*this);
}

void SegmentGrid::ShowRows(const std::vector<core::DesignRow>& rows,
                           const std::vector<core::DimensioningSystem>& axial,
                           const CellMarks& marks)
{
    // The row count is set first, since an item can only be placed in a row that exists. Rows that
    // remain keep their items, and ShowCell then changes only what differs.
    setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        ShowRow(static_cast<int>(r), rows[r],
                r < axial.size() ? axial[r] : core::DimensioningSystem::Open, marks);
}

void SegmentGrid::ShowRow(int r, const core::DesignRow& row, core::DimensioningSystem system,
                          const CellMarks& marks)
{
    const int segment = r + 1;
    const QBrush plain = palette().base();
    const QBrush ink = palette().text();
    // An empty reason means that the cell is not refused.
    const auto marked = [&](const QString& why) { return why.isEmpty() ? plain : RefusedColour; };
    ShowCell(*ItemAt(*this, r, NumberColumn), {QString::number(segment), false, {}, plain, ink});
    const QString kindWhy = marks(segment, "kind").why;
    QTableWidgetItem& kind = *ItemAt(*this, r, KindColumn);
    ShowCell(kind,
             {FromUtf8(core::SegmentKindName(row.kind)), true, kindWhy, marked(kindWhy), ink});
    // Stores the kind's index in Kinds: the third kind gives 2, which setEditorData selects in the
    // list.
    SetData(kind, ChoiceRole,
            int(std::find(std::begin(Kinds), std::end(Kinds), row.kind) - std::begin(Kinds)));

    const auto showField = [&](const core::DesignCell& cell, const char* name, int column,
                               bool asked) {
        QTableWidgetItem& item = *ItemAt(*this, r, column);
        const CellMark mark = marks(segment, name);
        // The -1 stands for no source and is what SourceOf tests.
        int sourceRow = -1, sourceColumn = -1;
        switch (cell.state) {
        // A field this segment does not have is blank, grey and closed to typing, and its mark is
        // not shown.
        case core::CellState::Absent:
            ShowCell(item, {{}, false, {}, QBrush(AbsentColour), ink});
            break;
        case core::CellState::Taken:
            ShowCell(item, {FromUtf8(cell.text), false, FromUtf8(core::TakenCellText(cell.source)),
                            marked(mark.why), QBrush(TakenColour), true});
            // The source is a segment number from 1, so a value taken from segment 3 points to row
            // 2.
            sourceRow = cell.source - 1;
            // Without a source step the column stays -1, and SourceOf then keeps to the cell's own
            // column.
            sourceColumn = cell.sourceStep > 0 ? ColumnOfStep(cell.sourceStep) : -1;
            // A class is taken from a class cell: the step is turned into its diameter and that
            // into the class column, replacing the value column chosen above.
            if (ClassOfColumn(column) >= 0 && cell.sourceStep > 0)
                sourceColumn = ColumnOfClass(core::DiameterOfStep(cell.sourceStep));
            break;
        case core::CellState::Given:
        case core::CellState::Empty:
            // A refused text is shown in place of the design's value, so the user can correct what
            // was typed.
            ShowCell(item, {mark.typed ? *mark.typed : FromUtf8(cell.text), true, mark.why,
                            marked(mark.why), ink});
            break;
        }
        // Only a cell that can be typed in is asked for. The classes are passed with false, so Tab
        // goes past them though they can be edited.
        const bool asks =
            asked && (cell.state == core::CellState::Given || cell.state == core::CellState::Empty);
        // Written in every case, also as false and -1, to clear what an earlier state of the same
        // cell left behind.
        SetData(item, AskedRole, asks);
        SetData(item, SourceRowRole, sourceRow);
        SetData(item, SourceColumnRole, sourceColumn);
    };
    // Steps count from 1 and the cells from 0, hence the subtraction.
    for (int step = 1; step <= core::LastInputStep; ++step)
        showField(row.cells[static_cast<std::size_t>(step) - 1], core::FieldOfStep(step).name,
                  ColumnOfStep(step), true);
    for (int diameter = 0; diameter < 3; ++diameter)
        showField(row.classes[static_cast<std::size_t>(diameter)],
                  core::ClassedDiameters()[static_cast<std::size_t>(diameter)].fitName,
                  ColumnOfClass(diameter), false);

    const QString systemWhy = marks(segment, "axial").why;
    QTableWidgetItem& systemItem = *ItemAt(*this, r, SystemColumn);
    ShowCell(systemItem,
             {FromUtf8(drawing::SystemName(system)), true, systemWhy, marked(systemWhy), ink});
    SetData(systemItem, ChoiceRole,
            int(std::find(std::begin(Systems), std::end(Systems), system) - std::begin(Systems)));
}

bool SegmentGrid::Asked(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    // A cell without an item counts as not asked.
    return cell && cell->data(AskedRole).toBool();
}

int SegmentGrid::FirstEmptyField(int row) const
{
    for (int step = 1; step <= core::LastInputStep; ++step) {
        const int column = ColumnOfStep(step);
        if (Asked(row, column) && item(row, column)->text().isEmpty())
            return column;
    }
    // With no asked field empty, the first value's column is the answer, so the caller gets a
    // usable column in each case.
    return ColumnOfStep(1);
}

std::optional<std::pair<int, int>> SegmentGrid::NextAskedField(int row, int column,
                                                               bool forward) const
{
    // The cells are numbered row after row, which carries the search over row ends. With 12
    // columns, row 1 and column 11 make 23; the next, 24, is row 2 and column 0. Before the first
    // cell or past the last the search ends without a result.
    const int columns = columnCount();
    for (int at = row * columns + column + (forward ? 1 : -1); at >= 0 && at < rowCount() * columns;
         at += forward ? 1 : -1)
        if (Asked(at / columns, at % columns))
            return std::pair(at / columns, at % columns);
    return std::nullopt;
}

std::optional<std::pair<int, int>> SegmentGrid::SourceOf(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    // A cell that was never shown has no such role, and one that holds its own value has -1;
    // neither has a source.
    if (!cell || !cell->data(SourceRowRole).isValid() || cell->data(SourceRowRole).toInt() < 0)
        return std::nullopt;
    const int sourceColumn = cell->data(SourceColumnRole).toInt();
    return std::pair(cell->data(SourceRowRole).toInt(), sourceColumn >= 0 ? sourceColumn : column);
}

QString SegmentGrid::SelectedText() const
{
    // The selection mode allows one connected block, so the first range is the whole selection.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return currentItem() ? currentItem()->text() : QString();
    const QTableWidgetSelectionRange block = ranges.front();
    QStringList lines;
    // A block as wide as the table is copied with its titles, the same ones PasteColumns gives
    // out.
    if (block.leftColumn() == 0 && block.rightColumn() == columnCount() - 1) {
        QStringList titles;
        for (int c = 0; c < columnCount(); ++c)
            titles << horizontalHeaderItem(c)->text();
        lines << titles.join(QChar('\t'));
    }
    for (int r = block.topRow(); r <= block.bottomRow(); ++r) {
        QStringList cells;
        // A missing item gives an empty text, which keeps the later cells in their columns.
        for (int c = block.leftColumn(); c <= block.rightColumn(); ++c)
            cells << (item(r, c) ? item(r, c)->text() : QString());
        lines << cells.join(QChar('\t'));
    }
    // Each line ends with a line break, the last one too; the lone current cell above is returned
    // without one.
    return lines.join(QChar('\n')) + QChar('\n');
}

std::vector<core::PasteColumn> SegmentGrid::PasteColumns() const
{
    std::vector<core::PasteColumn> columns;
    for (int c = 0; c < columnCount(); ++c)
        columns.push_back({FieldOfColumn(c), horizontalHeaderItem(c)->text().toStdString()});
    return columns;
}

// Accepts an open editor as Enter would, but leaves the current cell where it is. While a cell is
// being edited, indexWidget gives its editor; closing it goes through the grid's closeEditor,
// which hands the value to the commit handler.
void SegmentGrid::CommitOpenCell()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SegmentGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
    const bool along = hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
    // Qt gets NoHint for the grid's own moves, or it would go to a neighbouring cell and open an
    // editor there. The editor is closed before the commit, so the handler finds a table that is
    // no longer being edited.
    QTableWidget::closeEditor(editor, down || along ? QAbstractItemDelegate::NoHint : hint);
    const int row = currentRow(), column = currentColumn();
    // The value is taken out before the handler runs: should the handler cause another
    // closeEditor, the same entry is not committed twice.
    if (std::optional<TypedCell> typed = std::exchange(m_typed, std::nullopt))
        m_handlers.commit(*typed);
    if (down) {
        // The position was read before the commit, which may show the table anew. In the last row
        // the current cell stays there.
        setCurrentCell(std::min(row + 1, rowCount() - 1), column);
    } else if (along) {
        // the row as the accepted value left it: a new kind asks other fields
        if (const auto next =
                NextAskedField(row, column, hint == QAbstractItemDelegate::EditNextItem))
            setCurrentCell(next->first, next->second);
    }
}

bool SegmentGrid::focusNextPrevChild(bool next)
{
    // Tab walks the asked fields while no cell is being edited. When none is left in that
    // direction, the base class moves the focus out of the table.
    if (hasFocus() && state() != EditingState && currentRow() >= 0)
        if (const auto field = NextAskedField(currentRow(), currentColumn(), next)) {
            setCurrentCell(field->first, field->second);
            return true;
        }
    return QTableWidget::focusNextPrevChild(next);
}

void SegmentGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys held with Ctrl or Alt are commands and go on to Qt untouched.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const int row = currentRow(), column = currentColumn();
    if (state() != EditingState && row >= 0 && !command) {
        const int key = event->key();
        const QString text = event->text();
        // A taken value cannot be edited here: Enter or F2 jumps to the cell it comes from, and a
        // printable key is answered with a message naming that segment.
        if (const auto source = SourceOf(row, column)) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
                setCurrentCell(source->first, source->second);
                event->accept();
                return;
            }
            if (!text.isEmpty() && text.at(0).isPrint()) {
                // The source is a row from 0 and the text names a segment from 1.
                const QString why = FromUtf8(core::TakenCellTypedText(source->first + 1));
                item(row, column)->setData(Qt::AccessibleDescriptionRole, why);
                m_handlers.tell(why);
                event->accept();
                return;
            }
        }
        if (column == KindColumn && text.size() == 1 && text.at(0) >= QChar('1') &&
            text.at(0) <= QChar('4')) {
            // The digits 1 to 4 choose Kinds[0] to Kinds[3], so 2 gives Kinds[1]; the test above
            // keeps the index within these. Handled before the base class, which would open the
            // list for the key.
            m_handlers.kindTyped(row, Kinds[text.at(0).unicode() - '1']);
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace ui
