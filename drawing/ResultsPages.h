#pragma once

#include "core/AxialTolerances.h"
#include "core/CalculationState.h"
#include "core/DesignCheckTexts.h"
#include "drawing/Report.h"

#include <string>
#include <vector>

// The texts of the results, built once from the state for every place that shows or writes
// them: the results window, the profile and axial windows' grids, the exported tables and the
// results file. Texts are UTF-8 with the decimal separator given.
namespace drawing {

using TextRow = std::vector<std::string>;
using TextTable = std::vector<TextRow>; // header row first

// The node grid: "№п/п", "D", "es", "ei", the nodes unrounded (results page "2" and the
// profile window after the first "Далее").
TextTable NodeTable(const core::CalculationState& state, char decimalSeparator = '.');
extern const TextRow NodeTableHeader;
TextRow NodeRow(const core::CalculationState& state, int node, char decimalSeparator = '.');

// The editor's node table: the node grid with each node's profile depth "P" (rounded to
// 0.001 as the steps' depths are).
TextTable NodeDepthTable(const core::CalculationState& state, char decimalSeparator = '.');

// The axial window's row r once its system is chosen: "Lин", "Tдет", "Tин"; "±" before both
// tolerances of the open system.
TextRow AxialResultTexts(const core::CalculationState& state, int row,
                         core::DimensioningSystem system, char decimalSeparator = '.');
// The axial window's row r before its system is chosen: "№п/п" and "Lдет".
TextRow AxialRowStart(const core::CalculationState& state, int row, char decimalSeparator = '.');
extern const TextRow AxialWindowHeader;
// The system a computed row was given, told from the signs of its tolerances: only the open
// system leaves both positive, only the enveloped one a negative part tolerance.
core::DimensioningSystem SystemOfRow(const core::CalculationState& state, int row);
// The axial window's whole table as it stands when every row has its system.
TextTable AxialWindowTable(const core::CalculationState& state, char decimalSeparator = '.');

// The pages of the results window: the four tables, the visible lines of page "6" and the
// design checks of page "7".
struct ResultsPages
{
    TextTable enteredSegments;               // page "0"
    TextTable symmetricDiameters;            // page "2"
    TextTable steps;                         // page "4"
    TextTable axialLengths;                  // page "5"
    std::vector<std::string> parameterLines; // page "6", top to bottom
    core::DesignCheckTexts checks;           // page "7"
};

// The checks' table of page "7", header first; and the whole page as rows, the notes under the
// table a row of one text each.
TextTable DesignCheckTable(const core::DesignCheckTexts& checks);
TextTable DesignCheckRows(const core::DesignCheckTexts& checks);

ResultsPages BuildResultsPages(const core::CalculationState& state, char decimalSeparator = '.');

// The results window's four grids: their columns, each this many pixels wide, rows 24 high.
struct GridShape
{
    int columns;
    int columnWidth;
};
constexpr int ResultsRowHeight = 24;
constexpr GridShape EnteredSegmentsGrid{10, 44};    // page "0"
constexpr GridShape SymmetricDiametersGrid{4, 100}; // page "2"
constexpr GridShape StepsGrid{5, 89};               // page "4"
constexpr GridShape AxialLengthsGrid{5, 80};        // page "5"

// The four tables as the printed page takes them from the results window's grids.
ReportTables ReportTablesOf(const ResultsPages& pages);

} // namespace drawing
