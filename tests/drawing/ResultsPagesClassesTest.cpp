/*
 * Runs complete designs through the calculation and checks the diameter cells of the
 * entered-segments table, both as built from the final state and as passed on to the report.
 */
#include "core/DesignRun.h"
#include "drawing/DrawingRunView.h"
#include "drawing/ResultsPages.h"
#include "support/DesignTexts.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// The view needs two canvases, but what they record is not read. A failed run is reported without
// stopping, so the pages are still built from whatever the state holds.
core::ResultsPages PagesOf(const core::Design& design)
{
    core::CalculationState state;
    testing_support::RecordingCanvas sketch, cutter;
    drawing::DrawingRunView view{state, sketch, cutter};
    EXPECT_EQ(core::RunDesign(design, state, view), std::nullopt);
    return core::BuildResultsPages(state);
}

// Page "0", and with it the printed page and the exported tables: the class beside each
// diameter that has one, inherited ones too; the deviations as before.
TEST(ResultsPages, TheEnteredSegmentsShowEachDiametersClass)
{
    const core::ResultsPages pages = PagesOf(design_texts::ClassedShaft());
    const core::TextTable expected{
        {"D1", "es", "ei", "D2", "es", "ei", "Dm", "es", "ei", "R"},
        {"30 h9", "0", "-0.052", " -", " -", " -", " -", " -", " -", " -"},
        {"30 h9", "0", "-0.052", "40 js12", "0.125", "-0.125", " -", " -", " -", " -"},
        {"40 js12", "0.125", "-0.125", " -", " -", " -", " -", " -", " -", " -"},
        {"40 js12", "0.125", "-0.125", "36 k6", "0.018", "0.002", "44 h11", "0", "-0.16", "10"},
        {"32 f7", "-0.025", "-0.05", " -", " -", " -", " -", " -", " -", " -"},
    };
    EXPECT_EQ(pages.enteredSegments, expected);
    const drawing::ReportTables report = drawing::ReportTablesOf(pages);
    // The report indexes by column first: cells[0][4] is column D1 of row 4, which enteredSegments
    // holds at [4][0].
    EXPECT_EQ(report.A.cells[0][4], "40 js12");
    EXPECT_EQ(report.A.cells[6][4], "44 h11");

    // Without classes a cell is the bare number, with no trailing space.
    const core::ResultsPages plain = PagesOf(design_texts::SteppedShaft());
    EXPECT_EQ(plain.enteredSegments[1][0], "30");
    EXPECT_EQ(plain.enteredSegments[4][3], "36");
}

} // namespace
