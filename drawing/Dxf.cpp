#include "drawing/Dxf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace drawing {

namespace {

class Writer
{
public:
    void Pair(int code, std::string_view value)
    {
        m_text += std::to_string(code);
        m_text += '\n';
        m_text += value;
        m_text += '\n';
    }
    void Pair(int code, int value) { Pair(code, std::to_string(value)); }
    void Real(int code, double value) { Pair(code, DxfNumber(value)); }
    void At(int code, DxfPoint p)
    {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, 0);
    }
    void Handle(unsigned long handle)
    {
        char hex[20];
        const auto end = std::to_chars(hex, hex + sizeof hex, handle, 16);
        Pair(5, std::string_view(hex, static_cast<std::size_t>(end.ptr - hex)));
    }
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// One UTF-8 sequence from the front of the text; a broken one stands for itself.
char32_t NextCodePoint(std::string_view& text)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > text.size())
        length = 1;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (byte(k) & 0x3F);
    text.remove_prefix(length);
    return c;
}

} // namespace

std::string DxfNumber(double x)
{
    // the shortest text that reads back as x, never with an exponent
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string DxfText(std::string_view utf8)
{
    std::string out;
    while (!utf8.empty()) {
        const char32_t c = NextCodePoint(utf8);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

DxfDocument::DxfDocument(std::vector<DxfLayer> layers) : m_layers(std::move(layers)) {}

void DxfDocument::Grow(DxfPoint p)
{
    if (!m_extents.any) {
        m_extents = {p.x, p.y, p.x, p.y, true};
        return;
    }
    m_extents.minX = std::min(m_extents.minX, p.x);
    m_extents.minY = std::min(m_extents.minY, p.y);
    m_extents.maxX = std::max(m_extents.maxX, p.x);
    m_extents.maxY = std::max(m_extents.maxY, p.y);
}

// Entities are numbered from this handle on, after the tables and their entries.
constexpr unsigned long FirstEntityHandle = 0x100;

void DxfDocument::Polyline(const char* layer, const std::vector<DxfPoint>& points)
{
    Writer w;
    w.Pair(0, "POLYLINE");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.Pair(66, 1);
    w.At(10, {0, 0});
    w.Pair(70, 0);
    for (const DxfPoint& p : points) {
        Grow(p);
        w.Pair(0, "VERTEX");
        w.Handle(FirstEntityHandle + m_entityCount++);
        w.Pair(8, layer);
        w.At(10, p);
        if (p.bulge != 0)
            w.Real(42, p.bulge);
    }
    w.Pair(0, "SEQEND");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    m_entities += w.Take();
}

void DxfDocument::Line(const char* layer, DxfPoint a, DxfPoint b)
{
    Grow(a);
    Grow(b);
    Writer w;
    w.Pair(0, "LINE");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.At(10, a);
    w.At(11, b);
    m_entities += w.Take();
}

void DxfDocument::Triangle(const char* layer, DxfPoint a, DxfPoint b, DxfPoint c)
{
    Grow(a);
    Grow(b);
    Grow(c);
    Writer w;
    w.Pair(0, "SOLID");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.At(10, a);
    w.At(11, b);
    w.At(12, c);
    w.At(13, c); // a triangle repeats its third corner
    m_entities += w.Take();
}

void DxfDocument::Text(const char* layer, DxfPoint at, double height, std::string_view text,
                       DxfAlign align, double rotation)
{
    Grow(at);
    Writer w;
    w.Pair(0, "TEXT");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.At(10, at);
    w.Real(40, height);
    w.Pair(1, DxfText(text));
    if (rotation != 0)
        w.Real(50, rotation);
    if (align != DxfAlign::Left) {
        w.Pair(72, align == DxfAlign::Centre ? 1 : 2);
        w.At(11, at); // an aligned text is placed by its second point
    }
    m_entities += w.Take();
}

std::string DxfDocument::Bytes() const
{
    Writer w;
    unsigned long handle = 1;
    const Extents e = m_extents;
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$DWGCODEPAGE");
    w.Pair(3, "ANSI_1252");
    w.Pair(9, "$INSBASE");
    w.At(10, {0, 0});
    w.Pair(9, "$EXTMIN");
    w.At(10, {e.minX, e.minY});
    w.Pair(9, "$EXTMAX");
    w.At(10, {e.maxX, e.maxY});
    w.Pair(9, "$LUNITS"); // decimal
    w.Pair(70, 2);
    w.Pair(9, "$INSUNITS"); // millimetres, for the readers that know the later variable
    w.Pair(70, 4);
    w.Pair(9, "$HANDLING");
    w.Pair(70, 1);
    w.Pair(9, "$HANDSEED");
    {
        char hex[20];
        const auto end =
            std::to_chars(hex, hex + sizeof hex, FirstEntityHandle + m_entityCount, 16);
        w.Pair(5, std::string_view(hex, static_cast<std::size_t>(end.ptr - hex)));
    }
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "LTYPE");
    w.Handle(handle++);
    w.Pair(70, 2);
    w.Pair(0, "LTYPE");
    w.Handle(handle++);
    w.Pair(2, "CONTINUOUS");
    w.Pair(70, 0);
    w.Pair(3, "Solid line");
    w.Pair(72, 65);
    w.Pair(73, 0);
    w.Real(40, 0);
    // dash, gap, dot, gap: the dash-dot of the sketch's axis
    w.Pair(0, "LTYPE");
    w.Handle(handle++);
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
    w.Handle(handle++);
    w.Pair(70, static_cast<int>(m_layers.size()) + 1);
    w.Pair(0, "LAYER");
    w.Handle(handle++);
    w.Pair(2, "0");
    w.Pair(70, 0);
    w.Pair(62, 7);
    w.Pair(6, "CONTINUOUS");
    for (const DxfLayer& layer : m_layers) {
        w.Pair(0, "LAYER");
        w.Handle(handle++);
        w.Pair(2, layer.name);
        w.Pair(70, 0);
        w.Pair(62, layer.colour);
        w.Pair(6, layer.linetype);
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "TABLE");
    w.Pair(2, "STYLE");
    w.Handle(handle++);
    w.Pair(70, 1);
    w.Pair(0, "STYLE");
    w.Handle(handle++);
    w.Pair(2, "STANDARD");
    w.Pair(70, 0);
    w.Real(40, 0);
    w.Real(41, 1);
    w.Real(50, 0);
    w.Pair(71, 0);
    w.Real(42, 2.5);
    w.Pair(3, "txt");
    w.Pair(4, "");
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    std::string out = w.Take();
    out += m_entities;
    Writer end;
    end.Pair(0, "ENDSEC");
    end.Pair(0, "EOF");
    return out + end.Take();
}

} // namespace drawing
