/*
 * Applies the user's edits to a design, runs it and turns the outcome into rows of cells to show.
 * RunEditedDesign puts back the values the editor showed as taken, runs the design again for as
 * long as a contradicted value can be dropped, and then marks where each cell's value comes from.
 * Segments and steps are numbered from 1, the vectors holding them from 0, and the axial systems
 * have to stay parallel to the segments. ChangeBetween records two states as a difference that
 * UndoChange and RedoChange apply. PasteText works on copies, so a refused paste leaves the design
 * and its rows as they were.
 */
#include "core/DesignEditing.h"

#include "core/ArithmeticFault.h"
#include "core/NumericEntry.h"
#include "core/SegmentInput.h"
#include "core/ToleranceClasses.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <utility>

namespace core {

namespace {

// Turns a number counted from 1, of a segment or of a step, into a vector index. Zero would wrap
// round to the largest size_t, so it has to be ruled out before the call.
std::size_t Index(int segment)
{
    return static_cast<std::size_t>(segment) - 1;
}

bool IsSegment(const Design& design, int segment)
{
    // Zero is no segment: RefusesValue uses it for the cutter's own fields.
    return segment >= 1 && segment <= static_cast<int>(design.segments.size());
}

// One system per segment, a segment without one open until the user chooses.
void FitSystems(Design& design)
{
    // Systems already chosen keep their places; missing ones are added at the end as Open and
    // surplus ones are cut off. Edits that insert or erase by position call this first, because
    // the position might otherwise lie past the end of axial.
    design.axial.resize(design.segments.size(), DimensioningSystem::Open);
}

// The steps whose value the input may take itself instead of asking: es1 and ei1 from the
// previous segment's right end, the extreme diameter of a quarter arc from one of its ends.
bool MayBeTaken(int step)
{
    return FieldOfStep(step).taken != TakenFrom::Never;
}

// The value the run took for a field it did not ask: as entered, before the symmetric form.
double TakenValue(const CalculationState& s, int i, int step)
{
    return FieldValue(s, i, FieldOfStep(step), s.NodeCount > 0);
}

// The segment a taken value comes from.
int SourceOfTaken(int i, int step)
{
    // For segment 3 a deviation taken from the previous end gives 2, while an extreme diameter
    // gives 3, since it comes from the segment's own end.
    return FieldOfStep(step).taken == TakenFrom::PreviousEnd ? i - 1 : i;
}

// The values the editor showed as taken become the user's again, for the run to judge: where
// the input still takes them, they are left out once more; where it now asks, they answer.
Design WithShownValues(Design design, const std::vector<DesignRow>& shown)
{
    // The rows may be fewer or more than the segments, so just the ones both lists have are
    // matched, by position.
    const std::size_t rows = std::min(design.segments.size(), shown.size());
    for (std::size_t r = 0; r < rows; ++r) {
        DesignSegment& segment = design.segments[r];
        for (int step = 1; step <= LastInputStep; ++step) {
            const DesignCell& cell = shown[r].cells[Index(step)];
            std::optional<std::string>& text = segment.*FieldOfStep(step).text;
            // What the user typed wins over what was shown. The test of the kind keeps out a value
            // shown before the segment changed to a kind that has no such field.
            if (cell.state == CellState::Taken && !text && KindAsksField(segment.kind, step))
                text = cell.text;
        }
    }
    return design;
}

// A refusal of a value the user gave where the input takes a value of its own: the given one
// gives way.
bool DropContradictedValue(Design& design, const Design& record,
                           const std::optional<DesignRefusal>& refusal)
{
    // The decision below rests on what the run recorded for the refused segment. A refusal that
    // names no segment, or one the record does not hold, is left to stand.
    if (!refusal || !IsSegment(design, refusal->segment) ||
        static_cast<int>(record.segments.size()) < refusal->segment)
        return false;
    // a class given with deviations the input now takes itself gives way with them
    for (const ClassedDiameter& which : ClassedDiameters()) {
        if (refusal->field != which.fitName)
            continue;
        std::optional<std::string>& fit = design.segments[Index(refusal->segment)].*which.fit;
        // A class is dropped just when the design gives it and the record has no upper deviation
        // beside it, which means the deviations were not asked for. With a recorded deviation the
        // class itself is at fault, and the user has to see the refusal.
        if (!fit || record.segments[Index(refusal->segment)].*which.es)
            return false;
        fit.reset();
        return true;
    }
    const int step = StepOfField(refusal->field);
    if (step == 0 || !MayBeTaken(step))
        return false;
    std::optional<std::string>& given =
        design.segments[Index(refusal->segment)].*FieldOfStep(step).text;
    // The value gives way when the design has it and the record does not. If the record holds it
    // too, the refusal is about the value itself, and returning false ends the retries with that
    // refusal kept.
    if (!given || record.segments[Index(refusal->segment)].*FieldOfStep(step).text)
        return false;
    // Each return of true has emptied one field of the design, and the shown values are not put in
    // again between retries. That is what bounds the loop in RunEditedDesign.
    given.reset();
    return true;
}

// Makes a row from the design's texts alone, so its cells are Given, Empty or Absent; RunRowOf and
// TakeFromNeighbours later turn some Empty ones into Taken. The kind is tested before the text, so
// a text in a field the kind lacks is not shown.
DesignRow RowOf(const DesignSegment& segment)
{
    DesignRow row;
    row.kind = segment.kind;
    for (int step = 1; step <= LastInputStep; ++step) {
        DesignCell& cell = row.cells[Index(step)];
        const std::optional<std::string>& text = segment.*FieldOfStep(step).text;
        if (!KindAsksField(segment.kind, step))
            cell.state = CellState::Absent;
        else if (text)
            cell = {CellState::Given, *text, 0};
        else
            cell.state = CellState::Empty;
    }
    // The class cells stand in the order of ClassedDiameters, and k follows that order;
    // SetSegmentClass and ClassCellName number the diameters the same way.
    std::size_t k = 0;
    for (const ClassedDiameter& which : ClassedDiameters()) {
        DesignCell& cell = row.classes[k++];
        const std::optional<std::string>& fit = segment.*which.fit;
        if (!which.Of(segment.kind))
            cell.state = CellState::Absent;
        else if (fit)
            cell = {CellState::Given, *fit, 0};
        else
            cell.state = CellState::Empty;
    }
    return row;
}

// The step a taken value comes from: es1 and ei1 from the previous segment's right end (a
// cylinder's is its D1), a quarter arc's extreme from the end it lies on.
int SourceStep(int step, SegmentKind previous, bool extremeOnRightEnd)
{
    const SegmentField field = FieldOfStep(step);
    // The part (value, upper or lower deviation) stays the same and just the diameter changes: es1
    // leads to the previous segment's es2, or to its es1 if that segment is a cylinder.
    if (field.taken == TakenFrom::PreviousEnd)
        return StepOfPart(previous == SegmentKind::Cylindrical ? 0 : 1, field.part);
    return StepOfPart(extremeOnRightEnd ? 1 : 0, field.part);
}

DesignRow RunRowOf(const DesignSegment& recorded, SegmentKind previous, const CalculationState& s,
                   int i, char sep)
{
    // Starts from what the run recorded and fills the gaps it left from the calculated state. The
    // state's arrays are indexed by the segment number i itself, not by Index(i).
    DesignRow row = RowOf(recorded);
    // Once there are nodes, D2 and Dm hold the symmetric form, and the diameters as entered are in
    // EnteredD2 and EnteredDm. The comparison below and TakenValue have to use the same form.
    const bool symmetric = s.NodeCount > 0;
    const ToleratedDiameter& d2 = symmetric ? s.EnteredD2[i] : s.D2[i];
    const ToleratedDiameter& dm = symmetric ? s.EnteredDm[i] : s.Dm[i];
    // A quarter arc's extreme diameter is one of its ends. If it equals the right one, the cell
    // points there, otherwise to the left one; for cells of other steps the flag has no effect.
    const bool rightEnd = dm == d2;
    for (int step = 1; step <= LastInputStep; ++step) {
        DesignCell& cell = row.cells[Index(step)];
        if (cell.state == CellState::Empty && MayBeTaken(step))
            cell = {CellState::Taken, RealToText(TakenValue(s, i, step), sep),
                    SourceOfTaken(i, step), SourceStep(step, previous, rightEnd)};
    }
    // a class goes with the deviations the input took: shown as they are, from their source
    std::size_t k = 0;
    // The class cell follows the cell of the upper deviation: when that was taken, the class text
    // comes from the state and the source is copied, so both lead the user to the same place.
    for (const ClassedDiameter& which : ClassedDiameters()) {
        DesignCell& cell = row.classes[k++];
        const DesignCell& es = row.cells[Index(StepOfField(which.esName))];
        if (cell.state != CellState::Absent && es.state == CellState::Taken)
            cell = {CellState::Taken, ClassText((s.*which.stateFit)[i]), es.source, es.sourceStep};
    }
    return row;
}

// An empty or absent cell and a text that does not convert both give no value instead of an
// exception, so the callers simply skip what they would have worked out from it.
std::optional<long double> ValueOf(const DesignCell& cell, char sep)
{
    if (cell.state != CellState::Given && cell.state != CellState::Taken)
        return std::nullopt;
    try {
        return TextToReal(cell.text, sep);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<long double> ValueOf(const std::string& text, char sep)
{
    return ValueOf(DesignCell{CellState::Given, text}, sep);
}

// Takes the value, es and ei of the steps from `first` as `from` shows them at `fromStep`.
void TakeCells(DesignRow& row, int first, int last, const DesignRow& from, int fromStep, int source)
{
    // Walks two runs of steps side by side. With first 3 and fromStep 6, step 3 takes from step 6
    // and step 4 from step 7. Cells that are not Empty are left as they are, so a typed deviation
    // is not replaced.
    for (int step = first; step <= last; ++step) {
        DesignCell& cell = row.cells[Index(step)];
        // The neighbour's cell may itself be Taken. As rows are built from left to right,
        // deviations can pass along several segments, and the source then names the nearest one,
        // not the one where they were typed.
        const DesignCell& given = from.cells[Index(fromStep + step - first)];
        if (cell.state == CellState::Empty && given.state != CellState::Empty &&
            given.state != CellState::Absent)
            cell = {CellState::Taken, given.text, source, fromStep + step - first};
    }
    const int diameter = DiameterOfStep(last);
    // The step before the last is the upper deviation in both uses: 3 of the steps 3 to 4, and 10
    // of the steps 9 to 11. The class comes along just when that deviation was taken; beside a
    // typed deviation it would not belong.
    const DesignCell& esCell = row.cells[Index(last - 1)];
    DesignCell& fit = row.classes[static_cast<std::size_t>(diameter)];
    const DesignCell& fromFit = from.classes[static_cast<std::size_t>(DiameterOfStep(fromStep))];
    if (fit.state == CellState::Empty && esCell.state == CellState::Taken &&
        fromFit.state != CellState::Absent)
        fit = {CellState::Taken, fromFit.text, source, esCell.sourceStep};
}

// A segment the run did not reach shows what the input would take for it from its neighbour
// and its own ends, as it shows them once the design runs.
void TakeFromNeighbours(DesignRow& row, const DesignRow* previous, const DesignCutter& cutter,
                        int i, char sep)
{
    const auto value = [&](int step) { return ValueOf(row.cells[Index(step)], sep); };
    const std::optional<long double> d1 = value(2);
    if (previous && d1) {
        const bool cylinder = previous->kind == SegmentKind::Cylindrical;
        // The step of the diameter at the neighbour's right end: 2 is D1, which a cylinder has
        // along its whole length, and 5 is D2. The deviations follow it, so they are read from end
        // + 1.
        const int end = cylinder ? 2 : 5;
        const std::optional<long double> previousEnd = ValueOf(previous->cells[Index(end)], sep);
        // Deviations are taken when D1 equals the previous end as a number, so 30 and 30.0 match.
        // A D1 above Dmax blocks the taking; a Dmax that is empty or unreadable does not.
        const std::optional<long double> dmax = ValueOf(cutter.Dmax, sep);
        if (previousEnd && static_cast<double>(*previousEnd) == static_cast<double>(*d1) &&
            (!dmax || !(static_cast<double>(*d1) > static_cast<double>(*dmax))))
            TakeCells(row, 3, 4, *previous, end + 1, i - 1);
    }
    if (row.kind != SegmentKind::ConcaveArc && row.kind != SegmentKind::ConvexArc)
        return;
    const std::optional<long double> d2 = value(5), length = value(1), radius = value(8);
    if (!d1 || !d2 || !length || !radius)
        return;
    const double l = static_cast<double>(*length), r = static_cast<double>(*radius);
    const double left = static_cast<double>(*d1), right = static_cast<double>(*d2);
    // Exact test for a quarter arc: the radius equals the length and also half the difference of
    // the diameters. L = 5, R = 5, D1 = 30 and D2 = 40 pass, as |30 - 40| / 2 = 5; with L = 4 the
    // extreme diameter is left to the user.
    if (r != l || std::fabs((left - right) / 2) != r)
        return;
    // A convex arc has its largest diameter as the extreme one, a concave arc its smallest.
    // Between 30 and 40 the convex arc takes the right end, 40, and the concave one the left end,
    // 30.
    const bool rightEnd = row.kind == SegmentKind::ConvexArc ? right > left : left >= right;
    // The copy is made after the deviations were taken from the previous segment, so those can
    // pass on to the extreme diameter. The source is the segment itself: steps 9 to 11 come from 5
    // to 7 or from 2 to 4.
    const DesignRow own = row;
    TakeCells(row, 9, 11, own, rightEnd ? 5 : 2, i);
}

// A segment the run did not reach, as the input would take it: the values shown as taken before
// the edit stay taken where the input would take them still, and become the user's only where
// it would ask for them.
DesignRow UnfinishedRow(DesignSegment& segment, const DesignSegment& given,
                        const DesignRow* previous, const DesignCutter& cutter, int i, char sep)
{
    // At this point the segment also holds the values WithShownValues put in. They are kept here
    // so that the ones the input would no longer take can be given back below.
    const DesignSegment shown = segment;
    // A value missing from the design as the caller gave it was not typed but shown as taken. It
    // is removed first, so that TakeFromNeighbours finds the cell Empty and can decide anew.
    for (int step = 1; step <= LastInputStep; ++step)
        if (MayBeTaken(step) && !(given.*FieldOfStep(step).text))
            (segment.*FieldOfStep(step).text).reset();
    DesignRow row = RowOf(segment);
    TakeFromNeighbours(row, previous, cutter, i, sep);
    for (int step = 1; step <= LastInputStep; ++step) {
        std::optional<std::string>& text = segment.*FieldOfStep(step).text;
        const std::optional<std::string>& before = shown.*FieldOfStep(step).text;
        // The value was there before and nothing supplies it now. If D1 was edited away from the
        // previous end, for example, the deviation once taken from there stays in the design as a
        // given value instead of vanishing.
        if (before && !text && row.cells[Index(step)].state != CellState::Taken) {
            text = before;
            row.cells[Index(step)] = {CellState::Given, *before, 0};
        }
    }
    return row;
}

template <typename T> bool MoveElement(std::vector<T>& items, int from, int to)
{
    // Moves one element and keeps the order of the others. In A B C D, moving 1 to 3 rotates the
    // first three into B C A, and moving 3 to 1 turns them into C A B. Equal places change nothing
    // and still return true.
    const int count = static_cast<int>(items.size());
    if (from < 1 || from > count || to < 1 || to > count)
        return false;
    const auto first = items.begin();
    if (from < to)
        std::rotate(first + (from - 1), first + from, first + to);
    else
        std::rotate(first + (to - 1), first + (from - 1), first + from);
    return true;
}

std::string Numbered(const char* text, int n)
{
    return std::string(text) + std::to_string(n);
}

} // namespace

std::string_view SegmentKindName(SegmentKind kind)
{
    // None gives an empty name. KindOfText compares pasted text with these names, so rewording one
    // also changes what a pasted table may contain.
    switch (kind) {
    case SegmentKind::Cylindrical:
        return "Цилиндрический";
    case SegmentKind::Conical:
        return "Конический";
    case SegmentKind::ConcaveArc:
        return "Вогнутый";
    case SegmentKind::ConvexArc:
        return "Выгнутый";
    case SegmentKind::None:
        break;
    }
    return {};
}

namespace {

// The cutter's fields: as files and refusals name them, and as the editor labels them.
struct CutterFieldNames
{
    CutterField field;
    const char* name;
    const char* label;
};
constexpr CutterFieldNames CutterFields[] = {{CutterField::Gamma, "gamma", "γ"},
                                             {CutterField::Alfa, "alfa", "α"},
                                             {CutterField::Rmax, "Rmax", "Rmax"},
                                             {CutterField::Lmax, "Lmax", "Lmax"},
                                             {CutterField::Dmax, "Dmax", "Dmax"}};

// A field without an entry in the table gives nullptr, which CutterFieldName and CutterFieldLabel
// turn into an empty text. A new CutterField therefore needs a line in the table.
const CutterFieldNames* NamesOf(CutterField field)
{
    for (const CutterFieldNames& names : CutterFields)
        if (names.field == field)
            return &names;
    return nullptr;
}

} // namespace

const char* CutterFieldName(CutterField field)
{
    const CutterFieldNames* names = NamesOf(field);
    return names ? names->name : "";
}

EditedDesign RunEditedDesign(Design design, const std::vector<DesignRow>& shown,
                             const DesignRunner& run, char sep)
{
    FitSystems(design);
    // The design as it came in, before the shown values are added. UnfinishedRow compares with it
    // to tell what the user gave from what was merely shown.
    const Design given = design;
    design = WithShownValues(std::move(design), shown);
    EditedDesign out;
    CalculationState& state = out.state;
    Design record;
    std::optional<DesignRefusal> refusal;
    // every retry leaves out one more given value, so there are at most as many as values
    for (int retry = 0; retry <= MaxSegments * LastInputStep; ++retry) {
        // The record is emptied before each run. A text left from the attempt before would look as
        // if this run had asked for it, and DropContradictedValue would then keep a value it
        // should drop.
        record = {};
        // The run fills the state and the record and returns a refusal, if any. Both are
        // overwritten by a retry, so what is used afterwards belongs to the last attempt.
        refusal = run(design, state, record);
        if (!DropContradictedValue(design, record, refusal))
            break;
    }

    // the segments the input finished stand as it recorded them; the rest as they were given
    int finished = std::min(state.SegmentCount, static_cast<int>(record.segments.size()));
    // A refused segment is not finished: a refusal at segment 3 leaves 1 and 2. A refusal of a
    // profile that is too short does not lower the count, and neither does one that names no
    // segment.
    if (refusal && refusal->segment >= 1 && !RefusesShortProfile(*refusal))
        finished = std::min(finished, refusal->segment - 1);
    for (int i = 1; i <= static_cast<int>(design.segments.size()); ++i) {
        if (i <= finished) {
            // The recorded texts replace the design's. A value the run took for itself is missing
            // there, so it leaves the design and comes back in the row as Taken.
            design.segments[Index(i)] = record.segments[Index(i)];
            const SegmentKind previous =
                i > 1 ? design.segments[Index(i - 1)].kind : SegmentKind::None;
            out.rows.push_back(RunRowOf(design.segments[Index(i)], previous, state, i, sep));
        } else {
            // The previous row is complete by now, as the segments are handled from left to right.
            // The pointer to it is used just while the new row is built, before push_back may move
            // the rows in memory. The call may also change the segment in the design.
            out.rows.push_back(UnfinishedRow(design.segments[Index(i)], given.segments[Index(i)],
                                             i > 1 ? &out.rows[Index(i - 1)] : nullptr,
                                             design.cutter, i, sep));
        }
    }
    out.design = std::move(design);
    out.refusal = std::move(refusal);
    return out;
}

std::optional<std::string> RefuseText(std::string_view text, char sep)
{
    // The number itself is thrown away; what counts is whether the conversion throws. Unlike
    // RefuseEntry, this does not filter the characters first and passes on the conversion's own
    // message.
    try {
        TextToReal(text, sep);
    } catch (const ConversionError& error) {
        return error.Message();
    } catch (const ArithmeticFault& fault) {
        return std::string(fault.what());
    }
    return std::nullopt;
}

namespace {

// The fields the input checks together: a refusal of one refuses a value typed in the other.
std::string_view PartnerOf(std::string_view field)
{
    constexpr std::pair<std::string_view, std::string_view> pairs[] = {
        {"es1", "ei1"}, {"es2", "ei2"}, {"esm", "eim"}, {"alfa", "gamma"}};
    // The pairs work in both directions, and a field in none of them gives an empty view, which
    // RefusesValue takes as having no partner.
    for (const auto& [one, other] : pairs) {
        if (field == one)
            return other;
        if (field == other)
            return one;
    }
    return {};
}

// The characters of a UTF-8 text one by one, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        // Bytes of the form 10xxxxxx continue the character before them. For the bytes C3 A9, A9 &
        // C0 is 80, so the two are one character. Refusals can then quote a whole character, not
        // half of one.
        std::size_t length = 1;
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace

std::optional<std::string> RefuseEntry(std::string_view text, char sep)
{
    // Replays the text through the filter used for typed keys, one character at a time, with what
    // was accepted so far. A pasted value thus obeys the same rules as a typed one, and the first
    // character that fails is named.
    std::string accepted;
    for (std::string_view character : Characters(text)) {
        if (character == " ")
            continue; // pasted spaces are no part of a number, and conversion drops them
        // A character of several bytes cannot go through the filter as a single char, so it is
        // discarded outright; c is then '\0' and matches neither separator below.
        const bool ascii = character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80;
        const char c = ascii ? character[0] : '\0';
        switch (ascii ? FilterKey(static_cast<char32_t>(c), accepted) : KeyAction::Discard) {
        case KeyAction::Insert:
        case KeyAction::InsertPoint:
            accepted += c;
            break;
        case KeyAction::Discard:
        case KeyAction::Enter:
            // A separator is refused here when the filter discards it, and it gets a message of
            // its own; any other discarded character is quoted.
            if (c == '.' || c == ',')
                return std::string("в числе уже есть десятичный разделитель «") + c +
                       "»: второй не вводится";
            return "знак «" + std::string(character) +
                   "» в число не вводится: только цифры, «+», «-» и один десятичный разделитель";
        }
        // The comma is kept as a point, so the filter meets one form of separator in the accepted
        // text: 12,5 is gathered as 12.5.
        if (c == ',')
            accepted.back() = '.';
    }
    // Reached by an empty text and also by one made of spaces, since those were skipped above.
    if (accepted.empty())
        return std::string("пустое значение: введите число");
    // Characters that each pass the filter may still form no number together, so the conversion
    // has the last word. The refusal quotes the text as the user gave it.
    try {
        TextToReal(accepted, sep);
    } catch (const ConversionError&) {
        return "«" + std::string(text) + "» — не число";
    } catch (const ArithmeticFault&) {
        return std::string("число слишком велико");
    }
    return std::nullopt;
}

std::string TypedRefusalText(int segment, std::string_view cell, std::string_view why)
{
    // Segment 0 stands for no segment and drops the prefix; segment 2 starts the text with
    // "Участок 2, ".
    std::string out = segment > 0 ? "Участок " + std::to_string(segment) + ", " : std::string();
    return out + std::string(cell) + ": " + std::string(why);
}

const char* CutterFieldLabel(CutterField field)
{
    const CutterFieldNames* names = NamesOf(field);
    return names ? names->label : "";
}

std::string FieldMeaning(std::string_view field)
{
    static constexpr std::pair<std::string_view, std::string_view> meanings[] = {
        {"number", "номер участка, слева направо"},
        {"kind", "вид участка: 1 цилиндрический, 2 конический, 3 вогнутый, 4 выгнутый (цифра "
                 "в ячейке выбирает вид)"},
        {"L", "длина участка, мм"},
        {"D1", "левый диаметр участка (диаметр цилиндра), мм"},
        {"D2", "правый диаметр участка, мм"},
        {"Dm", "крайний диаметр дуги: наибольший у выгнутой, наименьший у вогнутой, мм"},
        {"R", "радиус дуги, мм"},
        {"axial", "система простановки осевого размера участка"},
        {"gamma", "передний угол резца γ, °"},
        {"alfa", "задний угол резца α, °"},
        {"Rmax", "наибольший радиус круглого резца, мм"},
        {"Lmax", "длина детали, мм"},
        {"Dmax", "наибольший диаметр детали, мм"},
    };
    // The fixed names are looked up first. The names of deviations and classes are put together
    // below from a prefix and 1, 2 or m, so es2 is explained as the upper deviation of D2. An
    // unknown name gives an empty text.
    for (const auto& [name, meaning] : meanings)
        if (field == name)
            return std::string(meaning);
    // the deviations and classes of the three diameters
    const char* const ends[] = {"D1", "D2", "Dm"};
    const char* const suffixes[] = {"1", "2", "m"};
    for (int k = 0; k < 3; ++k) {
        const std::string suffix = suffixes[k];
        if (field == "es" + suffix)
            return std::string("верхнее отклонение ") + ends[k] + ", мм";
        if (field == "ei" + suffix)
            return std::string("нижнее отклонение ") + ends[k] + ", мм";
        if (field == "fit" + suffix)
            return std::string("класс допуска ") + ends[k] + " по ISO 286 (h9, js12…): дает es" +
                   suffix + " и ei" + suffix;
    }
    return {};
}

bool RefusesValue(const DesignRefusal& refusal, int segment, std::string_view field,
                  const Design& design)
{
    // A refusal of a profile that is too short is about the whole profile, so it is not pinned on
    // a single cell.
    if (refusal.segment != segment || RefusesShortProfile(refusal))
        return false;
    if (refusal.field == field)
        return true;
    // If the refusal names ei1 and the question is about es1, the answer is yes when ei1 has a
    // value. With ei1 still empty the two were not compared, and es1 is not to blame.
    const std::string_view partner = PartnerOf(field);
    if (partner.empty() || refusal.field != partner)
        return false;
    // the pair is judged together only when both halves are there
    if (segment == 0)
        return partner == "alfa" ? !design.cutter.alfa.empty() : !design.cutter.gamma.empty();
    const int step = StepOfField(partner);
    return IsSegment(design, segment) && step > 0 &&
           (design.segments[Index(segment)].*FieldOfStep(step).text).has_value();
}

std::string TakenCellText(int source)
{
    return Numbered("взято у участка ", source);
}

std::string TakenCellTypedText(int source)
{
    return TakenCellText(source) + ": измените его там";
}

int DiameterOfStep(int step)
{
    // TakeCells uses the result as an index into the row's class cells.
    return FieldOfStep(step).diameter;
}

bool FollowProfileLength(Design& design, char sep)
{
    if (design.segments.empty())
        return false;
    // The lengths are added in long double and rounded to double once, at the end, instead of
    // after each addition. One missing or unreadable length ends the work and leaves Lmax as it
    // was.
    long double sum = 0;
    for (const DesignSegment& segment : design.segments) {
        const std::optional<long double> length =
            segment.L ? ValueOf(*segment.L, sep) : std::nullopt;
        if (!length)
            return false;
        sum += *length;
    }
    std::string text;
    try {
        text = RealToText(static_cast<double>(sum), sep);
    } catch (const ArithmeticFault&) {
        return false;
    }
    // The comparison is of texts, not of numbers: an Lmax of the same value written in another way
    // is rewritten and counts as a change. True tells the caller that the design was altered.
    if (design.cutter.Lmax == text)
        return false;
    design.cutter.Lmax = std::move(text);
    return true;
}

namespace {

template <typename T>
ListChange<T> ListChangeOf(const std::vector<T>& from, const std::vector<T>& to)
{
    // Cuts off the equal items at both ends and keeps the differing middle. From A B C D to A X D
    // the change is at 1, with B C before and X after.
    std::size_t first = 0;
    while (first < from.size() && first < to.size() && from[first] == to[first])
        ++first;
    std::size_t last = 0; // equal items at the end, after the first ones
    // Subtracting first keeps the equal end from overlapping the equal beginning. From A A to A
    // the first item is already counted, so the end gets none; otherwise the range taken from the
    // shorter list would run backwards.
    while (last < from.size() - first && last < to.size() - first &&
           from[from.size() - 1 - last] == to[to.size() - 1 - last])
        ++last;
    const auto range = [&](const std::vector<T>& items) {
        return std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(first),
                              items.end() - static_cast<std::ptrdiff_t>(last));
    };
    return {first, range(from), range(to)};
}

template <typename T>
void ApplyListChange(std::vector<T>& items, const ListChange<T>& change, bool forward)
{
    // One change serves both directions: forward takes out the old items and puts in the new ones,
    // backward does the reverse. The items taken out are not compared with the recorded ones, so
    // the list has to stand as it did on that side of the change.
    const std::vector<T>& out = forward ? change.before : change.after;
    const std::vector<T>& in = forward ? change.after : change.before;
    // Both ends of the erased range are held within the list, so a list shorter than expected does
    // not give an iterator past its end.
    const std::size_t at = std::min(change.at, items.size());
    const std::size_t end = std::min(at + out.size(), items.size());
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at),
                items.begin() + static_cast<std::ptrdiff_t>(end));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), in.begin(), in.end());
}

