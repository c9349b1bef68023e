/*
 * Turns the rows of texts formed in core into the four column-ordered tables of the printed page,
 * giving each the shape of its grid.
 */
#include "drawing/ResultsPages.h"

namespace drawing {

namespace {

ReportTable ReportTableOf(const core::TextTable& rows, GridShape shape)
{
    ReportTable table;
    table.columns = shape.columns;
    table.columnWidth = shape.columnWidth;
    table.rowHeight = ResultsRowHeight;
    table.rows = static_cast<int>(rows.size());
    table.cells.resize(shape.columns);
    // A row shorter than the grid is filled up with empty texts, so each column gets one cell per
    // row; texts beyond the grid's columns are left out.
    for (int j = 0; j < shape.columns; ++j)
        for (const core::TextRow& row : rows)
            table.cells[j].push_back(j < static_cast<int>(row.size()) ? row[j] : std::string());
    return table;
}

} // namespace

ReportTables ReportTablesOf(const core::ResultsPages& pages)
{
    ReportTable entered = ReportTableOf(pages.enteredSegments, EnteredSegmentsGrid);
    entered.widensToTexts = true;
    return {std::move(entered), ReportTableOf(pages.symmetricDiameters, SymmetricDiametersGrid),
            ReportTableOf(pages.steps, StepsGrid),
            ReportTableOf(pages.axialLengths, AxialLengthsGrid)};
}

} // namespace drawing
