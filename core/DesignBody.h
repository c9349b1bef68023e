#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The cutter's body beyond its profile as the user typed it: texts with the system's decimal
// separator, as the other fields of a design. An absent text takes the default that
// core/CutterBody.h computes from the profile, so a design written before the body had fields
// runs as it did. The fields of the other kind of cutter are ignored by a run and kept by files.
namespace core {

// How a circular cutter is kept from turning on its mandrel.
enum class BodyLock : std::uint8_t
{
    Serrations, // face serrations on a diameter of the face
    PinHole,    // a hole for a pin, its centre on a diameter of the face
};

struct DesignBody
{
    // circular cutter
    std::optional<std::string> bore; // d, mm; its fit is H7
    std::optional<BodyLock> lock;
    std::optional<std::string> lockDiameter; // of the serrations, or of the pin hole's centre
    std::optional<std::string> pinDiameter;  // the pin hole's, mm
    std::optional<std::string> chipGap;      // how far the gap runs inside the deepest point, mm
    std::optional<std::string> chipAngle;    // between the rake face and the gap's far side, °
    std::optional<std::string> width;        // of the body along its axis, mm
    std::optional<std::string> leastWall;    // the least wall the check accepts, mm
    std::optional<std::string> leastChipGap; // the least chip gap the check accepts, mm

    // prismatic cutter
    std::optional<std::string> height;         // along the back face, the way it is reground, mm
    std::optional<std::string> thickness;      // from the profile's base to the dovetail's face, mm
    std::optional<std::string> dovetailAngle;  // between a flank and the shoulder, degrees
    std::optional<std::string> dovetailWidth;  // at the dovetail's face, its widest, mm
    std::optional<std::string> dovetailDepth;  // from the shoulders to its face, mm
    std::optional<std::string> rollerDiameter; // of the two rollers it is measured over, mm

    // both kinds: the extra edges beyond the part's ends, a chamfer or a cut-off allowance
    std::optional<std::string> leftEdgeWidth; // along the axis, mm
    std::optional<std::string> leftEdgeAngle; // to the axis in the profile's section, degrees
    std::optional<std::string> rightEdgeWidth;
    std::optional<std::string> rightEdgeAngle;

    friend bool operator==(const DesignBody&, const DesignBody&) = default;
};

} // namespace core