// Numbers a row's cells in one sequence: first the input steps, then the three classes. The cell
// numbered LastInputStep is classes[0]. CellAt, CellOf and the recorded cell changes share this
// numbering.
constexpr std::size_t CellsOfARow = LastInputStep + 3;

DesignCell* CellAt(DesignRow& row, std::size_t cell)
{
    return cell < LastInputStep ? &row.cells[cell] : &row.classes[cell - LastInputStep];
}

const DesignCell& CellOf(const DesignRow& row, std::size_t cell)
{
    return cell < LastInputStep ? row.cells[cell] : row.classes[cell - LastInputStep];
}

// The rows' change as the cells that changed, when the rows stay where they were.
bool CellChangesOf(const std::vector<DesignRow>& from, const std::vector<DesignRow>& to,
                   std::vector<RowCellChange>& out)
{
    // False tells ChangeBetween to record whole rows instead. The kinds are compared in a loop of
    // their own, before a single cell is recorded, so out gets nothing when the answer is false;
    // otherwise the rows would be changed by both records.
    if (from.size() != to.size())
        return false;
    for (std::size_t r = 0; r < from.size(); ++r)
        if (from[r].kind != to[r].kind)
            return false;
    for (std::size_t r = 0; r < from.size(); ++r)
        for (std::size_t c = 0; c < CellsOfARow; ++c)
            if (CellOf(from[r], c) != CellOf(to[r], c))
                out.push_back({r, c, CellOf(from[r], c), CellOf(to[r], c)});
    return true;
}

