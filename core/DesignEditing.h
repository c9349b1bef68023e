#pragma once

#include "core/Design.h"
#include "core/DesignRun.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Changing a design in place, value by value and row by row, instead of typing it again. The
// edits work on the texts of core::Design; what the input would take itself (an inherited es
// or ei, the extreme diameter of a quarter arc) is never kept as the user's own text, so it
// follows its source whenever that changes. Segments are 1-based, fields by input step (1..11).
namespace core {

// The kinds' names wherever a table names a segment's kind: the editor's choice of kind and
// its table, the exported segments table.
std::string_view SegmentKindName(SegmentKind kind);

// The cutter's fields as files and refusals name them.
enum class CutterField
{
    Gamma,
    Alfa,
    Rmax,
    Lmax,
    Dmax,
};
const char* CutterFieldName(CutterField field);

// How a field of a segment stands in the editor.
enum class CellState
{
    Absent, // the kind has no such field: empty, not editable
    Given,  // the user's text
    Taken,  // taken by the input itself from a neighbour: shown, not editable
    Empty,  // the kind has the field, no text yet
};

struct DesignCell
{
    CellState state = CellState::Absent;
    std::string text;
    // for a taken value: the segment it comes from (the same one for a quarter arc's extreme)
    // and the step of the field there
    int source = 0;
    int sourceStep = 0;

    friend bool operator==(const DesignCell&, const DesignCell&) = default;
};

struct DesignRow
{
    SegmentKind kind = SegmentKind::None;
    std::array<DesignCell, LastInputStep> cells; // by step - 1
    // the tolerance classes of D1, D2, Dm (ClassedDiameters' order): taken with the deviations
    // the input takes, from the same segment
    std::array<DesignCell, 3> classes;

