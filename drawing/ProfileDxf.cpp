#include "drawing/ProfileDxf.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

namespace drawing {

namespace {

struct Point2
{
    double x, y;
    friend bool operator==(const Point2&, const Point2&) = default;
};

struct Layer
{
    const char* name;
    const char* linetype;
    int colour;
};

class DxfWriter
{
public:
    void Pair(int code, const std::string& value)
    {
        m_text += std::to_string(code);
        m_text += '\n';
        m_text += value;
        m_text += '\n';
    }
    void Pair(int code, int value) { Pair(code, std::to_string(value)); }
    void Real(int code, double value) { Pair(code, DxfNumber(value)); }
    void At(int code, Point2 p)
    {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, 0);
    }
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

void Header(DxfWriter& w, Point2 min, Point2 max)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$INSBASE");
    w.At(10, {0, 0});
    w.Pair(9, "$EXTMIN");
    w.At(10, min);
    w.Pair(9, "$EXTMAX");
    w.At(10, max);
    w.Pair(9, "$LUNITS"); // decimal
    w.Pair(70, 2);
    w.Pair(9, "$INSUNITS"); // millimetres, for the readers that know the later variable
    w.Pair(70, 4);
    w.Pair(0, "ENDSEC");
}

void Tables(DxfWriter& w, const std::vector<Layer>& layers)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "LTYPE");
    w.Pair(70, 2);
    w.Pair(0, "LTYPE");
    w.Pair(2, "CONTINUOUS");
    w.Pair(70, 0);
    w.Pair(3, "Solid line");
    w.Pair(72, 65);
    w.Pair(73, 0);
    w.Real(40, 0);
    // dash, gap, dot, gap: the dash-dot of the sketch's axis
    w.Pair(0, "LTYPE");
    w.Pair(2, "CENTER");
    w.Pair(70, 0);
    w.Pair(3, "Center ____ _ ____ _");
    w.Pair(72, 65);
    w.Pair(73, 4);
    w.Real(40, 20);
    for (double element : {12.0, -3.0, 2.0, -3.0})
        w.Real(49, element);
    w.Pair(0, "ENDTAB");
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Pair(70, static_cast<int>(layers.size()) + 1);
    w.Pair(0, "LAYER");
    w.Pair(2, "0");
    w.Pair(70, 0);
    w.Pair(62, 7);
    w.Pair(6, "CONTINUOUS");
    for (const Layer& layer : layers) {
        w.Pair(0, "LAYER");
        w.Pair(2, layer.name);
        w.Pair(70, 0);
        w.Pair(62, layer.colour);
        w.Pair(6, layer.linetype);
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
}

void Polyline(DxfWriter& w, const char* layer, const std::vector<Point2>& points)
{
    w.Pair(0, "POLYLINE");
    w.Pair(8, layer);
    w.Pair(66, 1);
    w.At(10, {0, 0});
    w.Pair(70, 0);
    for (const Point2& p : points) {
        w.Pair(0, "VERTEX");
        w.Pair(8, layer);
        w.At(10, p);
    }
    w.Pair(0, "SEQEND");
    w.Pair(8, layer);
}

void Line(DxfWriter& w, const char* layer, Point2 a, Point2 b)
{
    w.Pair(0, "LINE");
    w.Pair(8, layer);
    w.At(10, a);
    w.At(11, b);
}

// A drawing of one profile and one straight line along y = 0 under it, the line a little
// longer than the profile at both ends.
std::string Drawing(const std::vector<Layer>& layers, const std::vector<Point2>& profile,
                    const char* lineLayer)
{
    Point2 min{0, 0}, max{0, 0};
    for (const Point2& p : profile) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const double overhang = 5;
    min.x -= overhang;
    max.x += overhang;

    DxfWriter w;
    Header(w, min, max);
    Tables(w, layers);
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Polyline(w, layers.front().name, profile);
    Line(w, lineLayer, {min.x, 0}, {max.x, 0});
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    return w.Take();
}

// Consecutive equal points (a segment's end and the next one's start on one diameter) once.
std::vector<Point2> Outline(const std::vector<core::ProfilePoint>& points,
                            const std::function<double(const core::ProfilePoint&)>& y)
{
    std::vector<Point2> outline;
    for (const core::ProfilePoint& p : points) {
        const Point2 q{p.x, y(p)};
        if (outline.empty() || !(outline.back() == q))
            outline.push_back(q);
    }
    return outline;
}

} // namespace

std::string DxfNumber(double x)
{
    // the shortest text that reads back as x, never with an exponent
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string PartDxf(const std::vector<core::ProfilePoint>& points)
{
    return Drawing({{"PART", "CONTINUOUS", 7}, {"AXIS", "CENTER", 1}},
                   Outline(points, [](const core::ProfilePoint& p) { return p.partRadius; }),
                   "AXIS");
}

std::string CutterDxf(const std::vector<core::ProfilePoint>& points, core::CutterKind kind)
{
    if (kind == core::CutterKind::Circular)
        return Drawing({{"CUTTER", "CONTINUOUS", 7}, {"AXIS", "CENTER", 1}},
                       Outline(points, [](const core::ProfilePoint& p) { return p.cutterRadius; }),
                       "AXIS");
    return Drawing({{"CUTTER", "CONTINUOUS", 7}, {"BASE", "CONTINUOUS", 3}},
                   Outline(points, [](const core::ProfilePoint& p) { return p.depth; }), "BASE");
}

} // namespace drawing