Design FrameOf(const Design& design)
{
    // What is left once the segments and their systems are taken out, the cutter among it. It is
    // compared and stored as a whole, apart from the two lists.
    Design frame = design;
    frame.segments.clear();
    frame.axial.clear();
    return frame;
}

void ApplyChange(const DesignChange& change, Design& design, std::vector<DesignRow>& rows,
                 bool forward)
{
    if (change.frame) {
        // The stored frame has empty lists, and assigning it would wipe the design's. They are
        // moved aside and put back, so that the list changes below have something to work on.
        std::vector<DesignSegment> segments = std::move(design.segments);
        std::vector<DimensioningSystem> axial = std::move(design.axial);
        design = forward ? change.frame->second : change.frame->first;
        design.segments = std::move(segments);
        design.axial = std::move(axial);
    }
    ApplyListChange(design.segments, change.segments, forward);
    ApplyListChange(design.axial, change.axial, forward);
    ApplyListChange(rows, change.rows, forward);
    // The cells come after the list change of the rows. ChangeBetween fills one of the two records
    // at most, so they do not compete.
    for (const RowCellChange& cell : change.cells)
        if (cell.row < rows.size())
            *CellAt(rows[cell.row], cell.cell) = forward ? cell.after : cell.before;
}

} // namespace

