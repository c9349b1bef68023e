#pragma once

#include "core/DesignChecks.h"

#include <string>
#include <utility>
#include <vector>

// The design checks as the user reads them: the results page "7", the printed page, the
// results file and the batch summary all show these same texts.
namespace core {

constexpr const char* DesignChecksTitle = "Проверки:";

// One cone or arc. The cone columns of an arc hold the dash of the results tables.
struct DesignCheckRow
{
    std::string segment;   // its number
    std::string kind;      // "конус" or "дуга"
    bool isCone = false;   // only a cone has the four cone columns
    std::string deviation; // the largest deviation on the diameter (mm)
    std::string place;     // where, from the segment's left end (mm)
    std::string tolerance; // the tighter diameter tolerance of its ends (mm)
    std::string verdict;   // "в допуске" or "вне допуска"
    std::string clearance; // the smallest clearance across its edge (degrees)
    bool small = false;    // that clearance is below SmallClearance: "мал"
    bool reached = true;   // false: the cutter cannot cut it, and a cone has no error

    // The cells of the page's table, in the order of DesignCheckHeaders: the number and the
    // kind share the first.
    std::vector<std::string> Cells() const;
    // The row as one line of the printed page and the summary.
    std::string Line() const;
};

// A note naming a list: the faces across the axis, the arcs of a small clearance, the cones out
// of tolerance. One note may name several lists, each after its own words: "на дугах: участки
// 4 и 6; на конусах: участок 2".
struct DesignCheckNote
{
    std::string prefix;
    std::vector<std::string> items;
    std::string suffix;
    // "2, 5 и 7" rather than "2, 5, 7", in each list
    bool andBeforeLast = false;
    // how many items a printed line takes
    std::size_t itemsPerLine = 4;
    // where a further list begins among the items, and the words that stand before it instead
    // of a separator ("; на конусах: участки "), in the order of the items
    std::vector<std::pair<std::size_t, std::string>> furtherLists = {};

    // The whole note, for a page that wraps its lines.
    std::string Text() const;
    // The note over lines of a few items each, so that a printed line stays inside the page
    // however many the profile names: the prefix opens the first, the suffix closes the last.
    std::vector<std::string> Lines() const;
};

// One thing a check found: the segment (0 for the cutter as a whole), how its note names it
// ("2", "4 и 5", "14 (0,074мм)"), and which of the note's lists it goes in.
struct DesignCheckFinding
{
    int segment = 0;
    std::string item;
    int list = 0;

    friend bool operator==(const DesignCheckFinding&, const DesignCheckFinding&) = default;
};

// What one check of DesignCheckTable found in a design.
struct DesignCheckOutcome
{
    const char* id = "";
    const char* summaryName = "";
    std::vector<DesignCheckFinding> findings;
};

struct DesignCheckTexts
{
    std::vector<DesignCheckRow> rows;         // every cone and arc, left to right
    std::vector<DesignCheckNote> notes;       // the checks' notes, in the table's order
    std::vector<DesignCheckOutcome> outcomes; // every check of the table, in its order
    std::string summary;                      // DesignCheckSummary of the outcomes
    bool cutterWithheld = false; // a check found what keeps the cutter from being drawn
};

std::vector<std::string> DesignCheckHeaders();
// What a script reads of the checks on the batch's summary line: how many things each check of
// the table found, in the table's order ("проверки: конусов вне допуска 1, ...").
std::string DesignCheckSummary(const std::vector<DesignCheckOutcome>& outcomes);

// What each column of DesignCheckHeaders holds, for its tooltip.
std::vector<std::string> DesignCheckHeaderHints();

// The texts of the checks of a finished calculation, numbers written with the separator given:
// CheckDesign's readings, then every check of the table over them.
DesignCheckTexts DesignCheckTextsOf(const CalculationState& state, char decimalSeparator = '.');
DesignCheckTexts DesignCheckTextsOf(const CalculationState& state,
                                    const DesignCheckResults& results, char decimalSeparator = '.');

// The title, a line per row and the notes; nothing when there is nothing to check.
std::vector<std::string> DesignCheckLines(const DesignCheckTexts& texts);

} // namespace core
