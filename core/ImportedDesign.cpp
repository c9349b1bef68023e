/*
 * Turns a profile read from a drawing into a design whose numbers are texts, as if typed.
 * DesignOfProfile settles the tolerance first, then walks the segments left to right, since each
 * may inherit its left diameter from the one before. Every number is rounded to text and read back
 * before it is compared or summed, so decisions rest on what the design will actually say. The
 * lengths and the largest diameter gathered on the way go to FittingLimits, which searches for an
 * Lmax and Dmax that the input's own pixel tests accept. Refusals travel as non-empty strings up
 * to the caller.
 */
#include "core/ImportedDesign.h"

#include "core/ArithmeticFault.h"
#include "core/CutterParameters.h"
#include "core/NumericEntry.h"
#include "core/SegmentInput.h"
#include "core/ToleranceClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace core {

namespace {

// Narrowing cannot overflow, because TextToReal has already thrown ArithmeticFault for a number
// beyond a double; text that is no number throws ConversionError.
double ValueOf(const std::string& text, char separator)
{
    return static_cast<double>(TextToReal(text, separator));
}

// The deviations of one diameter, as the tolerance gives them.
struct Deviations
{
    std::string es, ei, fit;
    // When this is not empty, the other three are.
    std::string refusal;
};

// `fit` is read only when the tolerance names a class; typed es and ei are passed through
// unchanged, whatever the diameter.
Deviations DeviationsOf(const ImportTolerance& tolerance, const ToleranceClass& fit,
                        double diameter, char separator)
{
    if (tolerance.fit.empty())
        return {tolerance.es, tolerance.ei, {}, {}};
    const ClassDeviations d = DeviationsOfClass(fit, diameter);
    if (!d.refusal.empty())
        return {{}, {}, {}, d.refusal};
    return {d.EsText(separator), d.EiText(separator), ClassText(fit), {}};
}

// Whether the input takes these lengths for this Lmax and Dmax: none goes beyond Lmax, and the
// profile is complete with the last one and not before. Its tests allow a pixel of slack, so
// that many segments' rounded widths can leave the sum of the lengths itself outside. The
// state is the caller's, only its sketch fields are used.
bool LengthsFit(CalculationState& s, const std::vector<double>& lengths, double Lmax, double Dmax)
{
    s.Lmax = Lmax;
    s.Dmax = Dmax;
    s.SketchX = 0;
    s.SegmentCount = 0;
    try {
        // Inside the try, so that limits which give no usable scale count as not fitting instead
        // of ending the search.
        s.SketchScale = SketchScaleFor(Dmax, Lmax);
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            s.SegmentLength[static_cast<int>(k) + 1] = lengths[k];
            // Tested before the width is added, while SketchX still holds only the segments to the
            // left.
            if (ExceedsLmax(s, lengths[k]))
                return false;
            s.SketchX += SegmentWidth(s, lengths[k]);
            ++s.SegmentCount;
            // the checks look at the next, empty slot too
            if (ExceedsLmax(s, 0) || IsProfileComplete(s) != (k + 1 == lengths.size()))
                return false;
        }
    } catch (const ArithmeticFault&) {
        return false;
    }
    return true;
}

} // namespace