DesignChange ChangeBetween(const Design& before, const std::vector<DesignRow>& beforeRows,
                           const Design& after, const std::vector<DesignRow>& afterRows)
{
    DesignChange change;
    Design frameBefore = FrameOf(before), frameAfter = FrameOf(after);
    // The pair is stored as before and after, and just when the frames differ; an edit of a
    // segment alone carries no copy of the cutter.
    if (frameBefore != frameAfter)
        change.frame.emplace(std::move(frameBefore), std::move(frameAfter));
    change.segments = ListChangeOf(before.segments, after.segments);
    change.axial = ListChangeOf(before.axial, after.axial);
    if (!CellChangesOf(beforeRows, afterRows, change.cells))
        change.rows = ListChangeOf(beforeRows, afterRows);
    // A change may be kept for a long time, so the spare capacity left by push_back is offered
    // back.
    change.cells.shrink_to_fit();
    return change;
}

// The design and the rows have to stand as they did right after the change, so several changes are
// undone from the latest to the earliest.
void UndoChange(const DesignChange& change, Design& design, std::vector<DesignRow>& rows)
{
    ApplyChange(change, design, rows, false);
}

// Needs the state from before the change, the one UndoChange restores.
void RedoChange(const DesignChange& change, Design& design, std::vector<DesignRow>& rows)
{
    ApplyChange(change, design, rows, true);
}

