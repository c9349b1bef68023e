/*
 * Turns a calculated state into the text the results are shown and exported as: tables of
 * segments, nodes, steps and axial lengths, plus lines of cutter parameters. BuildResultsPages
 * gathers these with the design checks and the extra edges note, and ExportedSegmentsTable later
 * reuses the cells of its entered segments page, so state and pages must belong to the same
 * calculation. The state is only read here. Its rows count from 1 and row 0 of a table holds the
 * titles, so in the tables of segments, nodes and steps row i is item i.
 */
#include "core/ResultsTexts.h"

#include "core/BodyChecks.h"
#include "core/CutterProfile.h"
#include "core/DesignChecks.h"
#include "core/DesignEditing.h"
#include "core/NumericEntry.h"
#include "core/ToleranceClasses.h"

namespace core {

namespace {

const std::string Dash = " -";
const std::string PlusMinus = "±";

std::string Line(const char* prefix, double value, const char* unit, char separator)
{
    return prefix + RealToText(value, separator) + unit;
}

std::string Raw(double x, char sep)
{
    return RealToText(x, sep);
}

std::string R3(double x, char sep)
{
    return RealToText(Round3(x), sep);
}

// Adds exactly three cells, as AppendDashes does, so either can fill a diameter's columns. The
// class shares the value's cell and shifts nothing.
void AppendTriple(TextRow& row, const ToleratedDiameter& d, char sep,
                  const ToleranceClass& fit = {})
{
    // the class beside the diameter, as a drawing states it: "30 h9"
    row.push_back(WithClass(Raw(d.value, sep), fit));
    row.push_back(Raw(d.es, sep));
    row.push_back(Raw(d.ei, sep));
}

void AppendDashes(TextRow& row)
{
    row.insert(row.end(), 3, Dash);
}

TextTable EnteredSegmentsTable(const CalculationState& s, char sep)
{
    TextTable table{{"D1", "es", "ei", "D2", "es", "ei", "Dm", "es", "ei", "R"}};
    // Three triples and R make the ten cells of the header. The Entered copies are read because
    // D1, D2 and Dm are rewritten to mid-tolerance form by MakeSymmetricDiameters.
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const ToleratedDiameter& d1 = s.EnteredD1[i];
        TextRow row;
        AppendTriple(row, d1, sep, s.Fit1[i]);
        // Only the values are compared, and exactly: 30 and 30 give dashes whatever the deviations
        // of D2 are.
        if (s.EnteredD2[i].value == d1.value)
            AppendDashes(row);
        else
            AppendTriple(row, s.EnteredD2[i], sep, s.Fit2[i]);
        if (s.EnteredDm[i].value == d1.value)
            AppendDashes(row);
        else
            AppendTriple(row, s.EnteredDm[i], sep, s.Fitm[i]);
        row.push_back(s.R[i] == 0 ? Dash : Raw(s.R[i], sep));
        table.push_back(std::move(row));
    }
    return table;
}

TextTable StepTable(const CalculationState& s, char sep)
{
    // T is the step from the reference node; P the depth from the base the cutter is made to
    TextTable table{{"№п/п", "tдет", "Ttдет", "T", "Tt", "P"}};
    for (int i = 1; i <= s.StepCount; ++i)
        table.push_back({std::to_string(i), R3(s.PartStepDepth[i], sep),
                         PlusMinus + R3(s.PartStepTol[i], sep), R3(s.CutterStepDepth[i], sep),
                         PlusMinus + R3(s.CutterStepTol[i], sep), R3(s.StepP[i], sep)});
    return table;
}

TextTable AxialLengthTable(const CalculationState& s, char sep)
{
    TextTable table{{"№п/п", "Lдет", "Lин", "Tlдет", "Tlин"}};
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const bool open = SystemOfRow(s, i) == DimensioningSystem::Open;
        // An open row has both tolerances above zero, so the sign is not put before a negative
        // number.
        const std::string sign = open ? PlusMinus : std::string();
        table.push_back({std::to_string(i), R3(s.SegmentLength[i], sep), R3(s.CutterLength[i], sep),
                         sign + R3(s.PartLengthTol[i], sep), sign + R3(s.CutterLengthTol[i], sep)});
    }
    return table;
}

} // namespace

const TextRow AxialWindowHeader{"№п/п", "Lдет", "Lин", "Tдет", "Tин"};

TextRow NodeRow(const CalculationState& s, int node, char sep)
{
    TextRow row{std::to_string(node)};
    AppendTriple(row, s.Nodes[node], sep);
    return row;
}

const TextRow NodeTableHeader{"№п/п", "D", "es", "ei"};

TextTable NodeTable(const CalculationState& s, char sep)
{
    TextTable table{NodeTableHeader};
    for (int i = 1; i <= s.NodeCount; ++i)
        table.push_back(NodeRow(s, i, sep));
    return table;
}

TextTable NodeDepthTable(const CalculationState& s, char sep)
{
    TextTable table{NodeTableHeader};
    // The titles were copied into the table, so the extra column does not reach NodeTableHeader.
    table.front().push_back("P");
    for (int i = 1; i <= s.NodeCount; ++i) {
        table.push_back(NodeRow(s, i, sep));
        table.back().push_back(R3(NodeProfileDepth(s, i), sep));
    }
    return table;
}

