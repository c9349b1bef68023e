#pragma once

#include <sstream>
#include <string>

// DXF entities as their group pairs, for drawings the tests and benchmarks write by hand.
namespace dxf_texts {

// A LINE from (x1, y1) to (x2, y2) on the layer, its numbers with every digit.
inline std::string Line(double x1, double y1, double x2, double y2, const char* layer = "0")
{
    std::ostringstream s;
    s.precision(17);
    s << "0\nLINE\n8\n"
      << layer << "\n10\n"
      << x1 << "\n20\n"
      << y1 << "\n30\n0\n11\n"
      << x2 << "\n21\n"
      << y2 << "\n31\n0\n";
    return s.str();
}

} // namespace dxf_texts