std::string SetRightOnOpeningText(const DesignRefusal& refusal)
{
    return DescribeRefusal(refusal) + " — исправлено в редакторе; расчет изменен и не сохранен.";
}

std::string StaleResultsText(const DesignRefusal& refusal)
{
    return "Результаты устарели, расчет не выполнен. " + DescribeRefusal(refusal);
}

void SetCutterKind(Design& design, CutterKind kind)
{
    design.cutter.kind = kind;
    // A prismatic cutter has no Rmax at all, while another kind has the field present but empty
    // until it is typed. Going to prismatic drops the radius, so coming back starts from an empty
    // text; setting a circular kind again keeps it.
    if (kind == CutterKind::Prismatic)
        design.cutter.Rmax.reset();
    else if (!design.cutter.Rmax)
        design.cutter.Rmax = std::string();
}

const std::string& CutterFieldText(const Design& d, CutterField field)
{
    // The function returns a reference, so a missing Rmax needs an empty string that outlives the
    // call. The other references point into the design and are good until it is changed or
    // destroyed.
    static const std::string none;
    switch (field) {
    case CutterField::Gamma:
        return d.cutter.gamma;
    case CutterField::Alfa:
        return d.cutter.alfa;
    case CutterField::Rmax:
        return d.cutter.Rmax ? *d.cutter.Rmax : none;
    case CutterField::Lmax:
        return d.cutter.Lmax;
    case CutterField::Dmax:
        return d.cutter.Dmax;
    }
    return none;
}

void SetCutterField(Design& design, CutterField field, std::string text)
{
    DesignCutter& c = design.cutter;
    switch (field) {
    case CutterField::Gamma:
        c.gamma = std::move(text);
        break;
    case CutterField::Alfa:
        c.alfa = std::move(text);
        break;
    case CutterField::Rmax:
        c.Rmax = std::move(text);
        break;
    case CutterField::Lmax:
        c.Lmax = std::move(text);
        break;
    case CutterField::Dmax:
        c.Dmax = std::move(text);
        break;
    }
}

