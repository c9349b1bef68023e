#include "core/DesignEditing.h"

#include "core/ArithmeticFault.h"
#include "core/NumericEntry.h"
#include "core/SegmentInput.h"
#include "core/ToleranceClasses.h"

#include <algorithm>
#include <cstddef>

namespace core {

namespace {

std::size_t Index(int segment)
{
    return static_cast<std::size_t>(segment) - 1;
}

bool IsSegment(const Design& design, int segment)
{
    return segment >= 1 && segment <= static_cast<int>(design.segments.size());
}

// One system per segment, a segment without one open until the user chooses.
void FitSystems(Design& design)
{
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
    return FieldOfStep(step).taken == TakenFrom::PreviousEnd ? i - 1 : i;
}

// The values the editor showed as taken become the user's again, for the run to judge: where
// the input still takes them, they are left out once more; where it now asks, they answer.
Design WithShownValues(Design design, const std::vector<DesignRow>& shown)
{
    const std::size_t rows = std::min(design.segments.size(), shown.size());
    for (std::size_t r = 0; r < rows; ++r) {
        DesignSegment& segment = design.segments[r];
        for (int step = 1; step <= LastInputStep; ++step) {
            const DesignCell& cell = shown[r].cells[Index(step)];
            std::optional<std::string>& text = segment.*FieldOfStep(step).text;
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
    if (!refusal || !IsSegment(design, refusal->segment) ||
        static_cast<int>(record.segments.size()) < refusal->segment)
        return false;
    // a class given with deviations the input now takes itself gives way with them
    for (const ClassedDiameter& which : ClassedDiameters()) {
        if (refusal->field != which.fitName)
            continue;
        std::optional<std::string>& fit = design.segments[Index(refusal->segment)].*which.fit;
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
    if (!given || record.segments[Index(refusal->segment)].*FieldOfStep(step).text)
        return false;
    given.reset();
    return true;
}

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

DesignRow RunRowOf(const DesignSegment& recorded, const CalculationState& s, int i, char sep)
{
    DesignRow row = RowOf(recorded);
    for (int step = 1; step <= LastInputStep; ++step) {
        DesignCell& cell = row.cells[Index(step)];
        if (cell.state == CellState::Empty && MayBeTaken(step))
            cell = {CellState::Taken, RealToText(TakenValue(s, i, step), sep),
                    SourceOfTaken(i, step)};
    }
    // a class goes with the deviations the input took: shown as they are, from their source
    std::size_t k = 0;
    for (const ClassedDiameter& which : ClassedDiameters()) {
        DesignCell& cell = row.classes[k++];
        const DesignCell& es = row.cells[Index(StepOfField(which.esName))];
        if (cell.state != CellState::Absent && es.state == CellState::Taken)
            cell = {CellState::Taken, ClassText((s.*which.stateFit)[i]), es.source};
    }
    return row;
}

template <typename T> bool MoveElement(std::vector<T>& items, int from, int to)
{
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

const char* CutterFieldName(CutterField field)
{
    switch (field) {
    case CutterField::Gamma:
        return "gamma";
    case CutterField::Alfa:
        return "alfa";
    case CutterField::Rmax:
        return "Rmax";
    case CutterField::Lmax:
        return "Lmax";
    case CutterField::Dmax:
        return "Dmax";
    }
    return "";
}

EditedDesign RunEditedDesign(Design design, const std::vector<DesignRow>& shown,
                             const DesignRunner& run, char sep)
{
    FitSystems(design);
    design = WithShownValues(std::move(design), shown);
    EditedDesign out;
    CalculationState& state = out.state;
    Design record;
    std::optional<DesignRefusal> refusal;
    // every retry leaves out one more given value, so there are at most as many as values
    for (int retry = 0; retry <= MaxSegments * LastInputStep; ++retry) {
        record = {};
        refusal = run(design, state, record);
        if (!DropContradictedValue(design, record, refusal))
            break;
    }

    // the segments the input finished stand as it recorded them; the rest as they were given
    int finished = std::min(state.SegmentCount, static_cast<int>(record.segments.size()));
    if (refusal && refusal->segment >= 1 && !RefusesShortProfile(*refusal))
        finished = std::min(finished, refusal->segment - 1);
    for (int i = 1; i <= static_cast<int>(design.segments.size()); ++i) {
        if (i <= finished) {
            design.segments[Index(i)] = record.segments[Index(i)];
            out.rows.push_back(RunRowOf(design.segments[Index(i)], state, i, sep));
        } else {
            out.rows.push_back(RowOf(design.segments[Index(i)]));
        }
    }
    out.design = std::move(design);
    out.refusal = std::move(refusal);
    return out;
}

std::optional<std::string> RefuseText(std::string_view text, char sep)
{
    try {
        TextToReal(text, sep);
    } catch (const ConversionError& error) {
        return error.Message();
    } catch (const ArithmeticFault& fault) {
        return std::string(fault.what());
    }
    return std::nullopt;
}

bool RefusesValue(const DesignRefusal& refusal, int segment, std::string_view field)
{
    return refusal.segment == segment && refusal.field == field && !RefusesShortProfile(refusal);
}

std::string StaleResultsText(const DesignRefusal& refusal)
{
    return "Результаты устарели, расчет не выполнен. " + DescribeRefusal(refusal);
}

std::string UnsavedRefusedDesignText(const DesignRefusal& refusal)
{
    return "Расчет не сохранен: файл с ним не откроется. " + DescribeRefusal(refusal);
}

void SetCutterKind(Design& design, CutterKind kind)
{
    design.cutter.kind = kind;
    if (kind == CutterKind::Prismatic)
        design.cutter.Rmax.reset();
    else if (!design.cutter.Rmax)
        design.cutter.Rmax = std::string();
}

const std::string& CutterFieldText(const Design& d, CutterField field)
{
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
    FitSystems(design);
    design.axial[Index(segment)] = system;
    return true;
}

bool InsertSegment(Design& design, int at, SegmentKind kind)
{
    const int count = static_cast<int>(design.segments.size());
    if (count >= MaxSegments || at < 1 || at > count + 1 || kind == SegmentKind::None)
        return false;
    FitSystems(design);
    DesignSegment added;
    added.kind = kind;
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
    design.segments.insert(design.segments.begin() + segment, copy);
    design.axial.insert(design.axial.begin() + segment, system);
    return true;
}

bool DeleteSegment(Design& design, int segment)
{
    if (!IsSegment(design, segment))
        return false;
    FitSystems(design);
    design.segments.erase(design.segments.begin() + (segment - 1));
    design.axial.erase(design.axial.begin() + (segment - 1));
    return true;
}

bool MoveSegment(Design& design, int segment, int to)
{
    FitSystems(design);
    if (!MoveElement(design.segments, segment, to))
        return false;
    MoveElement(design.axial, segment, to);
    return true;
}

void InsertRow(std::vector<DesignRow>& rows, int at)
{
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
    MoveElement(rows, segment, to);
}

std::string NameOfFieldEdit(int segment, int step)
{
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
    const char* const names[] = {"класс1", "класс2", "классm"};
    return diameter >= 0 && diameter < 3 ? names[diameter] : "";
}

std::string NameOfCutterFieldEdit(CutterField field)
{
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