    friend bool operator==(const DesignRow&, const DesignRow&) = default;
};

// The run of a design the editor uses: from a fresh state, keeping in `record` what typing
// records and leaving in `state` what the run computed up to where it stopped.
using DesignRunner = std::function<std::optional<DesignRefusal>(
    const Design& design, CalculationState& state, Design& record)>;

struct EditedDesign
{
    Design design;                        // as kept: taken values left out
    std::optional<DesignRefusal> refusal; // why the road refuses it, if it does
    std::vector<DesignRow> rows;          // one per segment of design
    CalculationState state;               // as the run left it
};

// Runs `design` through `run` after an edit. `shown` are the rows as the editor showed them
// before the edit, already rearranged like the design's rows: a value they showed as taken
// that the input now asks for again keeps that value; a value the user gave that the input
// now takes itself gives way to what it takes.
EditedDesign RunEditedDesign(Design design, const std::vector<DesignRow>& shown,
                             const DesignRunner& run, char decimalSeparator = '.');

// Why a typed text is not a value at all, as typing says it; nothing when it converts.
std::optional<std::string> RefuseText(std::string_view text, char decimalSeparator = '.');

// Why a text typed or pasted into a cell is not taken: what the entry rules of a numeric field
// would not let in or would change (an empty text, a letter, "1e308", "1,2,3"), or what does not
// convert. Nothing when it is a value as it stands.
std::optional<std::string> RefuseEntry(std::string_view text, char decimalSeparator = '.');

// A refused value's text as the editor shows it, naming the cell typed in: "Участок 2, L: …",
// the cutter's fields by their labels ("γ: …").
std::string TypedRefusalText(int segment, std::string_view cell, std::string_view why);
// The editor's label of a cutter field: γ, α, Rmax, Lmax, Dmax.
const char* CutterFieldLabel(CutterField field);
// What a field holds and its unit, as its tooltip says: a segment's field or class cell by its
// name ("L", "es1", "fit1"), the kind ("kind"), the system ("axial"), a cutter field by its
// file name ("gamma").
std::string FieldMeaning(std::string_view field);

// Whether the run's refusal refuses the value just put into that field (segment 0 for the
// cutter): a value typing would refuse, as against a design that is only not finished yet. A
// refusal of the other half of a pair the input checks together (es and ei of one diameter,
// alfa and gamma), given in `design`, refuses it too.
bool RefusesValue(const DesignRefusal& refusal, int segment, std::string_view field,
                  const Design& design);

// What a taken value's cell says of it, and what it says when typed into.
std::string TakenCellText(int source);
std::string TakenCellTypedText(int source);
// The diameter (0 D1, 1 D2, 2 Dm) whose value, es or ei a step asks; -1 for L and R.
int DiameterOfStep(int step);

// Sets Lmax to the sum of the segments' lengths, when every length is a value; true when that
// changed the design.
bool FollowProfileLength(Design& design, char decimalSeparator = '.');

// What one edit changed in a list: from `at`, the items `before` became `after`.
template <typename T> struct ListChange
{
    std::size_t at = 0;
    std::vector<T> before;
    std::vector<T> after;
};

// One cell of the rows shown that an edit changed: its row, its place (the fields by step - 1,
// then the three classes) and its two sides.
struct RowCellChange
{
    std::size_t row = 0;
    std::size_t cell = 0;
    DesignCell before;
    DesignCell after;
};

// What one edit changed in a design and the rows shown with it, and nothing else: an undo step
// keeps this instead of two whole designs. Rows that stay where they were keep only their cells
// that changed (a taken value follows its source down a chain of segments).
struct DesignChange
{
    // the design without its segments and systems, before and after, when that changed
    std::optional<std::pair<Design, Design>> frame;
    ListChange<DesignSegment> segments;
    ListChange<DimensioningSystem> axial;
    ListChange<DesignRow> rows;
    std::vector<RowCellChange> cells;
};
DesignChange ChangeBetween(const Design& before, const std::vector<DesignRow>& beforeRows,
                           const Design& after, const std::vector<DesignRow>& afterRows);
// The design and rows of the other side of the change: back to before, or on to after.
void UndoChange(const DesignChange& change, Design& design, std::vector<DesignRow>& rows);
void RedoChange(const DesignChange& change, Design& design, std::vector<DesignRow>& rows);

// A design refused as a file holds it that the editor set right as it took it in: why it was
// refused, and that the design changed.
std::string SetRightOnOpeningText(const DesignRefusal& refusal);

// The line over results that are not the design's: why the design did not run.
std::string StaleResultsText(const DesignRefusal& refusal);

// The edits. Each keeps one dimensioning system per segment. Those that cannot be made (a 21st
// segment, a row that does not exist) return false and change nothing.
void SetCutterKind(Design& design, CutterKind kind); // keeps every field both kinds have
void SetCutterField(Design& design, CutterField field, std::string text);
// The field's text as the design holds it; empty for a prismatic cutter's Rmax.
const std::string& CutterFieldText(const Design& design, CutterField field);
// A deviation set by hand drops its diameter's tolerance class; a diameter with a class takes
// the class's deviations for its new size.
bool SetSegmentField(Design& design, int segment, int step, std::string text,
                     char decimalSeparator = '.');
// The class cell of a diameter (0 D1, 1 D2, 2 Dm): the class and the deviations it gives the
// diameter, or why not (the design unchanged). An empty text clears the class.
std::optional<std::string> SetSegmentClass(Design& design, int segment, int diameter,
                                           std::string_view text, char decimalSeparator = '.');
bool SetSegmentKind(Design& design, int segment, SegmentKind kind); // keeps the common fields
bool SetSystem(Design& design, int segment, DimensioningSystem system);
// at 1..count + 1; the new segment's D1 is the diameter the one before it ends on
bool InsertSegment(Design& design, int at, SegmentKind kind);
bool DuplicateSegment(Design& design, int segment); // the copy right after it
bool DeleteSegment(Design& design, int segment);
bool MoveSegment(Design& design, int segment, int to);

// The same rearrangements of the editor's rows, so that `shown` follows the design's rows.
void InsertRow(std::vector<DesignRow>& rows, int at);
void DuplicateRow(std::vector<DesignRow>& rows, int segment);
void DeleteRow(std::vector<DesignRow>& rows, int segment);
void MoveRow(std::vector<DesignRow>& rows, int segment, int to);

// A table's column, as the editor's segment table has them: the field it holds ("number",
// "kind", a step's field, a class's "fit1", "axial") and its title.
struct PasteColumn
{
    std::string field;
    std::string title;
};

// Text copied from a spreadsheet (LibreOffice Calc, Excel, this table: tab- or
// semicolon-separated, numbers with a comma or a point) put into the design. With a title row
// that names a kind column, its rows are new segments from `row` on (at most MaxSegments in
// all); else the block fills the cells from (row, column) rightwards and down. Each value is
// taken as typing it into its cell takes it. The refusal names the row and column of the first
// value not taken, and then nothing is pasted. `systems` names Open, Enveloping and Enveloped.
std::optional<std::string> PasteText(Design& design, std::vector<DesignRow>& rows,
                                     const std::vector<PasteColumn>& columns, int row, int column,
                                     std::string_view text,
                                     const std::array<std::string, 3>& systems,
                                     char decimalSeparator = '.');
std::string NameOfPaste();

// The heading of the guide's section on the editor, where F1 opens the guide.
inline constexpr const char* EditorGuideSection = "5. Редактор расчета";

// The names of the edits as undo and redo show them: "Изменить ei1 участка 1".
std::string NameOfFieldEdit(int segment, int step);
std::string NameOfClassEdit(int segment, int diameter); // "Изменить класс D1 участка 1"
// The class cells' column names: "класс1", "класс2", "классm".
const char* ClassCellName(int diameter);
std::string NameOfCutterFieldEdit(CutterField field);
std::string NameOfCutterKindEdit();
std::string NameOfKindEdit(int segment);
std::string NameOfSystemEdit(int segment);
std::string NameOfInsert(int at);
std::string NameOfDuplicate(int segment);
std::string NameOfDelete(int segment);
std::string NameOfMove(int segment, int to);

} // namespace core