bool SetSegmentField(Design& design, int segment, int step, std::string text, char sep)
{
    if (!IsSegment(design, segment))
        return false;
    DesignSegment& s = design.segments[Index(segment)];
    if (!KindAsksField(s.kind, step))
        return false;
    // The field is a pointer to a member, so comparing it with those of the classed diameters
    // tells what sort of value this is. A deviation or a diameter with a class is dealt with
    // inside the loop; lengths, radii and diameters without a class fall through to the plain
    // assignment.
    const auto field = FieldOfStep(step).text;
    for (const ClassedDiameter& which : ClassedDiameters()) {
        // a deviation typed by hand is no longer the class's
        if (field == which.es || field == which.ei) {
            SetDeviationByHand(s, which, field == which.es ? Deviation::Es : Deviation::Ei,
                               std::move(text));
            return true;
        }
        // a diameter of a class takes the class's deviations for its new size; where the
        // class has none, the run says so at the class
        if (field == which.diameter && s.*which.fit) {
            // The new size is stored first, because SetDiameterClass is handed the segment and
            // works out the deviations for the diameter it finds there.
            s.*field = text;
            SetDiameterClass(s, which, *(s.*which.fit), sep);
            return true;
        }
    }
    s.*field = std::move(text);
    return true;
}

std::optional<std::string> SetSegmentClass(Design& design, int segment, int diameter,
                                           std::string_view text, char sep)
{
    // The diameter is counted from 0 in the order D1, D2, Dm. A segment or diameter that does not
    // exist gives no text, just as success does, so the result alone does not prove that a class
    // was set.
    const std::span<const ClassedDiameter> diameters = ClassedDiameters();
    if (!IsSegment(design, segment) || diameter < 0 ||
        diameter >= static_cast<int>(diameters.size()))
        return std::nullopt;
    DesignSegment& s = design.segments[Index(segment)];
    const ClassedDiameter& which = diameters[static_cast<std::size_t>(diameter)];
    if (!which.Of(s.kind))
        return std::nullopt;
    return SetDiameterClass(s, which, text, sep);
}

bool SetSegmentKind(Design& design, int segment, SegmentKind kind)
{
    if (!IsSegment(design, segment) || kind == SegmentKind::None)
        return false;
    DesignSegment& s = design.segments[Index(segment)];
    s.kind = kind;
    // Fields the new kind does not ask for are emptied, and so are the classes of diameters it
    // lacks. Changing the kind back does not bring those values back; fields common to both kinds
    // keep theirs.
    for (int step = 1; step <= LastInputStep; ++step)
        if (!KindAsksField(kind, step))
            (s.*FieldOfStep(step).text).reset();
    for (const ClassedDiameter& which : ClassedDiameters())
        if (!which.Of(kind))
            (s.*which.fit).reset();
    return true;
}

bool SetSystem(Design& design, int segment, DimensioningSystem system)
{
    if (!IsSegment(design, segment))
        return false;
    // The list of systems may still be shorter than the segments, and the assignment below needs
    // the element to exist.
    FitSystems(design);
    design.axial[Index(segment)] = system;
    return true;
}

bool InsertSegment(Design& design, int at, SegmentKind kind)
{
    const int count = static_cast<int>(design.segments.size());
    // The place count + 1 is allowed and adds the segment at the end.
    if (count >= MaxSegments || at < 1 || at > count + 1 || kind == SegmentKind::None)
        return false;
    FitSystems(design);
    DesignSegment added;
    added.kind = kind;
    // it starts where the one before it ends, taking that end's deviations
    if (at > 1) {
        const DesignSegment& before = design.segments[Index(at - 1)];
        // After a cone from 30 to 40 the new segment gets D1 = 40. The deviations are left empty
        // on purpose: with equal diameters the input takes them from the previous end.
        added.D1 = before.kind == SegmentKind::Cylindrical ? before.D1 : before.D2;
    }
    design.segments.insert(design.segments.begin() + (at - 1), added);
    design.axial.insert(design.axial.begin() + (at - 1), DimensioningSystem::Open);
    return true;
}

bool DuplicateSegment(Design& design, int segment)
{
    if (!IsSegment(design, segment) || design.segments.size() >= MaxSegments)
        return false;
    FitSystems(design);
    const DesignSegment copy = design.segments[Index(segment)];
    const DimensioningSystem system = design.axial[Index(segment)];
    // As segment counts from 1, begin() + segment is the place right after the original: the copy
    // of segment 2 becomes segment 3.
    design.segments.insert(design.segments.begin() + segment, copy);
    design.axial.insert(design.axial.begin() + segment, system);
    return true;
}

bool DeleteSegment(Design& design, int segment)
{
    if (!IsSegment(design, segment))
        return false;
    // Without this the list of systems might have no element at that place to erase. The last
    // remaining segment can be deleted too, which leaves the design without segments.
    FitSystems(design);
    design.segments.erase(design.segments.begin() + (segment - 1));
    design.axial.erase(design.axial.begin() + (segment - 1));
    return true;
}

bool MoveSegment(Design& design, int segment, int to)
{
    // With both lists of one length, a move accepted for the segments is accepted for the systems
    // as well, so the two cannot drift apart.
    FitSystems(design);
    if (!MoveElement(design.segments, segment, to))
        return false;
    MoveElement(design.axial, segment, to);
    return true;
}

void InsertRow(std::vector<DesignRow>& rows, int at)
{
    // The rows have to follow the edits of the segments, because WithShownValues matches the two
    // by position. If segment 2 were inserted without its row, the new segment would be given the
    // values shown for the old one. The new row stays blank until the next run fills it.
    if (at >= 1 && at <= static_cast<int>(rows.size()) + 1)
        rows.insert(rows.begin() + (at - 1), DesignRow{});
}

void DuplicateRow(std::vector<DesignRow>& rows, int segment)
{
    if (segment >= 1 && segment <= static_cast<int>(rows.size())) {
        const DesignRow copy = rows[Index(segment)];
        rows.insert(rows.begin() + segment, copy);
    }
}

void DeleteRow(std::vector<DesignRow>& rows, int segment)
{
    if (segment >= 1 && segment <= static_cast<int>(rows.size()))
        rows.erase(rows.begin() + (segment - 1));
}

void MoveRow(std::vector<DesignRow>& rows, int segment, int to)
{
    // The result is ignored: a place outside the rows leaves them as they are.
    MoveElement(rows, segment, to);
}

namespace {

// The records of a delimited text as a spreadsheet writes it: a field in double quotes may hold
// the separator, a line break and a doubled quote; a record ends at a line break, CR LF or LF.
std::vector<std::vector<std::string>> TableOfText(std::string_view text, char separator)
{
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> cells;
    std::string cell;
    // started tells whether something was read since the last line break. A text that ends in a
    // line break therefore gets no extra empty record, while a last line without one is still
    // added after the loop.
    bool quoted = false, started = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        started = true;
        if (quoted) {
            // Inside quotes the separator and line breaks are ordinary characters. Two quotes in a
            // row stand for one, so "a""b" is read as a"b; a single one closes the quoted part.
            if (c != '"')
                cell += c;
            else if (at + 1 < text.size() && text[at + 1] == '"')
                cell += text[++at];
            else
                quoted = false;
        } else if (c == '"' && cell.empty()) {
            // A quote opens a quoted part just at the start of a cell; later in a cell it is kept
            // as a character.
            quoted = true;
        } else if (c == separator) {
            cells.push_back(std::exchange(cell, {}));
        } else if (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            // For CR LF this steps onto the LF, and the loop then moves past it. For a plain LF it
            // adds 0. A CR without an LF after it is part of the cell.
            at += c == '\r';
            cells.push_back(std::exchange(cell, {}));
            table.push_back(std::exchange(cells, {}));
            started = false;
        } else {
            cell += c;
        }
    }
    if (started) {
        cells.push_back(std::move(cell));
        table.push_back(std::move(cells));
    }
    // Blank lines at the end are dropped, but those in between stay, so the records after them
    // still meet their own segments.
    while (!table.empty() && table.back().size() == 1 && table.back().front().empty())
        table.pop_back();
    return table;
}

