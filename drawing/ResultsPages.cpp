#include "drawing/ResultsPages.h"

#include "core/CutterProfile.h"
#include "core/NumericEntry.h"
#include "drawing/Report.h"

namespace drawing {

namespace {

const std::string Dash = " -";
const std::string PlusMinus = "±";

std::string Raw(double x, char sep)
{
    return core::RealToText(x, sep);
}

std::string R3(double x, char sep)
{
    return core::RealToText(core::Round3(x), sep);
}

void AppendTriple(TextRow& row, const core::ToleratedDiameter& d, char sep)
{
    row.push_back(Raw(d.value, sep));
    row.push_back(Raw(d.es, sep));
    row.push_back(Raw(d.ei, sep));
}

void AppendDashes(TextRow& row)
{
    row.insert(row.end(), 3, Dash);
}

TextTable EnteredSegmentsTable(const core::CalculationState& s, char sep)
{
    TextTable table{{"D1", "es", "ei", "D2", "es", "ei", "Dm", "es", "ei", "R"}};
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const core::ToleratedDiameter& d1 = s.EnteredD1[i];
        TextRow row;
        AppendTriple(row, d1, sep);
        if (s.EnteredD2[i].value == d1.value)
            AppendDashes(row);
        else
            AppendTriple(row, s.EnteredD2[i], sep);
        if (s.EnteredDm[i].value == d1.value)
            AppendDashes(row);
        else
            AppendTriple(row, s.EnteredDm[i], sep);
        row.push_back(s.R[i] == 0 ? Dash : Raw(s.R[i], sep));
        table.push_back(std::move(row));
    }
    return table;
}

TextTable StepTable(const core::CalculationState& s, char sep)
{
    TextTable table{{"№п/п", "tдет", "Ttдет", "T", "Tt"}};
    for (int i = 1; i <= s.StepCount; ++i)
        table.push_back({std::to_string(i), R3(s.PartStepDepth[i], sep),
                         PlusMinus + R3(s.PartStepTol[i], sep), R3(s.CutterStepDepth[i], sep),
                         PlusMinus + R3(s.CutterStepTol[i], sep)});
    return table;
}

TextTable AxialLengthTable(const core::CalculationState& s, char sep)
{
    TextTable table{{"№п/п", "Lдет", "Lин", "Tlдет", "Tlин"}};
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const bool open = SystemOfRow(s, i) == core::DimensioningSystem::Open;
        const std::string sign = open ? PlusMinus : std::string();
        table.push_back({std::to_string(i), R3(s.SegmentLength[i], sep), R3(s.CutterLength[i], sep),
                         sign + R3(s.PartLengthTol[i], sep), sign + R3(s.CutterLengthTol[i], sep)});
    }
    return table;
}

} // namespace

const TextRow AxialWindowHeader{"№п/п", "Lдет", "Lин", "Tдет", "Tин"};

TextRow NodeRow(const core::CalculationState& s, int node, char sep)
{
    TextRow row{std::to_string(node)};
    AppendTriple(row, s.Nodes[node], sep);
    return row;
}

const TextRow NodeTableHeader{"№п/п", "D", "es", "ei"};

TextTable NodeTable(const core::CalculationState& s, char sep)
{
    TextTable table{NodeTableHeader};
    for (int i = 1; i <= s.NodeCount; ++i)
        table.push_back(NodeRow(s, i, sep));
    return table;
}

TextTable NodeDepthTable(const core::CalculationState& s, char sep)
{
    TextTable table{NodeTableHeader};
    table.front().push_back("P");
    for (int i = 1; i <= s.NodeCount; ++i) {
        table.push_back(NodeRow(s, i, sep));
        table.back().push_back(R3(core::NodeProfileDepth(s, i), sep));
    }
    return table;
}

TextRow AxialResultTexts(const core::CalculationState& s, int r, core::DimensioningSystem system,
                         char sep)
{
    const std::string sign = system == core::DimensioningSystem::Open ? PlusMinus : std::string();
    return {R3(s.CutterLength[r], sep), sign + R3(s.PartLengthTol[r], sep),
            sign + R3(s.CutterLengthTol[r], sep)};
}

TextRow AxialRowStart(const core::CalculationState& s, int r, char sep)
{
    return {std::to_string(r), R3(s.SegmentLength[r], sep)};
}

core::DimensioningSystem SystemOfRow(const core::CalculationState& s, int r)
{
    if (s.PartLengthTol[r] > 0 && s.CutterLengthTol[r] > 0)
        return core::DimensioningSystem::Open;
    return s.PartLengthTol[r] < 0 ? core::DimensioningSystem::Enveloped
                                  : core::DimensioningSystem::Enveloping;
}

TextTable AxialWindowTable(const core::CalculationState& s, char sep)
{
    TextTable table{AxialWindowHeader};
    for (int r = 1; r <= s.SegmentCount; ++r) {
        TextRow row = AxialRowStart(s, r, sep);
        const TextRow result = AxialResultTexts(s, r, SystemOfRow(s, r), sep);
        row.insert(row.end(), result.begin(), result.end());
        table.push_back(std::move(row));
    }
    return table;
}

ResultsPages BuildResultsPages(const core::CalculationState& s, char sep)
{
    return {EnteredSegmentsTable(s, sep),
            NodeTable(s, sep),
            StepTable(s, sep),
            AxialLengthTable(s, sep),
            CutterParameterLines(s, sep),
            core::DesignCheckTextsOf(core::CheckDesign(s), sep)};
}

namespace {

ReportTable ReportTableOf(const TextTable& rows, GridShape shape)
{
    ReportTable table;
    table.columns = shape.columns;
    table.columnWidth = shape.columnWidth;
    table.rowHeight = ResultsRowHeight;
    table.rows = static_cast<int>(rows.size());
    table.cells.resize(shape.columns);
    for (int j = 0; j < shape.columns; ++j)
        for (const TextRow& row : rows)
            table.cells[j].push_back(j < static_cast<int>(row.size()) ? row[j] : std::string());
    return table;
}

} // namespace

ReportTables ReportTablesOf(const ResultsPages& pages)
{
    return {ReportTableOf(pages.enteredSegments, EnteredSegmentsGrid),
            ReportTableOf(pages.symmetricDiameters, SymmetricDiametersGrid),
            ReportTableOf(pages.steps, StepsGrid),
            ReportTableOf(pages.axialLengths, AxialLengthsGrid)};
}

TextTable DesignCheckTable(const core::DesignCheckTexts& checks)
{
    TextTable table{core::DesignCheckHeaders()};
    for (const core::DesignCheckRow& row : checks.rows)
        table.push_back(row.Cells());
    return table;
}

TextTable DesignCheckRows(const core::DesignCheckTexts& checks)
{
    TextTable rows = DesignCheckTable(checks);
    for (const core::DesignCheckNote& note : checks.notes)
        rows.push_back({note.Text()});
    return rows;
}

} // namespace drawing
