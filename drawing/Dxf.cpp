#include "drawing/Dxf.h"

#include <algorithm>
#include <array>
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

// The upper half of Windows-1251, the code page the header declares: the code point each byte
// from 0x80 on stands for (0 where the byte stands for nothing).
constexpr std::array<char32_t, 128> CodePageUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of the code page for a character beyond ASCII, 0 when the code page lacks it.
int CodePageByte(char32_t c)
{
    if (c == 0)
        return 0;
    const auto* found = std::find(CodePageUpperHalf.begin(), CodePageUpperHalf.end(), c);
    return found == CodePageUpperHalf.end()
               ? 0
               : 0x80 + static_cast<int>(found - CodePageUpperHalf.begin());
}

// The R12 control codes for the signs of drawings: degree, plus-minus, diameter.
const char* ControlCode(char32_t c)
{
    switch (c) {
    case U'\u00B0':
        return "%%d";
    case U'\u00B1':
        return "%%p";
    case U'\u2300': // the diameter sign
    case U'\u00D8': // the letter a diameter is often typed with
        return "%%c";
    default:
        return nullptr;
    }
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
            continue;
        }
        // the control codes first: every R12 reader draws them with its own font's symbol,
        // whatever the code page
        if (const char* code = ControlCode(c)) {
            out += code;
            continue;
        }
        if (const int byte = CodePageByte(c); byte != 0) {
            out += static_cast<char>(byte);
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
        out += escape;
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

// The style of every text. Its font file is the one every R12 program has; LibreCAD draws a
// style with its font of the style's name, whatever the font file, and this one (GOST type A, the
// lettering of Russian drawings) has the Cyrillic, the Greek and the signs of drawings - its
// standard font has none of the letters.
constexpr const char* TextStyle = "LC_OPENGOST-AR";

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
    TextEntity(layer, at, height, text, align, rotation, std::nullopt);
}

void DxfDocument::TextEntity(const char* layer, DxfPoint at, double height, std::string_view text,
                             DxfAlign align, double rotation, std::optional<double> widthFactor)
{
    Grow(at);
    Writer w;
    w.Pair(0, "TEXT");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.At(10, at);
    w.Real(40, height);
    w.Pair(1, DxfText(text));
    w.Pair(7, TextStyle);
    if (rotation != 0)
        w.Real(50, rotation);
    if (widthFactor)
        w.Real(41, *widthFactor);
    if (align != DxfAlign::Left) {
        w.Pair(72, align == DxfAlign::Centre ? 1 : 2);
        w.At(11, at); // an aligned text is placed by its second point
    }
    m_entities += w.Take();
}

void DxfDocument::Circle(const char* layer, DxfPoint centre, double radius)
{
    Grow({centre.x - radius, centre.y - radius});
    Grow({centre.x + radius, centre.y + radius});
    Writer w;
    w.Pair(0, "CIRCLE");
    w.Handle(FirstEntityHandle + m_entityCount++);
    w.Pair(8, layer);
    w.At(10, centre);
    w.Real(40, radius);
    m_entities += w.Take();
}

void DxfDocument::NarrowText(const char* layer, DxfPoint at, double height, std::string_view text,
                             double widthFactor, double rotation)
{
    TextEntity(layer, at, height, text, DxfAlign::Left, rotation, widthFactor);
}

namespace {

// The header: the version, the code page of the texts, millimetres, the drawing's extents and
// the first handle free after every entity.
void WriteHeader(Writer& w, DxfPoint low, DxfPoint high, unsigned long handleSeed)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$DWGCODEPAGE");
    w.Pair(3, "ANSI_1251");
    w.Pair(9, "$INSBASE");
    w.At(10, {0, 0});
    w.Pair(9, "$EXTMIN");
    w.At(10, low);
    w.Pair(9, "$EXTMAX");
    w.At(10, high);
    w.Pair(9, "$LUNITS"); // decimal
    w.Pair(70, 2);
    w.Pair(9, "$INSUNITS"); // millimetres, for the readers that know the later variable
    w.Pair(70, 4);
    w.Pair(9, "$HANDLING");
    w.Pair(70, 1);
    w.Pair(9, "$HANDSEED");
    {
        char hex[20];
        const auto end = std::to_chars(hex, hex + sizeof hex, handleSeed, 16);
        w.Pair(5, std::string_view(hex, static_cast<std::size_t>(end.ptr - hex)));
    }
    w.Pair(0, "ENDSEC");
}

// The line types: solid, and the dash-dot of axes.
void WriteLinetypes(Writer& w, unsigned long& handle)
{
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
}

void WriteLayers(Writer& w, unsigned long& handle, const std::vector<DxfLayer>& layers)
{
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Handle(handle++);
    w.Pair(70, static_cast<int>(layers.size()) + 1);
    w.Pair(0, "LAYER");
    w.Handle(handle++);
    w.Pair(2, "0");
    w.Pair(70, 0);
    w.Pair(62, 7);
    w.Pair(6, "CONTINUOUS");
    for (const DxfLayer& layer : layers) {
        w.Pair(0, "LAYER");
        w.Handle(handle++);
        w.Pair(2, layer.name);
        w.Pair(70, 0);
        w.Pair(62, layer.colour);
        w.Pair(6, layer.linetype);
    }
    w.Pair(0, "ENDTAB");
}

void WriteStyles(Writer& w, unsigned long& handle)
{
    w.Pair(0, "TABLE");
    w.Pair(2, "STYLE");
    w.Handle(handle++);
    w.Pair(70, 2);
    // the standard style every R12 file has, and the one the texts are in
    for (const char* style : {"STANDARD", TextStyle}) {
        w.Pair(0, "STYLE");
        w.Handle(handle++);
        w.Pair(2, style);
        w.Pair(70, 0);
        w.Real(40, 0);
        w.Real(41, 1);
        w.Real(50, 0);
        w.Pair(71, 0);
        w.Real(42, 2.5);
        w.Pair(3, "txt");
        w.Pair(4, "");
    }
    w.Pair(0, "ENDTAB");
}

} // namespace

std::string DxfDocument::Bytes() const
{
    Writer w;
    unsigned long handle = 1;
    WriteHeader(w, {m_extents.minX, m_extents.minY}, {m_extents.maxX, m_extents.maxY},
                FirstEntityHandle + m_entityCount);
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    WriteLinetypes(w, handle);
    WriteLayers(w, handle, m_layers);
    WriteStyles(w, handle);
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