// Gives the last three cells of an AxialWindowHeader row; AxialRowStart gives the first two. The
// sign follows the system passed in, which is not checked against the tolerances in the state.
TextRow AxialResultTexts(const CalculationState& s, int r, DimensioningSystem system, char sep)
{
    const std::string sign = system == DimensioningSystem::Open ? PlusMinus : std::string();
    return {R3(s.CutterLength[r], sep), sign + R3(s.PartLengthTol[r], sep),
            sign + R3(s.CutterLengthTol[r], sep)};
}

TextRow AxialRowStart(const CalculationState& s, int r, char sep)
{
    return {std::to_string(r), R3(s.SegmentLength[r], sep)};
}

// The system is read back from the signs of the tolerances, so these must be calculated first.
// Part and cutter tolerances of 0.1 and 0.05 give Open, a part tolerance of -0.1 gives Enveloped,
// and 0.1 with -0.05 gives Enveloping, as does a part tolerance of zero.
DimensioningSystem SystemOfRow(const CalculationState& s, int r)
{
    if (s.PartLengthTol[r] > 0 && s.CutterLengthTol[r] > 0)
        return DimensioningSystem::Open;
    return s.PartLengthTol[r] < 0 ? DimensioningSystem::Enveloped : DimensioningSystem::Enveloping;
}

TextTable AxialWindowTable(const CalculationState& s, char sep)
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

std::vector<std::string> CutterParameterLines(const CalculationState& s, char sep)
{
    std::vector<std::string> lines{
        Line("Задний угол alfa = ", s.alfa, "°", sep),
        Line("Передний угол gamma = ", s.gamma, "°", sep),
        Line("Допуск на задний угол Talfa = ", Round2(s.Talfa), "°", sep),
        Line("Допуск на передний угол Tgamma = ", Round2(s.Tgamma), "°", sep),
    };
    // Other kinds of cutter end with the four angle lines; a circular one gets nine lines.
    if (s.CutterKind == CutterKind::Circular) {
        lines.push_back(Line("Максимальный радиус резца Rmax = ", s.Rmax, "мм", sep));
        lines.push_back(Line("Высота установки h = ", Round3(s.h), "мм", sep));
        lines.push_back(Line("Высота заточки H = ", Round3(s.H), "мм", sep));
        lines.push_back(Line("Допуск установки Th = ", Round3(s.Th), "мм", sep));
        lines.push_back(Line("Допуск заточки TH = ", Round3(s.TH), "мм", sep));
    }
    return lines;
}

ResultsPages BuildResultsPages(const CalculationState& s, char sep)
{
    // The pages are filled by position. The first four are all tables, so two of them swapped
    // would still compile and appear under each other's place.
    return {EnteredSegmentsTable(s, sep),
            NodeTable(s, sep),
            StepTable(s, sep),
            AxialLengthTable(s, sep),
            CutterParameterLines(s, sep),
            DesignCheckTextsOf(s, sep),
            ExtraEdgesNote(s.Body, sep)};
}

TextTable DesignCheckTable(const DesignCheckTexts& checks)
{
    TextTable table{DesignCheckHeaders()};
    for (const DesignCheckRow& row : checks.rows)
        table.push_back(row.Cells());
    return table;
}

// Each note becomes a row of a single cell below the checks, so a reader must not expect every row
// to be as wide as the header.
TextTable DesignCheckRows(const DesignCheckTexts& checks)
{
    TextTable rows = DesignCheckTable(checks);
    for (const DesignCheckNote& note : checks.notes)
        rows.push_back({note.Text()});
    return rows;
}

TextTable ExportedSegmentsTable(const CalculationState& s, const ResultsPages& pages,
                                const std::array<std::string, 3>& systems)
{
    // the titles the editor's columns have, so that a paste finds each value its cell
    TextTable table{{"№", "вид", "D1", "es1", "ei1", "D2", "es2", "ei2", "Dm", "esm", "eim", "R",
                     "L", "система простановки"}};
    const SegmentField& length = FieldOfStep(StepOfField("L"));
    // Starts past the page's title row, which makes k the segment's number in the state.
    for (std::size_t k = 1; k < pages.enteredSegments.size(); ++k) {
        const int i = static_cast<int>(k);
        TextRow row{std::to_string(i), std::string(SegmentKindName(s.Kind[i]))};
        // The ten cells are copied as finished text, between two cells before and two after, 14 in
        // all. The length below is written with a point, so only pages built with '.' give a row
        // one separator.
        row.insert(row.end(), pages.enteredSegments[k].begin(), pages.enteredSegments[k].end());
        row.push_back(Raw(FieldValue(s, i, length), '.'));
        // The enum's value is the index, so the caller must list the names in the order
        // DimensioningSystem numbers its systems.
        row.push_back(systems[static_cast<std::size_t>(SystemOfRow(s, i))]);
        table.push_back(std::move(row));
    }
    return table;
}

} // namespace core
