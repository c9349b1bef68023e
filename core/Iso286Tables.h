#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The tables of ISO 286-1/-2 (ГОСТ 25346/25347) for shafts, generated at build time from
// core/iso286/it-grades.csv and core/iso286/shaft-deviations.csv; the CSV files are their only
// source. Values in micrometres. A row holds for "over `over` up to and including `upTo`" mm.
namespace core::iso286 {

// The grades in the order of a row: IT01, IT0, IT1 ... IT18.
constexpr int GradeCount = 20;

struct GradeRow
{
    double over;
    double upTo;
    std::optional<double> grades[GradeCount]; // µm; IT01 and IT0 only up to 500 mm
};

enum class Given
{
    Es,        // a ... h: the upper deviation, the lower one is es - IT
    Ei,        // j, k, m ... zc: the lower deviation, the upper one is ei + IT
    HalfGrade, // js: ±IT/2, nothing tabulated
};

struct DeviationRow
{
    double over;
    double upTo;
    std::string_view letter;
    Given given;
    double value;            // µm, the deviation given
    std::uint32_t gradeMask; // bit p for the grade at place p of a GradeRow
};

extern const std::span<const GradeRow> Grades;         // ascending, from 0-3 to 2500-3150 mm
extern const std::span<const DeviationRow> Deviations; // as the CSV lists them

} // namespace core::iso286