// Whether the first row names a column of the table, and so is a title row.
bool IsTitleRow(const std::vector<std::string>& first, const std::vector<PasteColumn>& columns)
{
    // One cell equal to a column's title is enough. Empty cells are passed over, or a column
    // without a title would make a row with a gap look like a title row.
    for (const std::string& title : first)
        for (const PasteColumn& column : columns)
            if (!title.empty() && title == column.title)
                return true;
    return false;
}

// A tab-separated text (a spreadsheet's copy), else semicolon-separated, else a CSV file's
// text under its title row, whose commas would otherwise be decimal commas.
std::vector<std::vector<std::string>> PastedTable(std::string_view text,
                                                  const std::vector<PasteColumn>& columns)
{
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // The mark would otherwise stay glued to the first title, which would then match no column.
    if (text.starts_with(Bom))
        text.remove_prefix(Bom.size());
    if (text.find('\t') != std::string_view::npos)
        return TableOfText(text, '\t');
    std::vector<std::vector<std::string>> table = TableOfText(text, ';');
    // Without tabs and semicolons a comma may be a separator or a decimal comma. The text 12,5 has
    // no title row and stays one cell; under a row that names a column, commas separate the cells.
    if (text.find(';') == std::string_view::npos) {
        std::vector<std::vector<std::string>> csv = TableOfText(text, ',');
        if (!csv.empty() && IsTitleRow(csv.front(), columns))
            return csv;
    }
    return table;
}

// A diameter with its class beside it, as the results' tables write it: "30 h9".
std::pair<std::string, std::string> DiameterAndClass(const std::string& text)
{
    // In "30 h9" the first character is at 0, the space at 2 and the class at 3, giving "30" and
    // "h9". In "1 200" the second part starts with a digit, so the text is returned whole. A
    // search that finds nothing passes npos on to the next one.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t space = first == std::string::npos ? first : text.find(' ', first);
    const std::size_t fit = space == std::string::npos ? space : text.find_first_not_of(' ', space);
    // a space within the number is dropped as typing drops it; a class starts with a letter
    if (fit == std::string::npos || !std::isalpha(static_cast<unsigned char>(text[fit])))
        return {text, {}};
    return {text.substr(0, space), text.substr(fit)};
}

// A value of the results' tables that stands for none: " -" where a diameter is D1's.
bool StandsForNone(std::string_view text)
{
    // An empty text, spaces and " -" stand for no value; "-5" does not, since the rest after the
    // spaces has to be exactly a dash.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos || text.substr(first) == "-";
}

std::optional<SegmentKind> KindOfText(std::string_view text)
{
    // The cast relies on the kinds having the values 1 to 4, in the order FieldMeaning tells the
    // user. A name has to match SegmentKindName exactly.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4')
        return static_cast<SegmentKind>(text[0] - '0');
    for (SegmentKind kind : {SegmentKind::Cylindrical, SegmentKind::Conical,
                             SegmentKind::ConcaveArc, SegmentKind::ConvexArc})
        if (text == SegmentKindName(kind))
            return kind;
    return std::nullopt;
}

// One pasted value into its segment's field; why not, when it is not taken.
std::optional<std::string> PasteValue(Design& design, int segment, const std::string& field,
                                      const std::string& text,
                                      const std::array<std::string, 3>& systems, char sep)
{
    // The number is not pasted because it follows from the segment's place. An empty result here
    // and below means that the value was taken or passed over; a returned text makes PasteText
    // give up the whole paste.
    if (field == "number" || field.empty())
        return std::nullopt;
    if (field == "kind") {
        const std::optional<SegmentKind> kind = KindOfText(text);
        if (!kind)
            return "вид «" + text + "» неизвестен";
        SetSegmentKind(design, segment, *kind);
        return std::nullopt;
    }
    if (field == "axial") {
        if (StandsForNone(text))
            return std::nullopt;
        // The place of the name in systems is cast to the system, so the caller's array has to be
        // in the order of DimensioningSystem.
        for (std::size_t k = 0; k < systems.size(); ++k)
            if (text == systems[k]) {
                SetSystem(design, segment, static_cast<DimensioningSystem>(k));
                return std::nullopt;
            }
        return "система простановки «" + text + "» неизвестна";
    }
    const std::span<const ClassedDiameter> classed = ClassedDiameters();
    for (std::size_t k = 0; k < classed.size(); ++k)
        if (field == classed[k].fitName) {
            if (StandsForNone(text) || !classed[k].Of(design.segments[Index(segment)].kind))
                return std::nullopt;
            return SetSegmentClass(design, segment, static_cast<int>(k), text, sep);
        }
    // A name that is no input field, a dash, and a field the segment's kind does not have are
    // passed over without a refusal. A table can thus hold columns that concern just some of its
    // rows.
    const int step = StepOfField(field);
    if (step == 0 || StandsForNone(text) ||
        !KindAsksField(design.segments[Index(segment)].kind, step))
        return std::nullopt;
    if (std::optional<std::string> why = RefuseEntry(text, sep))
        return why;
    std::string value;
    // Brings the text to the form a typed one has: with a point as separator, "1 200,5" becomes
    // "1200.5"; with a comma as separator the comma stays.
    for (char c : text)
        if (c != ' ')
            value += c == ',' && sep == '.' ? '.' : c;
    SetSegmentField(design, segment, step, value, sep);
    return std::nullopt;
}

// The results' tables write a dash for a diameter, and its deviations, that are D1's: a
// segment whose kind has that diameter takes D1's there. Where D1's deviations are not given
// (the input takes them), those of the diameter stay as they were.
void SameAsFirstWhereDashed(DesignSegment& s, const std::vector<std::string>& dashed)
{
    const auto isDashed = [&](const char* field) {
        return std::find(dashed.begin(), dashed.end(), field) != dashed.end();
    };
    const std::span<const ClassedDiameter> classed = ClassedDiameters();
    const ClassedDiameter& first = classed.front();
    // Starts from the second diameter, because the first is the one copied from. On a cone with D1
    // = 30 and a dash for D2, D2 becomes 30; a diameter the kind does not have is skipped.
    for (const ClassedDiameter& which : classed.subspan(1)) {
        if (!which.Of(s.kind) || !isDashed(which.diameterName))
            continue;
        s.*which.diameter = s.*first.diameter;
        if (isDashed(which.esName) && s.*first.es)
            s.*which.es = s.*first.es;
        if (isDashed(which.eiName) && s.*first.ei)
            s.*which.ei = s.*first.ei;
    }
}

} // namespace

