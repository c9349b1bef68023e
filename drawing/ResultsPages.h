#pragma once

#include "core/ResultsTexts.h"
#include "drawing/Report.h"

// The results' texts are formed in core (core/ResultsTexts.h); here they meet the shapes of the
// grids that show them and the tables the printed page takes from those grids.
namespace drawing {

using core::AxialResultTexts;
using core::AxialRowStart;
using core::AxialWindowHeader;
using core::AxialWindowTable;
using core::BuildResultsPages;
using core::DesignCheckRows;
using core::DesignCheckTable;
using core::ExportedSegmentsTable;
using core::NodeRow;
using core::NodeTable;
using core::NodeTableHeader;
using core::ResultsPages;
using core::SystemOfRow;
using core::TextRow;
using core::TextTable;

// The results window's four grids: their columns, each this many pixels wide, rows 24 high.
struct GridShape
{
    int columns;
    int columnWidth;
};
constexpr int ResultsRowHeight = 24;
constexpr GridShape EnteredSegmentsGrid{10, 44};    // page "0"
constexpr GridShape SymmetricDiametersGrid{4, 100}; // page "2"
constexpr GridShape StepsGrid{6, 74};               // page "4"
constexpr GridShape AxialLengthsGrid{5, 80};        // page "5"

// The four tables as the printed page takes them from the results window's grids.
ReportTables ReportTablesOf(const ResultsPages& pages);

} // namespace drawing