std::string ImportedNumber(double mm, char decimalSeparator)
{
    std::string shown = DrawingNumber(mm, 6);
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

PartLimits FittingLimits(const std::vector<double>& lengths, double largest, char separator)
{
    double sum = 0;
    for (double L : lengths)
        sum += L;
    const PartLimits exact{ImportedNumber(sum, separator), ImportedNumber(largest, separator)};
    // One state serves up to 21 * 401 * 2 tries; LengthsFit resets the fields it relies on each
    // time.
    auto state = std::make_unique<CalculationState>();
    // Dmax up to a fifth larger, a hundredth at a time; Lmax a tenth of a pixel at a time
    // within a tenth of the length, the nearest first
    for (int j = 0; j <= 20; ++j) {
        // Dmax is the outer loop, so it grows only after every Lmax has failed with the smaller
        // one. For a largest diameter of 50, j = 3 gives 51.5.
        const std::string Dmax = ImportedNumber(largest * (1 + j / 100.0), separator);
        for (int k = 0; k <= 400; ++k)
            for (const int sign : {1, -1}) {
                // For a sum of 100 the order is 100, 100.025, 99.975, 100.05 and so on, out to 110
                // and 90.
                const std::string Lmax = ImportedNumber(sum * (1 + sign * k / 4000.0), separator);
                // The texts are tested, not the products behind them, so the returned pair reads
                // back as exactly the values that passed.
                if (LengthsFit(*state, lengths, ValueOf(Lmax, separator), ValueOf(Dmax, separator)))
                    return {Lmax, Dmax};
            }
    }
    return exact;
}

std::variant<Design, std::string> DesignOfProfile(const FoundProfile& profile,
                                                  const DesignCutter& cutter,
                                                  const ImportTolerance& tolerance, char separator)
{
    if (!profile.refusal.empty())
        return profile.refusal;
    ToleranceClass fit;
    if (!tolerance.fit.empty()) {
        const ClassReading reading = ReadToleranceClass(tolerance.fit);
        if (!reading.refusal.empty())
            return reading.refusal;
        fit = reading.fit;
    } else {
        // Checked once here, since typed deviations are the same for every diameter. An empty es
        // or ei is no number and ends in the ConversionError branch; one too large for a double
        // ends in the other.
        try {
            if (ValueOf(tolerance.ei, separator) >= ValueOf(tolerance.es, separator))
                return std::string("Внимание вы ошиблись: ei не может быть больше или равно es!");
        } catch (const ConversionError&) {
            return std::string("Внимание ошибка: es и ei допуска должны быть числами!");
        } catch (const ArithmeticFault&) {
            return std::string("Внимание ошибка: es и ei допуска должны быть числами!");
        }
    }

    Design design;
    design.cutter = cutter;
    std::vector<double> lengths;
    double largest = 0;
    for (const FoundSegment& found : profile.segments) {
        DesignSegment s;
        s.kind = found.kind;
        s.L = ImportedNumber(found.L, separator);
        s.D1 = ImportedNumber(found.D1, separator);
        // The rounded length is kept, so that Lmax is fitted to the lengths the design states.
        lengths.push_back(ValueOf(*s.L, separator));
        const bool arc =
            found.kind == SegmentKind::ConcaveArc || found.kind == SegmentKind::ConvexArc;
        // what the input does not ask for stays empty
        const bool inherits = !design.segments.empty() &&
                              ValueOf(design.segments.back().D2 ? *design.segments.back().D2
                                                                : *design.segments.back().D1,
                                      separator) == ValueOf(*s.D1, separator);
        // Needs `diameter` to be set already. Fills in its deviations, counts it towards Dmax and
        // returns an empty string on success; `fitText` stays unset for a typed tolerance.
        const auto tolerate = [&](std::optional<std::string>& diameter,
                                  std::optional<std::string>& es, std::optional<std::string>& ei,
                                  std::optional<std::string>& fitText) -> std::string {
            const double value = ValueOf(*diameter, separator);
            largest = std::max(largest, value);
            Deviations d = DeviationsOf(tolerance, fit, value, separator);
            if (!d.refusal.empty())
                return d.refusal;
            es = d.es;
            ei = d.ei;
            if (!d.fit.empty())
                fitText = d.fit;
            return {};
        };
        std::string refusal;
        // Equal texts on both sides of the joint mean the deviations are already given there:
        // after a cylinder of 30, a cone from 30 to 40 gets them for its D2 only.
        if (inherits)
            largest = std::max(largest, ValueOf(*s.D1, separator));
        else
            refusal = tolerate(s.D1, s.es1, s.ei1, s.fit1);
        // A cylinder keeps D2 unset, which is why the next segment's comparison falls back to its
        // D1.
        if (refusal.empty() && found.kind != SegmentKind::Cylindrical) {
            s.D2 = ImportedNumber(found.D2, separator);
            refusal = tolerate(s.D2, s.es2, s.ei2, s.fit2);
        }
        if (refusal.empty() && arc) {
            s.R = ImportedNumber(found.R, separator);
            const double L = ValueOf(*s.L, separator), R = ValueOf(*s.R, separator);
            const double D1 = ValueOf(*s.D1, separator), D2 = ValueOf(*s.D2, separator);
            // With D1 = 20, D2 = 40 and L = R = 10, half the difference is 10, so the extreme
            // coincides with an end and Dm stays unset. Otherwise Dm is toleranced too, and a
            // crest of 40 between two ends of 30 sets the largest diameter.
            const bool quarter = R == L && std::abs((D1 - D2) / 2) == R;
            if (!quarter) {
                s.Dm = ImportedNumber(found.Dm, separator);
                refusal = tolerate(s.Dm, s.esm, s.eim, s.fitm);
            }
        }
        // The segment is not yet in the list, so the size plus one is its number counted from 1.
        // One refusal drops the whole design.
        if (!refusal.empty())
            return "Участок " + std::to_string(design.segments.size() + 1) + ": " + refusal;
        design.segments.push_back(std::move(s));
        design.axial.push_back(DimensioningSystem::Open);
    }
    // Has to follow the loop, as it needs every length and the final largest diameter; the result
    // replaces the Lmax and Dmax that came with `cutter`.
    const PartLimits limits = FittingLimits(lengths, largest, separator);
    design.cutter.Lmax = limits.Lmax;
    design.cutter.Dmax = limits.Dmax;
    return design;
}

} // namespace core
