#pragma once

#include "core/ResultsTexts.h"
#include "drawing/Report.h"

#include <cstddef>

// The results' texts are formed in core (core/ResultsTexts.h); here they meet the shapes of the
// grids that show them and the tables the printed page takes from those grids.
namespace drawing {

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

// Page "6": the cutter's parameter lines, one to a place of 28 pixels from the top 5, at the
// left 10. The page has nine places; lines that fill no more than every second of them (the
// prismatic cutter's four) stand on every second place, as the page has always spaced them.
constexpr int ParameterPlaces = 9;
constexpr int ParameterPlaceHeight = 28;
constexpr int ParameterPlacesTop = 5;
constexpr int ParameterLinesLeft = 10;
// The place of line `line` (from 0) of `lines`.
constexpr int ParameterLinePlace(std::size_t lines, std::size_t line)
{
    const bool spaced = 2 * lines <= ParameterPlaces + 1;
    return static_cast<int>(spaced ? 2 * line : line);
}

// The four tables as the printed page takes them from the results window's grids.
ReportTables ReportTablesOf(const core::ResultsPages& pages);

} // namespace drawing
