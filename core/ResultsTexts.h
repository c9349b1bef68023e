#pragma once

#include "core/AxialTolerances.h"
#include "core/CalculationState.h"
#include "core/DesignCheckTexts.h"

#include <array>
#include <string>
#include <vector>

// Every text of the results, formed here at the stage of the calculation where it arises, so
// that a fault in forming one is met in the same order whether the design is typed, opened or
// run in a batch: the profile window's node grid, the axial window's rows, the results window's
// pages and parameter lines. The windows, the printed page and the exports show what they are
// handed. Texts are UTF-8 with the decimal separator given.
namespace core {

using TextRow = std::vector<std::string>;
using TextTable = std::vector<TextRow>; // header row first

// The node grid: "№п/п", "D", "es", "ei", the nodes unrounded (results page "2" and the
// profile window after the first "Далее").
TextTable NodeTable(const CalculationState& state, char decimalSeparator = '.');
extern const TextRow NodeTableHeader;
TextRow NodeRow(const CalculationState& state, int node, char decimalSeparator = '.');
// The design editor's node table: the node grid with each node's profile depth "P" (rounded
// to 0.001 as the steps' depths are).
TextTable NodeDepthTable(const CalculationState& state, char decimalSeparator = '.');

// The axial window's row r once its system is chosen: "Lин", "Tдет", "Tин"; "±" before both
// tolerances of the open system.
TextRow AxialResultTexts(const CalculationState& state, int row, DimensioningSystem system,
                         char decimalSeparator = '.');
// The axial window's row r before its system is chosen: "№п/п" and "Lдет".
TextRow AxialRowStart(const CalculationState& state, int row, char decimalSeparator = '.');
extern const TextRow AxialWindowHeader;
// The system a computed row was given, told from the signs of its tolerances: only the open
// system leaves both positive, only the enveloped one a negative part tolerance.
DimensioningSystem SystemOfRow(const CalculationState& state, int row);
// The axial window's whole table as it stands when every row has its system.
TextTable AxialWindowTable(const CalculationState& state, char decimalSeparator = '.');

// What a system button writes into the axial table: the chosen row's results, and the start
// of the row asked next (empty after the last row).
struct AxialRowTexts
{
    int row = 0;
    TextRow results;
    TextRow nextStart;
};

// The cutter's parameter lines as the results window and the page show them: nine for a
// circular cutter, the four angle lines for a prismatic one.
std::vector<std::string> CutterParameterLines(const CalculationState& state,
                                              char decimalSeparator = '.');

// The pages of the results window: the four tables, the visible lines of page "6" and the
// design checks of page "7".
struct ResultsPages
{
    TextTable enteredSegments;               // page "0"
    TextTable symmetricDiameters;            // page "2"
    TextTable steps;                         // page "4"
    TextTable axialLengths;                  // page "5"
    std::vector<std::string> parameterLines; // page "6", top to bottom
    DesignCheckTexts checks;                 // page "7"
    std::string axialNote; // under page "5"'s table: the extra edges and the cutter's width
};

// The checks' table of page "7", header first; and the whole page as rows, the notes under the
// table a row of one text each.
TextTable DesignCheckTable(const DesignCheckTexts& checks);
TextTable DesignCheckRows(const DesignCheckTexts& checks);

// The segments as the exported table gives them: page "0" with the segment's number and kind in
// front, each deviation named by its diameter, and behind it what page "0" does not show, the
// length and the dimensioning system (named by `systems`), so that the rows pasted into the
// editor under their header give the design again.
TextTable ExportedSegmentsTable(const CalculationState& state, const ResultsPages& pages,
                                const std::array<std::string, 3>& systems);

// The axial window's "Далее": every page formed, in the order the results window fills them.
ResultsPages BuildResultsPages(const CalculationState& state, char decimalSeparator = '.');

} // namespace core
