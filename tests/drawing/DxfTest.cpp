#include "drawing/Dxf.h"
#include "drawing/ProfileDxf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace drawing;

namespace {

// The value of a group in the file: the line after its code line, from the position given.
std::string GroupAfter(const std::string& bytes, const std::string& name, const std::string& code)
{
    const auto at = bytes.find("\n" + name + "\n");
    if (at == std::string::npos)
        return "";
    const auto start = bytes.find("\n" + code + "\n", at + 1);
    if (start == std::string::npos)
        return "";
    const auto from = start + code.size() + 2;
    return bytes.substr(from, bytes.find('\n', from) - from);
}

} // namespace

// The bytes a CAD program decodes with the file's code page, Windows-1251: the Cyrillic as its
// bytes (a reader that honours the code page shows it, where it would show \U+ escapes or UTF-8
// as other letters), the signs of drawings as the control codes, the rest escaped.
TEST(DxfText, WritesTheCodePageAndTheControlCodes)
{
    struct Case
    {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Rmax = 40", "Rmax = 40"},
        {"Чертеж резца", "\xD7\xE5\xF0\xF2\xE5\xE6 \xF0\xE5\xE7\xF6\xE0"},
        {"Ёё №", "\xA8\xB8 \xB9"},
        {"h — высота", "h \x97 \xE2\xFB\xF1\xEE\xF2\xE0"},
        {"15°", "15%%d"},
        {"6.946±0.293", "6.946%%p0.293"},
        {"⌀20 Ø20", "%%c20 %%c20"},
        {"γ = 15° α", "\\U+03B3 = 15%%d \\U+03B1"},
        {"≤ €", "\\U+2264 \x88"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfText(c.utf8), c.bytes) << c.utf8;
}

TEST(DxfDocument, DeclaresTheCodePageAndDrawsTextsInTheCyrillicStyle)
{
    DxfDocument dxf({{"TEXT", "CONTINUOUS", 7}});
    dxf.Text("TEXT", {0, 0}, 3.5, "Чертеж резца");
    const std::string bytes = dxf.Bytes();
    EXPECT_EQ(GroupAfter(bytes, "$DWGCODEPAGE", "3"), "ANSI_1251");
    // the text's style, after its layer; it is in the style table beside STANDARD
    const std::string style = GroupAfter(bytes, "TEXT\n5", "7");
    EXPECT_EQ(style, "LC_OPENGOST-AR");
    EXPECT_NE(bytes.find("\nSTYLE\n5\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n2\n" + style + "\n70\n0\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n2\nSTANDARD\n70\n0\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n1\n\xD7\xE5\xF0\xF2\xE5\xE6 \xF0\xE5\xE7\xF6\xE0\n"),
              std::string::npos);
}

namespace {

// The vertices of a file's polylines, as (x, y).
std::vector<std::pair<double, double>> VerticesOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::pair<double, double>> vertices;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k] != "0" || lines[k + 1] != "VERTEX")
            continue;
        double x = 0, y = 0;
        for (std::size_t j = k + 2; j + 1 < lines.size() && lines[j] != "0"; j += 2) {
            if (lines[j] == "10")
                x = std::stod(lines[j + 1]);
            if (lines[j] == "20")
                y = std::stod(lines[j + 1]);
        }
        vertices.push_back({x, y});
    }
    return vertices;
}

// An arc whose computed end lies a few bits off the diameter the next cylinder starts on: one
// vertex there, no edge of zero length between the two.
TEST(PartDxf, WritesNoZeroLengthEdge)
{
    std::vector<core::ProfilePoint> points(4);
    points[0] = {1, 0, 0, 10, 0, 0, true, true, 0.2};
    points[1] = {1, 6, 6, 12.000000000000002, 0, 0, true, true, 0};
    points[2] = {2, 6, 6, 12, 0, 0, true, true, 0};
    points[3] = {2, 14, 14, 12, 0, 0, true, true, 0};
    const std::vector<std::pair<double, double>> v = VerticesOf(PartDxf(points));
    ASSERT_EQ(v.size(), 3u);
    for (std::size_t k = 1; k < v.size(); ++k)
        EXPECT_GT(std::hypot(v[k].first - v[k - 1].first, v[k].second - v[k - 1].second), 1e-6)
            << k;
}

} // namespace
