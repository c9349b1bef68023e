#pragma once

#include "core/AxialTolerances.h"
#include "core/DesignEditing.h"

#include <QString>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

QString FromUtf8(std::string_view text);
// Rows as high as a line of text needs, so that a table shows as many as it can.
void CompactRows(QTableWidget& table);
// The item of a cell, made when it has none yet.
QTableWidgetItem* ItemAt(QTableWidget& table, int row, int column);

// The segment table's columns: the number, the kind, the fields by input step with each
// diameter's class after its ei (D1's after ei1, D2's after ei2, Dm's after eim), and the
// dimensioning system.
struct SegmentColumns
{
    static constexpr int NumberColumn = 0;
    static constexpr int KindColumn = 1;
    static constexpr int SystemColumn = core::LastInputStep + 5;
    static constexpr int ColumnOfStep(int step) { return step + 1 + (step > 4) + (step > 7); }
    // the class cell of D1 (0), D2 (1), Dm (2)
    static constexpr int ColumnOfClass(int diameter)
    {
        return ColumnOfStep(diameter == 0 ? 4 : diameter == 1 ? 7 : 11) + 1;
    }
    // the step or class of a column, 0 or -1 for none
    static int StepOfColumn(int column);
    static int ClassOfColumn(int column);
    // the field a column holds, as core names it: "number", "kind", "L", "fit1", "axial"
    static std::string FieldOfColumn(int column);
};

// What a cell's editor was left with, kept until the editor has closed: the edit then changes
// the whole table, which must not happen under an open editor.
struct TypedCell
{
    int row, column;
    QString text;
    int choice; // the kind's or system's place in its list, for the two choice columns
};

// How a cell is marked beyond its value: why its value was refused, and the text typed there
// that the design does not hold.
struct CellMark
{
    QString why;
    std::optional<QString> typed;
};
using CellMarks = std::function<CellMark(int segment, std::string_view field)>;

// The segments of the design, one row each, as a spreadsheet: typing starts editing, Enter
// accepts and moves down, Tab accepts and moves right to the next field the segment's kind
// asks for. A value the input takes itself says so when typed into, and Enter or F2 on it goes
// to the cell it is taken from.
class SegmentGrid final : public QTableWidget, public SegmentColumns
{
public:
    struct Handlers
    {
        std::function<void(const TypedCell&)> commit;
        // a digit 1..4 typed on the kind column: the kind of that code
        std::function<void(int row, core::SegmentKind kind)> kindTyped;
        // a key typed into a value the input takes itself: what to tell the user
        std::function<void(const QString& why)> tell;
    };
    SegmentGrid(QWidget* parent, Handlers handlers);

    static constexpr core::SegmentKind Kinds[] = {
        core::SegmentKind::Cylindrical, core::SegmentKind::Conical, core::SegmentKind::ConcaveArc,
        core::SegmentKind::ConvexArc};
    static constexpr core::DimensioningSystem Systems[] = {core::DimensioningSystem::Open,
                                                           core::DimensioningSystem::Enveloping,
                                                           core::DimensioningSystem::Enveloped};

    // The rows as the editor holds them, with the systems and the marks of refused values.
    void ShowRows(const std::vector<core::DesignRow>& rows,
                  const std::vector<core::DimensioningSystem>& axial, const CellMarks& marks);

    // A cell still being typed in is taken as if Enter had been pressed, but the current cell
    // stays: a command that reads the design (save, open) must not lose what is on screen.
    void CommitOpenCell();

    // The first field of the row that its kind asks for and that has no value yet, else L.
    int FirstEmptyField(int row) const;
    // The next (or previous) field along the rows that a segment's kind asks for.
    std::optional<std::pair<int, int>> NextAskedField(int row, int column, bool forward) const;
    // The selected block as tab-separated text, with the column titles when it holds whole rows.
    QString SelectedText() const;
    // The columns as a paste reads them: the field each holds and its title.
    std::vector<core::PasteColumn> PasteColumns() const;
    // Where a value the input takes itself comes from.
    std::optional<std::pair<int, int>> SourceOf(int row, int column) const;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab goes along the fields the kinds ask for; past the last one it leaves the table.
    bool focusNextPrevChild(bool next) override;
    // Typing never searches the table: a key on a cell that does not take it must not move
    // the cursor elsewhere.
    void keyboardSearch(const QString&) override {}

private:
    void ShowRow(int r, const core::DesignRow& row, core::DimensioningSystem system,
                 const CellMarks& marks);
    bool Asked(int row, int column) const;

    Handlers m_handlers;
    std::optional<TypedCell> m_typed;
};

} // namespace ui
