#pragma once

#include "core/AxialTolerances.h"
#include "core/CalculationState.h"
#include "core/DesignBody.h"
#include "core/DrawingTexts.h"

#include <optional>
#include <string>
#include <vector>

// A design as the user typed it: the accepted field texts, not the numbers they convert to, so
// a design kept and read back converts to the same doubles bit for bit. The texts hold the
// system's decimal separator, as typed; files translate it on the way in and out. A field the
// input did not ask for (an inherited es or ei, Rmax of a prismatic cutter) is empty.
namespace core {

struct DesignCutter
{
    core::CutterKind kind = core::CutterKind::Prismatic;
    std::string gamma;
    std::string alfa;
    std::optional<std::string> Rmax; // circular cutter only
    std::string Lmax;
    std::string Dmax;

    friend bool operator==(const DesignCutter&, const DesignCutter&) = default;
};

struct DesignSegment
{
    SegmentKind kind = SegmentKind::None;
    std::optional<std::string> L;
    std::optional<std::string> D1;
    std::optional<std::string> es1;
    std::optional<std::string> ei1;
    std::optional<std::string> D2;
    std::optional<std::string> es2;
    std::optional<std::string> ei2;
    std::optional<std::string> R;
    std::optional<std::string> Dm;
    std::optional<std::string> esm;
    std::optional<std::string> eim;
    // the tolerance classes ("h9") the deviations of D1, D2, Dm were given by, when they were
    std::optional<std::string> fit1;
    std::optional<std::string> fit2;
    std::optional<std::string> fitm;

    friend bool operator==(const DesignSegment&, const DesignSegment&) = default;
};

struct Design
{
    DesignCutter cutter;
    std::vector<DesignSegment> segments;   // left to right, at most MaxSegments
    std::vector<DimensioningSystem> axial; // one per segment, top to bottom
    DesignBody body;                       // the body beyond the profile; empty texts: defaults
    DrawingTexts drawing;                  // the working drawing's own words; empty: defaults

    friend bool operator==(const Design&, const Design&) = default;
};

} // namespace core
