/*
 * Collects the steps whose cutter depth tolerance rounds to nothing drawable, works out how wide
 * the diameter's tolerance would have to be, and words the result as lines of text. The check
 * reads the finished step table and reference values from the state; the note needs only the
 * check's result, which carries its own copies of the angle tolerances and reference values.
 */
#include "core/DepthToleranceCheck.h"

#include "core/NumericEntry.h"
#include "core/ToleranceSearch.h"

#include <cmath>

namespace core {

bool IsDrawableDepthTolerance(double tolerance)
{
    // Rounding comes first, so a positive 0.0004 counts as 0 and is not drawable.
    return Round3(tolerance) > 0;
}

DepthToleranceCheck CheckDepthTolerances(const CalculationState& s)
{
    DepthToleranceCheck check{{}, s.Talfa, s.Tgamma, s.RefD, s.RefHalfTol};
    const bool prismatic = s.CutterKind == CutterKind::Prismatic;
    for (int k = 1; k <= s.StepCount; ++k) {
        // a step on the reference diameter: its height is where the others are measured from
        if (s.PartStepDepth[k] == 0 || IsDrawableDepthTolerance(s.CutterStepTol[k]))
            continue;
        // the same pair as the step's Tt: what the angle tolerances take of its step
        const double dC = s.StepDeltaC[k], dR = s.PartStepDepth[k], r = s.StepMinRadius[k];
        const double p = s.StepP[k];
        // The cutter's radius at the shallower of the step's depth and the reference depth, hence
        // the larger of the two radii; only the circular formula takes it.
        const double Rc = s.Rmax - (p < s.RefP ? p : s.RefP);
        const double sa = AlfaSensitivity(s, dC, dR, r);
        const double sg = prismatic ? GammaSensitivityPrismatic(s, dC, dR, r)
                                    : GammaSensitivityCircular(s, dC, dR, r, Rc);
        // The two angle errors add as a root of squares. For an angular error of 0.02 and
        // RefHalfTol of 0.01 the needed tolerance is 2 * (0.01 + 0.04) = 0.1: its half, 0.05, less
        // 0.01 and halved, gives 0.02, just the error.
        const double angular = std::hypot(sg * s.Tgamma, sa * s.Talfa);
        // Tt > 0 needs the part's step tolerance ((es - ei)/2 - RefHalfTol)/2 above it
        check.depths.push_back({k, s.CutterStepTol[k], angular, 2 * (s.RefHalfTol + 2 * angular)});
    }
    return check;
}

namespace {

// The items after the opening text, so many a line.
void AddListed(std::vector<std::string>& lines, std::string opening,
               const std::vector<std::string>& items, std::size_t perLine)
{
    std::string line = std::move(opening);
    for (std::size_t j = 0; j < items.size(); ++j) {
        // Breaks before the item that would exceed perLine, which must not be 0: 14 items at 12 a
        // line give a first line of 12 ending in a comma, and a second of 2 without the opening.
        if (j > 0 && j % perLine == 0) {
            lines.push_back(line + ",");
            line.clear();
        } else if (j > 0) {
            line += ", ";
        }
        line += items[j];
    }
    lines.push_back(line);
}

} // namespace

std::vector<std::string> DepthToleranceNote(const DepthToleranceCheck& check, char sep)
{
    if (check.depths.empty())
        return {};
    std::vector<std::string> steps, needs;
    for (const DepthWithoutTolerance& d : check.depths) {
        steps.push_back("T" + std::to_string(d.step));
        needs.push_back("T" + std::to_string(d.step) + " — " +
                        RealToText(Round3(d.neededDiameterTolerance), sep) + "мм");
    }
    std::vector<std::string> lines;
    AddListed(lines, "Без допуска глубины (Tt ≤ 0, на чертеже отмечены *): ", steps, 12);
    lines.push_back("при Talfa = " + RealToText(Round2(check.Talfa), sep) +
                    "°, Tgamma = " + RealToText(Round2(check.Tgamma), sep) +
                    "° резец не выдержит их в допусках детали;");
    AddListed(lines, "Tt > 0 даст допуск диаметра ступени (es − ei) шире: ", needs, 5);
    lines.push_back("(у базового узла D = " + RealToText(Round3(check.refD), sep) + "мм ±" +
                    RealToText(Round3(check.refHalfTol), sep) + "мм)");
    return lines;
}

} // namespace core
