#pragma once

#include "drawing/CutterSheet.h"

#include <optional>
#include <utility>
#include <vector>

// The profile's section as the working drawing and the templates' drawings show it: the profile
// with the base of the depths at y = 0 and the first node at x = 0, every width in a chain above
// it and every depth at its feature, with their tolerances as the drawing's item takes them.
// The cutter's own section also carries its extra edges beyond the part's ends, each with its
// width in the chain and its angle to the axis, and the overall width below the section.
namespace drawing {

constexpr double DimText = 3.5; // the dimensions' texts
constexpr double ViewGap = 6;   // between views, and between a view and the frame

struct Extents
{
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    void Add(SheetPoint p);
    void Add(const SheetBox& b);
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};
Extents ExtentsOf(const CutterSheet& view);

// The view moved by (dx, dy) onto the sheet.
void Place(CutterSheet& sheet, const CutterSheet& view, double dx, double dy);

// Whose profile it is: the cutter's, or a template's (its body above the profile, the part's
// side) or a counter-template's (below, as the cutter's).
enum class ProfileItem
{
    Cutter,
    Template,
    CounterTemplate,
};

// The share of the cutter's tolerances an item of the set is made to: each gauge takes half the
// band of what it checks, about that band's middle (docs/guide.md states the rule).
double ToleranceShare(ProfileItem item);

class ProfileView
{
public:
    ProfileView(const core::CalculationState& s, const std::vector<core::ProfilePoint>& points,
                ProfileItem item = ProfileItem::Cutter);

    bool AnyMarked() const;
    bool AnyToleranced() const;
    double DeepestDepth() const { return m_depth; }

    // The view at the scale; none when its texts cannot be set apart at it.
    std::optional<CutterSheet> At(double scale) const;

private:
    struct Depth
    {
        double depth, tolerance;
        bool reference; // on the reference diameter: the height the tolerances are from
        bool marked;    // no tolerance to give: Tt at or below zero
    };

    SheetText WidthText(int i, SheetPoint at) const;
    SheetText DepthText(const Depth& d) const;
    double ShallowestAt(double cutterX) const;
    bool Widths(CutterSheet& view) const;
    bool Depths(CutterSheet& view) const;
    bool HasExtraEdges() const { return m_left.width > 0 || m_right.width > 0; }
    void ExtraEdges(CutterSheet& view) const;
    void ExtraEdgeWidths(CutterSheet& view, double y) const;
    void OverallWidth(CutterSheet& view, double foot) const;

    const core::CalculationState& m_s;
    const std::vector<core::ProfilePoint>& m_points;
    ProfileItem m_item;
    double m_width = 0, m_depth = 0;
    std::vector<Depth> m_depths;
    // the cutter's extra edges beyond the part's ends; none on the gauges, which check the
    // part's profile alone
    core::ExtraEdge m_left, m_right;
};

} // namespace drawing
