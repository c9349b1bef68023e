#pragma once

#include "core/CutterBody.h"
#include "core/DesignCheckTexts.h"

#include <string>
#include <vector>

// The checks of a circular cutter's body that page "7" adds to the profile's (two rows of
// DesignCheckTable): the wall from the bore to the deepest point of the edge, and the chip gap
// beyond that point, each against the least value the design sets; and the body's sizes and the
// extra edges as notes the shop reads beside them.
namespace core {

struct BodyCheck
{
    const char* name; // "Стенка от отверстия до самой глубокой точки кромки"
    const char* remedy; // what would widen it
    double value = 0;   // mm
    double least = 0;   // mm
    bool Short() const { return value < least; }
};

// The wall, then the chip gap; none for a prismatic cutter or a body not designed.
std::vector<BodyCheck> BodyChecksOf(const CutterBody& body);

// What page "7" says of a check that falls short, with what would widen it (the wall, then the
// chip gap, as BodyChecksOf gives them). The rows of the checks' table for them read these.
DesignCheckNote ShortBodyCheckNote(const BodyCheck& check, char decimalSeparator = '.');

// The notes of page "7" under the checks': the body's sizes with the values the checks weigh,
// the extra edges, and, when the defaults could not be made for the profile, why (`undesigned`,
// empty when designed).
std::vector<DesignCheckNote> BodyNotes(const CutterBody& body, const std::string& undesigned,
                                       char decimalSeparator = '.');

// The extra edges and the overall width, as page "5" states them under its table: empty when
// the cutter has no extra edge.
std::string ExtraEdgesNote(const CutterBody& body, char decimalSeparator = '.');

// Why the defaults of the body could not be made for the state's profile; empty when they can,
// or when the body was designed.
std::string UndesignedBodyReason(const CalculationState& state);

} // namespace core