std::optional<std::string> PasteText(Design& design, std::vector<DesignRow>& rows,
                                     const std::vector<PasteColumn>& columns, int row, int column,
                                     std::string_view text,
                                     const std::array<std::string, 3>& systems, char sep)
{
    std::vector<std::vector<std::string>> table = PastedTable(text, columns);
    if (table.empty())
        return std::nullopt;
    // a title row names the columns; its values go by those names
    std::vector<int> placed;
    const bool titled = IsTitleRow(table.front(), columns);
    bool newSegments = false;
    // A title row that names the kind column makes each record a new segment. Otherwise the
    // records overwrite existing segments, from the given row on.
    for (const std::string& title : table.front())
        for (const PasteColumn& c : columns)
            newSegments = newSegments || (title == c.title && c.field == "kind");
    if (titled) {
        for (const std::string& title : table.front()) {
            int at = -1;
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (title == columns[c].title)
                    at = static_cast<int>(c);
            // A title that matches no column keeps -1, and its values are skipped.
            placed.push_back(at);
        }
        table.erase(table.begin());
    }
    const std::span<const ClassedDiameter> classed = ClassedDiameters();
    // The work is done on copies of the design and the rows. A refusal at a later record returns
    // with the originals untouched, and nothing has to be taken back.
    Design pasted = design;
    FitSystems(pasted);
    std::vector<DesignRow> pastedRows = rows;
    const int count = static_cast<int>(pasted.segments.size());
    // The row counts from 0, so record r goes to segment row + r + 1. A row equal to the count
    // puts new segments after the last one.
    row = std::clamp(row, 0, count);
    // Checked before the first insertion: InsertSegment refuses at the limit, and the remaining
    // records would then be written over segments already there.
    if (newSegments && count + static_cast<int>(table.size()) > MaxSegments)
        return "не больше " + std::to_string(MaxSegments) + " участков: вставлено было бы " +
               std::to_string(count + static_cast<int>(table.size()));
    for (std::size_t r = 0; r < table.size(); ++r) {
        const int segment = row + static_cast<int>(r) + 1;
        if (newSegments) {
            // The cylinder is provisional, as the record's kind is set before its other fields.
            // The row is inserted along with it, so segments and rows stay matched.
            InsertSegment(pasted, segment, SegmentKind::Cylindrical);
            InsertRow(pastedRows, segment);
        }
        // Without new segments, records past the last segment are dropped and what was pasted
        // before them is kept.
        if (!IsSegment(pasted, segment))
            break;
        // the kind first: it says which fields the others fill
        std::vector<std::size_t> order(table[r].size());
        for (std::size_t c = 0; c < order.size(); ++c)
            order[c] = c;
        const auto fieldOf = [&](std::size_t c) -> int {
            const int at = titled ? placed[c] : column + static_cast<int>(c);
            return at >= 0 && at < static_cast<int>(columns.size()) ? at : -1;
        };
        // The kind moves to the front and the other columns keep their order. Setting it later
        // would empty fields the record had just filled, where the new kind does not ask for them.
        std::stable_partition(order.begin(), order.end(), [&](std::size_t c) {
            return fieldOf(c) >= 0 && columns[static_cast<std::size_t>(fieldOf(c))].field == "kind";
        });
        const auto refusal = [&](const PasteColumn& target, const std::string& why) {
            // The number counts the records below the title row, which has been removed from the
            // table by now.
            return "Строка " + std::to_string(r + 1) + ", столбец " + target.title + ": " + why;
        };
        // a class beside a diameter goes in after the row's deviations, which would undo it
        std::vector<std::pair<std::size_t, std::string>> classes;
        std::vector<std::string> dashed;
        for (std::size_t c : order) {
            const int at = fieldOf(c);
            if (at < 0)
                continue;
            const PasteColumn& target = columns[static_cast<std::size_t>(at)];
            std::string value = table[r][c];
            // The name is noted here because PasteValue leaves a field with a dash alone.
            // SameAsFirstWhereDashed needs the list once the whole record is in, when D1 has its
            // new value whatever the order of the columns.
            if (StandsForNone(value))
                dashed.push_back(target.field);
            for (std::size_t k = 0; k < classed.size(); ++k)
                if (target.field == classed[k].diameterName) {
                    auto [diameter, fit] = DiameterAndClass(value);
                    // The number alone goes on to PasteValue, as the class letters would be
                    // refused there; the class waits in the list for the end of the record.
                    value = std::move(diameter);
                    if (!fit.empty())
                        classes.emplace_back(k, std::move(fit));
                }
            if (std::optional<std::string> why =
                    PasteValue(pasted, segment, target.field, value, systems, sep))
                return refusal(target, *why);
        }
        SameAsFirstWhereDashed(pasted.segments[Index(segment)], dashed);
        for (const auto& [k, fit] : classes)
            if (std::optional<std::string> why =
                    SetSegmentClass(pasted, segment, static_cast<int>(k), fit, sep))
                return refusal({classed[k].fitName, ClassCellName(static_cast<int>(k))}, *why);
    }
    // Reached when not one value was refused; the copies become the design and its rows together.
    design = std::move(pasted);
    rows = std::move(pastedRows);
    return std::nullopt;
}

std::string NameOfPaste()
{
    return "Вставить из буфера обмена";
}

std::string NameOfFieldEdit(int segment, int step)
{
    // A step without a name has a null pointer here, from which a string must not be built, so an
    // empty text stands in.
    const char* field = FieldOfStep(step).name;
    return std::string("Изменить ") + (field ? field : "") + " участка " + std::to_string(segment);
}

std::string NameOfClassEdit(int segment, int diameter)
{
    const std::span<const ClassedDiameter> diameters = ClassedDiameters();
    const char* name = diameter >= 0 && diameter < static_cast<int>(diameters.size())
                           ? diameters[static_cast<std::size_t>(diameter)].diameterName
                           : "";
    return std::string("Изменить класс ") + name + " участка " + std::to_string(segment);
}

const char* ClassCellName(int diameter)
{
    // The endings 1, 2 and m are those of the deviations' names. PasteText shows these names as
    // the column when it refuses a class written beside a diameter.
    const char* const names[] = {"класс1", "класс2", "классm"};
    return diameter >= 0 && diameter < 3 ? names[diameter] : "";
}

std::string NameOfCutterFieldEdit(CutterField field)
{
    // Uses the name files and refusals use, such as gamma, not the editor's label γ.
    return std::string("Изменить ") + CutterFieldName(field);
}

std::string NameOfCutterKindEdit()
{
    return "Изменить тип резца";
}

std::string NameOfKindEdit(int segment)
{
    return Numbered("Изменить вид участка ", segment);
}

std::string NameOfSystemEdit(int segment)
{
    return Numbered("Изменить систему простановки участка ", segment);
}

std::string NameOfInsert(int at)
{
    return Numbered("Вставить участок ", at);
}

std::string NameOfDuplicate(int segment)
{
    return Numbered("Дублировать участок ", segment);
}

std::string NameOfDelete(int segment)
{
    return Numbered("Удалить участок ", segment);
}

std::string NameOfMove(int segment, int to)
{
    return Numbered("Переместить участок ", segment) + Numbered(" на место ", to);
}

} // namespace core
