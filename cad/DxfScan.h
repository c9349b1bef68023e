#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A pass over a DXF file's group pairs before the DXF library reads it: the library trusts
// what it reads, so what would crash it, stall it or mislead it is refused here first, and the
// numbers the library keeps in single precision are kept here in full.
namespace cad {

// Larger files are refused before they are read: a turned part's drawing is far smaller.
constexpr std::size_t MaxDxfBytes = 32u * 1024 * 1024;
// More entities than this are refused, whatever the size of the file.
constexpr std::size_t MaxDxfEntities = 200'000;
// A line of a group pair longer than this is refused (the library reads into a fixed buffer).
constexpr std::size_t MaxDxfLine = 2048;
// Numbers of the entities beyond this (in the drawing's units) are no drawing of a part.
constexpr double MaxDxfCoordinate = 1e9;

// The numbers of the file at double precision, found by the single-precision value the
// library holds: of all the file's numbers that round to one float, the one that does, or
// none when two different ones do.
class ExactNumbers
{
public:
    void Add(double value);
    // The file's number the library read as `value`, or `value` itself when it is not one or
    // is not the only one.
    double Of(float value) const;

private:
    struct Entry
    {
        double value;
        bool alone;
    };
    std::unordered_map<std::uint32_t, Entry> m_byFloat;
};

// The numbers of one entity, and those of each of its vertices apart: a polyline's VERTEX
// entities, or a light polyline's vertices, each begun by its x.
struct EntityNumbers
{
    ExactNumbers own;
    std::vector<ExactNumbers> vertices;
};

struct DxfScan
{
    std::string refusal;  // the error box's text; empty when the file may be read
    ExactNumbers numbers; // of the whole file
    // Of each entity alone, its vertices' and attributes' with it, where two numbers of the
    // file round to one float far more rarely: the ENTITIES section's in order, and each
    // block's by its name.
    std::vector<EntityNumbers> entityNumbers;
    std::unordered_map<std::string, std::vector<EntityNumbers>> blockNumbers;
    std::size_t entities = 0;
    // the linetype each layer of the layer table is drawn in
    std::unordered_map<std::string, std::string> layerLinetypes;
};

DxfScan ScanDxf(std::string_view bytes);

} // namespace cad
