#pragma once

#include "core/CutterBody.h"
#include "core/DesignCheckTexts.h"

#include <string>
#include <vector>

// The checks of a circular cutter's body that page "7" adds to the profile's: the wall from the
// bore to the deepest point of the edge, and the chip gap beyond that point, each against the
// least value the design sets; and the body's sizes and the extra edges as notes the shop reads
// beside them.
namespace core {

struct BodyCheck
{
    const char* name; // "стенка", "выемка для стружки"
    double value = 0; // mm
    double least = 0; // mm
    bool Short() const { return value < least; }
};

// The wall, then the chip gap; none for a prismatic cutter or a body not designed.
std::vector<BodyCheck> BodyChecksOf(const CutterBody& body);

// How many of them fall short, for the batch's summary line.
std::string BodyCheckSummary(const CutterBody& body);

// The notes of page "7": the body's sizes, each check with its reason, and, when the defaults
// could not be made for the profile, why (`undesigned`, empty when designed).
std::vector<DesignCheckNote> BodyCheckNotes(const CutterBody& body, const std::string& undesigned,
                                            char decimalSeparator = '.');

// The extra edges and the overall width, as page "5" states them under its table: empty when
// the cutter has no extra edge.
std::string ExtraEdgesNote(const CutterBody& body, char decimalSeparator = '.');

// Why the defaults of the body could not be made for the state's profile; empty when they can,
// or when the body was designed.
std::string UndesignedBodyReason(const CalculationState& state);

} // namespace core
