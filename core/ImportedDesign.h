#pragma once

#include "core/Design.h"
#include "core/ProfileImport.h"

#include <string>
#include <variant>
#include <vector>

// A profile found in a drawing made a design the editor and the files take: every value the
// designer would have typed, the diameters as drawn with one tolerance for them all.
namespace core {

// One tolerance for every diameter: a class ("h12", "js14"), or an es and an ei typed as the
// input takes them when the class is empty.
struct ImportTolerance
{
    std::string fit;
    std::string es;
    std::string ei;
};

// A length of the drawing as the design's text: rounded to a millionth of a millimetre, which
// is the drawing's own last digit and takes the dust of the CAD program's arithmetic off it.
std::string ImportedNumber(double mm, char decimalSeparator = '.');

// The part's length and largest diameter as typed for segments of these lengths whose largest
// diameter is `largest`: the sum of the lengths and that diameter, or the nearest to them the
// input's pixel tests take (no segment beyond Lmax, the profile complete with the last one and
// not before); Dmax can only grow. The texts as given when none fits.
struct PartLimits
{
    std::string Lmax;
    std::string Dmax;
};
PartLimits FittingLimits(const std::vector<double>& lengths, double largest,
                         char decimalSeparator = '.');

// The design of the profile with the cutter given; Lmax and Dmax come from the profile as
// FittingLimits gives them, every
// dimensioning system is the open one. What the input takes itself (the es and ei a diameter
// inherits from the previous segment's right end, a quarter arc's extreme) is left empty as
// the input leaves it. Refused, with the error box's text, for a tolerance that is none or that
// a class does not define for a diameter.
std::variant<Design, std::string> DesignOfProfile(const FoundProfile& profile,
                                                  const DesignCutter& cutter,
                                                  const ImportTolerance& tolerance,
                                                  char decimalSeparator = '.');

} // namespace core
