#pragma once

#include "drawing/CutterSheet.h"

#include <vector>

// The gauges that check the ground cutter's profile: the template, whose edge is the cutter's
// profile in the section where it is measured (normal to the back face of a prismatic cutter,
// the axial section of a circular one), and the counter-template that checks the template.
namespace drawing {

enum class Gauge
{
    Template,
    CounterTemplate,
};

// A gauge's sheet: its profile with every width and depth to its share of the cutter's
// tolerances, its requirements and its title block.
CutterSheet GaugeSheetOf(const core::CalculationState& state,
                         const std::vector<core::ProfilePoint>& points,
                         const SheetDocument& document, Gauge gauge);

// Every sheet of the design's drawings in the report's order: the cutter's working drawing,
// the template, the counter-template.
std::vector<CutterSheet> DrawingSheetsOf(const core::CalculationState& state,
                                         const std::vector<core::ProfilePoint>& points,
                                         const SheetDocument& document);

} // namespace drawing
