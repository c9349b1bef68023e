// Arbitrary bytes as a class cell and its diameter: the text up to the first newline is the
// diameter's field, the rest the typed class. Checks: nothing crashes; a class read shows as a
// text that reads back as the same class; the deviations given are finite, es above ei, and
// their texts convert back to them exactly; a refusal leaves the segment as it was.
#include "core/NumericEntry.h"
#include "core/ToleranceClasses.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string diameter = newline == std::string::npos ? "30" : input.substr(0, newline);
    const std::string typed = newline == std::string::npos ? input : input.substr(newline + 1);

    const core::ClassReading reading = core::ReadToleranceClass(typed);
    const bool blank = typed.find_first_not_of(' ') == std::string::npos;
    if ((reading.fit.IsSet() && !reading.refusal.empty()) ||
        (!reading.fit.IsSet() && reading.refusal.empty() && !blank))
        Fail("a text must be read or refused, and only a blank one is neither", typed);
    if (reading.fit.IsSet()) {
        const std::string shown = core::ClassText(reading.fit);
        const core::ClassReading again = core::ReadToleranceClass(shown);
        if (!(again.fit == reading.fit))
            Fail("a class shown does not read back as itself", shown);
    }

    core::DesignSegment segment;
    segment.kind = core::SegmentKind::Cylindrical;
    segment.D1 = diameter;
    segment.es1 = "1";
    segment.ei1 = "-1";
    const core::DesignSegment before = segment;
    const core::ClassedDiameter& d1 = core::ClassedDiameters()[0];
    if (const auto refusal = core::SetDiameterClass(segment, d1, typed)) {
        if (!(segment == before))
            Fail("a refused class changed the segment", typed);
        if (refusal->empty())
            Fail("a refusal without a text", typed);
        return 0;
    }
    if (!reading.fit.IsSet())
        return 0; // an empty cell: the class cleared
    const double D = static_cast<double>(core::TextToReal(diameter));
    const core::ClassDeviations given = core::DeviationsOfClass(reading.fit, D);
    if (!given.refusal.empty() || !std::isfinite(given.es) || !std::isfinite(given.ei) ||
        !(given.es > given.ei))
        Fail("deviations out of order", typed + " at " + diameter);
    if (static_cast<double>(core::TextToReal(*segment.es1)) != given.es ||
        static_cast<double>(core::TextToReal(*segment.ei1)) != given.ei)
        Fail("the texts filled in are not the class's deviations", typed + " at " + diameter);
    return 0;
}
