#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A DXF R12 ASCII document in millimetres, as CAD programs read it: layers of their own, and
// every table, entry and entity with a handle. Texts are UTF-8; the file holds them in the code
// page it declares, Windows-1251 (R12 files are code-page files), with the R12 control codes
// for the signs of drawings and \U+XXXX escapes for what the code page lacks.
namespace drawing {

struct DxfPoint
{
    double x = 0, y = 0;
    double bulge = 0; // of a polyline's edge to its next vertex: tan of a quarter of its angle
    friend bool operator==(const DxfPoint&, const DxfPoint&) = default;
};

struct DxfLayer
{
    const char* name;
    const char* linetype; // "CONTINUOUS" or "CENTER" (dash-dot)
    int colour;           // ACI
};

// Where a text stands on its insertion point.
enum class DxfAlign
{
    Left,   // the insertion point at the left end of the base line
    Centre, // at the middle of the base line
    Right,
};

class DxfDocument
{
public:
    explicit DxfDocument(std::vector<DxfLayer> layers);

    void Polyline(const char* layer, const std::vector<DxfPoint>& points);
    void Line(const char* layer, DxfPoint a, DxfPoint b);
    // A filled triangle, for the arrowheads of dimensions.
    void Triangle(const char* layer, DxfPoint a, DxfPoint b, DxfPoint c);
    // A text of the height given (mm), turned by the angle (degrees, counter-clockwise).
    void Text(const char* layer, DxfPoint at, double height, std::string_view text,
              DxfAlign align = DxfAlign::Left, double rotation = 0);

    void Circle(const char* layer, DxfPoint centre, double radius);
    // A left-aligned text squeezed along its base line by the factor (below 1: narrower).
    void NarrowText(const char* layer, DxfPoint at, double height, std::string_view text,
                    double widthFactor, double rotation = 0);

    // The whole file; the extents are those of everything drawn.
    std::string Bytes() const;

private:
    struct Extents
    {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
    };
    void Grow(DxfPoint p);
    // a TEXT entity; its width factor written only when one is given
    void TextEntity(const char* layer, DxfPoint at, double height, std::string_view text,
                    DxfAlign align, double rotation, std::optional<double> widthFactor);

    std::vector<DxfLayer> m_layers;
    std::string m_entities;
    unsigned long m_entityCount = 0;
    Extents m_extents;
};

// A number as the DXF files and the coordinate table write it: the shortest fixed-point text
// that reads back as the same double, with the point whatever the locale.
std::string DxfNumber(double x);

// The text as an R12 file holds it: ASCII kept, degree, plus-minus and diameter as %%d, %%p,
// %%c, the rest of Windows-1251 as its bytes, everything else \U+XXXX.
std::string DxfText(std::string_view utf8);

} // namespace drawing
