#pragma once

#include "core/CalculationState.h"
#include "core/DesignCheckTexts.h"
#include "core/DesignChecks.h"

#include <span>
#include <string>
#include <vector>

// Every check of a finished design, one row each. Page "7", the printed page, results.json, the
// batch's summary line and the design editor read this one table, so a check is added in one
// place:
//   1. write its `find` (what it finds, a finding per segment) and its `notes` (what the user
//      reads about it) in DesignCheckTable.cpp, beside the others;
//   2. add its row to the table there: where it stands in the table is where its note stands
//      on the page and its count on the summary line, so a new row goes at the end;
//   3. test it in tests/core/DesignCheckTableTest.cpp: a design that trips it, one that does not.
// A check that measures more than the state holds may add its reading to CheckDesign
// (DesignChecks.h), which measures the cones and arcs once for every check.
namespace core {

// What a check reads: the finished calculation, the readings CheckDesign took of it, and the
// decimal separator of the texts.
struct DesignCheckInput
{
    const CalculationState& state;
    const DesignCheckResults& results;
    char separator;
};

struct DesignCheck
{
    const char* id;          // how results.json names it: "conesOutOfTolerance"
    const char* summaryName; // what the summary line counts: "конусов вне допуска 1"
    std::string description; // what it tests and why, for a text that explains the checks
    // What it finds, left to right; nothing for a design it passes.
    std::vector<DesignCheckFinding> (*find)(const DesignCheckInput& input);
    // The notes under page "7"'s table over what it found (never called with nothing found).
    std::vector<DesignCheckNote> (*notes)(const std::vector<DesignCheckFinding>& found,
                                          const DesignCheckInput& input);
    // What it finds keeps the cutter from being drawn: no working drawing and no cutter files
    // are made, and its note says so.
    bool withholdsCutter = false;
};

std::span<const DesignCheck> DesignCheckTable();

} // namespace core
