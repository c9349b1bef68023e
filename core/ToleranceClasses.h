#pragma once

#include "core/CalculationState.h"
#include "core/Design.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Tolerance classes of shafts (ISO 286-1/-2, ГОСТ 25346/25347): "h9" for a diameter gives its
// upper and lower deviation. Every diameter of the profile is an external one, so only the
// shaft letters, lower case, are classes here. The numbers are those of core/Iso286Tables.h.
namespace core {

// The class as shown and written: "h9", "js12", "h01". Empty for no class.
std::string ClassText(const ToleranceClass& fit);

// A typed class, or why the text is none. Spaces around it are dropped; letters typed with the
// Russian layout on are read as the Latin letters of the same keys ("р9" is "h9"). An empty
// text is no class and no refusal.
struct ClassReading
{
    ToleranceClass fit;
    std::string refusal; // the error box's text; empty when read
};
ClassReading ReadToleranceClass(std::string_view typed);

// The deviations a class gives a nominal diameter (mm), or why it gives none for that size.
struct ClassDeviations
{
    double esMicrometres = 0;
    double eiMicrometres = 0;
    double es = 0; // mm, the value of EsText: what the input takes when the text is entered
    double ei = 0;
    std::string refusal; // the error box's text; empty when the class is defined there

    // the texts of the es and ei fields, with the separator the fields hold
    std::string EsText(char decimalSeparator = '.') const;
    std::string EiText(char decimalSeparator = '.') const;
};
ClassDeviations DeviationsOfClass(const ToleranceClass& fit, double diameter);

// The diameters of a design segment that can carry a class, with their fields' names as files
// and refusals name them.
struct ClassedDiameter
{
    const char* diameterName;
    const char* fitName; // "fit1", "fit2", "fitm"
    const char* esName;
    const char* eiName;
    std::optional<std::string> DesignSegment::*diameter;
    std::optional<std::string> DesignSegment::*fit;
    std::optional<std::string> DesignSegment::*es;
    std::optional<std::string> DesignSegment::*ei;
    SegmentDiameters CalculationState::*stateDiameter;
    SegmentClasses CalculationState::*stateFit;

    // Whether a segment of the kind has this diameter: D1 every kind, D2 a cone and an arc, Dm
    // an arc (a quarter arc takes it from an end instead of asking).
    bool Of(SegmentKind kind) const;
};
std::span<const ClassedDiameter> ClassedDiameters(); // D1, D2, Dm

// The editor's class cell of one diameter: reads the typed class and writes it and the es, ei
// texts it gives for the diameter's text into the segment. Refused (the segment unchanged)
// when the text is no class, the diameter is not a number, or the class is not defined for it.
// An empty text clears the class and leaves the deviations as they are.
std::optional<std::string> SetDiameterClass(DesignSegment& segment, const ClassedDiameter& which,
                                            std::string_view typed, char decimalSeparator = '.');

// es or ei of a diameter typed by hand: the text stored, the diameter's class cleared.
enum class Deviation
{
    Es,
    Ei,
};
void SetDeviationByHand(DesignSegment& segment, const ClassedDiameter& which, Deviation deviation,
                        std::string text);

// A diameter's text changed (its size range may have too): the deviations of every class the
// segment carries, given again for the diameters as they now stand. Refused (the segment
// unchanged) when a class is not defined for its new size.
std::optional<std::string> RecomputeClassDeviations(DesignSegment& segment,
                                                    char decimalSeparator = '.');

// A diameter with the class its deviations were given by, as the results show it: "30 h9";
// the diameter alone without a class.
std::string WithClass(const std::string& diameterText, const ToleranceClass& fit);

} // namespace core
