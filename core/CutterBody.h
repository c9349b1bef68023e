#pragma once

#include "core/DesignBody.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The cutter as a tool, beyond its profile: the body that carries the edge and the two extra
// edges beyond the part's ends, as numbers computed once per run from the design's texts
// (core/DesignBody.h) and the finished profile, and kept in CalculationState::Body.
//
// What a drawing or an export can rely on, once a run has finished (Body.computed is true):
// - every length in mm, every angle in degrees; depths are profile depths P, measured from the
//   base of the profile (P = 0 on the smallest diameter Dmin) into the cutter, as
//   CalculationState::StepP holds them;
// - x along the cutter's width runs as the profile's own x: 0 at the part's left end,
//   profileWidth at its right end; the left extra edge lies on -left.width <= x <= 0, the right
//   one on profileWidth <= x <= profileWidth + right.width, so the overall width is
//   left.width + profileWidth + right.width;
// - an extra edge runs from the profile's end point (its depth startDepth) outwards at `angle`
//   to the axis, deeper into the cutter, to endDepth = startDepth + width * tan(angle);
// - a circular cutter: circle holds its sizes (prism is all zero); its axis is the centre of
//   the outer circle of radius Rmax = outerDiameter / 2, a profile depth P lies at the cutter
//   radius Rmax - P, the rake face is the plane at rakeOffset from the axis, the chip gap the
//   wedge between it and a plane at chipAngle to it, down to the radius chipBottomRadius;
// - a prismatic cutter: prism holds its sizes (circle is all zero); the profile's base is its
//   front, the dovetail stands out of its back across its whole height, and thickness runs
//   from the base to the dovetail's face.
// The names and meanings of these fields stay as they are.
namespace core {

struct CalculationState;

struct ExtraEdge
{
    double width = 0;      // along the axis
    double angle = 0;      // to the axis
    double startDepth = 0; // the profile's depth at the part's end it starts from
    double endDepth = 0;   // at its outer end

    friend bool operator==(const ExtraEdge&, const ExtraEdge&) = default;
};

struct CircularBody
{
    double outerDiameter = 0; // 2 Rmax
    double bore = 0;          // d, nominal
    double boreUpper = 0;     // ES of H7: +IT7 of the bore (mm)
    double boreLower = 0;     // EI of H7: 0
    BodyLock lock = BodyLock::Serrations;
    double lockDiameter = 0; // the serrations' diameter, or the circle of the pin hole's centre
    double pinDiameter = 0;  // 0 with serrations
    double rakeOffset = 0;   // the rake face from the axis: H = Rmax sin(alfa + gamma)
    double chipGap = 0;      // the gap's bottom inside the deepest point of the edge, radially
    double chipAngle = 0;
    double chipBottomRadius = 0; // Rmax - deepestDepth - chipGap
    double width = 0;            // the body along its axis, at least the overall width
    double wall = 0;             // from the bore to the deepest point: Rmax - deepestDepth - d/2
    double leastWall = 0;        // what the checks accept
    double leastChipGap = 0;

    friend bool operator==(const CircularBody&, const CircularBody&) = default;
};

struct PrismaticBody
{
    double height = 0;
    double thickness = 0;
    double dovetailAngle = 0; // between a flank and the shoulder beside it, inside the corner
    double dovetailWidth = 0; // at its face, the widest
    double dovetailDepth = 0;
    double dovetailRootWidth = 0; // at the shoulders, where the rollers lie
    double rollerDiameter = 0;
    double measuringSize = 0; // over the two rollers (DovetailMeasuringSize)
    double wall = 0;          // behind the deepest point: thickness - dovetailDepth - deepestDepth

    friend bool operator==(const PrismaticBody&, const PrismaticBody&) = default;
};

struct CutterBody
{
    bool computed = false; // a run has designed it
    bool circular = false;
    double profileWidth = 0; // the part's length, the sum of the segment lengths
    double overallWidth = 0; // left.width + profileWidth + right.width
    double profileDepth = 0; // the deepest point of the part's profile
    double deepestDepth = 0; // of the whole edge, the extra edges included
    ExtraEdge left;
    ExtraEdge right;
    CircularBody circle;
    PrismaticBody prism;

    friend bool operator==(const CutterBody&, const CutterBody&) = default;
};

// A body text refused: the field as files name it ("bore", "leftEdgeWidth"...) and the text of
// the error box.
struct BodyRefusal
{
    std::string field;
    std::string text;

    friend bool operator==(const BodyRefusal&, const BodyRefusal&) = default;
};

// One field of the body: its name in files and refusals, its label in the editor, which kind
// of cutter has it, and its text in DesignBody. The lock is no text and not among them.
enum class BodyFieldKind : std::uint8_t
{
    Circular,
    Prismatic,
    Both,
};
struct BodyField
{
    const char* name;
    const char* label; // "Диаметр отверстия d, мм:"
    BodyFieldKind of;
    std::optional<std::string> DesignBody::*text;

    bool Of(bool circular) const;
};
std::span<const BodyField> BodyFields();
constexpr const char* BodyLockField = "lock";
// "serrations", "pin": the lock's names in files and the batch
const char* BodyLockName(BodyLock lock);
std::optional<BodyLock> BodyLockNamed(std::string_view name);

// The size over two rollers of a dovetail standing out of a body: A its width at the face, t
// its depth, a the angle between a flank and the shoulder (degrees), dr the rollers' diameter.
// The rollers lie in the corners of the flanks and the shoulders.
double DovetailRootWidth(double A, double t, double a);
double DovetailMeasuringSize(double A, double t, double a, double dr);

// The body of the finished profile in `state` (nodes, steps and depths computed) from the texts,
// each absent one taking its default; the texts hold decimalSeparator.
struct CutterBodyOutcome
{
    CutterBody body;                    // as far as it was computed when refused
    std::optional<BodyRefusal> refusal; // the first text refused
};
CutterBodyOutcome CutterBodyOf(const CalculationState& state, const DesignBody& texts,
                               char decimalSeparator = '.');

// The body designed: stored in state.Body when accepted; refused, the state is unchanged.
std::optional<BodyRefusal> DesignCutterBody(CalculationState& state, const DesignBody& texts,
                                            char decimalSeparator = '.');

// The body's field named so (a BodyField's name) set to the text; false for no such field.
bool SetBodyField(DesignBody& body, std::string_view field, std::string text);

// The name of an edit of a body field (a BodyField's name or BodyLockField) as undo and redo
// show it: "Изменить bore", as "Изменить gamma" of the cutter's.
std::string NameOfBodyEdit(std::string_view field);

// The default of every field of the kind the state's cutter is, as texts: what an absent text
// takes, shown by the editor in the fields left empty. None when they cannot be made.
DesignBody DefaultBodyTexts(const CalculationState& state, char decimalSeparator = '.');

} // namespace core
