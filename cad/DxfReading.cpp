/*
 * Turns the bytes of a DXF file into the edges and curves of a core::PartDrawing, or into a
 * refusal with its reason. ReadDxf scans the bytes for exact numbers and layer linetypes, has the
 * dime library parse the same bytes, takes the units from the header and walks the top-level
 * entities. Visit hands the Reader the scanned numbers of an entity before Reader::Entity converts
 * it, so scan and walk must count entities in the same order. Inserted blocks are expanded by
 * recursion, with a Placement carrying the position down. A false result travels back up the calls
 * and ends the walk.
 */
#include "cad/DxfReading.h"

#include "cad/ByteStream.h"
#include "cad/DxfScan.h"

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/State.h>
#include <dime/entities/Arc.h>
#include <dime/entities/Block.h>
#include <dime/entities/Circle.h>
#include <dime/entities/Ellipse.h>
#include <dime/entities/Insert.h>
#include <dime/entities/LWPolyline.h>
#include <dime/entities/Line.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Spline.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/HeaderSection.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace cad {

namespace {

constexpr double Pi = std::numbers::pi;

// An affine placement on the sheet: x' = a x + b y + e, y' = c x + d y + f.
struct Placement
{
    // The defaults are the identity, which is what the empty braces in Visit pass for a top-level
    // entity.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    core::DrawnEdge Place(core::DrawnEdge edge) const
    {
        const double x1 = a * edge.x1 + b * edge.y1 + e, y1 = c * edge.x1 + d * edge.y1 + f;
        const double x2 = a * edge.x2 + b * edge.y2 + e, y2 = c * edge.x2 + d * edge.y2 + f;
        edge.x1 = x1;
        edge.y1 = y1;
        edge.x2 = x2;
        edge.y2 = y2;
        // A negative determinant means the placement mirrors, and a mirrored arc runs the other
        // way round: with a = -1, d = 1 a bulge of 0.5 becomes -0.5. Without this the arc would
        // bend to the wrong side of its chord.
        if (a * d - b * c < 0)
            edge.bulge = -edge.bulge;
        return edge;
    }
    std::pair<double, double> Place(double x, double y) const
    {
        return {a * x + b * y + e, c * x + d * y + f};
    }
    // Circles stay circles only where both axes are scaled alike.
    bool KeepsCircles() const
    {
        // The images of the two axes, (a, c) and (b, d), must be equally long and perpendicular,
        // within a relative 1e-9. Turning, mirroring and even scaling pass; scales of 2 and 1 give
        // lengths differing by 1 and fail.
        return std::abs(std::hypot(a, c) - std::hypot(b, d)) <= 1e-9 * std::hypot(a, c) &&
               std::abs(a * b + c * d) <= 1e-9 * (a * a + c * c);
    }
    // This placement is applied first and the outer one to its result, so the order matters: a
    // shift e = 5 inside an outer a = 2, e = 1 gives 2 * 5 + 1 = 11.
    Placement Then(const Placement& outer) const
    {
        return {outer.a * a + outer.b * c,           outer.a * b + outer.b * d,
                outer.c * a + outer.d * c,           outer.c * b + outer.d * d,
                outer.a * e + outer.b * f + outer.e, outer.c * e + outer.d * f + outer.f};
    }
};

std::string Upper(std::string_view s)
{
    std::string out(s);
    // Works byte by byte, so letters encoded in several bytes are not capitalised. The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    for (char& ch : out)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// Converts entities into the drawing it refers to; scan and drawing must outlive it. Returning
// true means "go on", also for an entity that was skipped, and false means that m_refusal holds
// the reason.
class Reader
{
public:
    Reader(const DxfScan& scan, core::PartDrawing& drawing) : m_scan(scan), m_drawing(drawing) {}

    // The file's own number for a value the library holds as a float: the vertex's first, the
    // entity's next, then the whole file's. A library built with double reals holds it already.
    double Exact(dxfdouble value) const
    {
        if constexpr (std::is_same_v<dxfdouble, double>) {
            return value;
        } else {
            // The narrowest scope goes first because different numbers of a file can round to the
            // same float. An answer equal to the widened float counts as nothing found, and the
            // next scope is asked: 0.1 held as a float widens to about 0.1000000015, so an answer
            // of 0.1 differs and is taken.
            for (const ExactNumbers* scope : {m_vertex, m_scope ? &m_scope->own : nullptr}) {
                if (!scope)
                    continue;
                const double own = scope->Of(value);
                if (own != static_cast<double>(value))
                    return own;
            }
            return m_scan.numbers.Of(value);
        }
    }
    void Scope(const EntityNumbers* scope) { m_scope = scope; }
    // Vertex i of the entity in scope, while its numbers are read.
    void AtVertex(std::size_t i)
    {
        m_vertex = m_scope && i < m_scope->vertices.size() ? &m_scope->vertices[i] : nullptr;
    }

    // Every entity of the list placed so, the blocks it inserts too; false with the refusal.
    bool Entity(dimeEntity* entity, const Placement& placement, int depth)
    {
        // Visits are counted as well as edges, so nested blocks that add no edges are bounded too.
        // The check comes before the entity is converted, so one long polyline may pass the limit
        // and the next entity is then refused.
        if (++m_visited > MaxPlacedEdges || m_drawing.edges.size() > MaxPlacedEdges)
            return Refuse("блоки чертежа вставляют больше " + std::to_string(MaxPlacedEdges) +
                          " элементов: это не чертеж детали");
        const std::string name = entity->getEntityName();
        const bool centre = CentreLine(entity);
        Placement local = placement;
        if (auto* extruded = dynamic_cast<dimeExtrusionEntity*>(entity)) {
            const dimeVec3f z = extruded->getExtrusionDir();
            if (std::abs(z.x) > 1e-9 || std::abs(z.y) > 1e-9)
                return true; // not in the plane of the drawing
            // With the extrusion pointing down, the entity's own x axis runs opposite to the
            // sheet's: (3, 4) lies at (-3, 4). The mirror is applied before the outer placement,
            // and its negative determinant makes Place turn the bulges.
            if (z.z < 0)
                local = Placement{-1, 0, 0, 1, 0, 0}.Then(placement);
        }
        if (name == "LINE") {
            auto* line = static_cast<dimeLine*>(entity);
            const dimeVec3f p = line->getCoords(0), q = line->getCoords(1);
            // a line's ends are in world coordinates, whatever its extrusion
            return Add(placement,
                       {Exact(p.x), Exact(p.y), Exact(q.x), Exact(q.y), 0, name, centre});
        }
        if (name == "ARC") {
            auto* arc = static_cast<dimeArc*>(entity);
            dimeVec3f c;
            arc->getCenter(c);
            const double cx = Exact(c.x), cy = Exact(c.y), r = Exact(arc->getRadius());
            const double from = Exact(arc->getStartAngle()), to = Exact(arc->getEndAngle());
            // fmod keeps the sign of the difference: from 350 to 10 it gives -340, and adding 360
            // makes the sweep 20. Equal angles give 0 and so become a full turn.
            double sweep = std::fmod(to - from, 360.0);
            if (sweep <= 0)
                sweep += 360;
            if (r <= 0)
                return true;
            // A full turn has no chord, and its bulge, the tangent of 90 degrees, would be
            // unbounded. It is therefore kept as a curve, by the same four points as a CIRCLE.
            if (sweep >= 360 - 1e-9)
                return Curve(local, "CIRCLE",
                             {{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}});
            const double a0 = from * Pi / 180, a1 = to * Pi / 180;
            if (!local.KeepsCircles())
                return Refuse(DistortedArc(name));
            // The bulge is the tangent of a quarter of the sweep: 90 degrees give about 0.414 and
            // 180 give 1. It is positive here because DXF arcs run counterclockwise from start to
            // end angle.
            return Add(local,
                       {cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                        cy + r * std::sin(a1), std::tan(sweep * Pi / 180 / 4), name, centre});
        }
        if (name == "CIRCLE") {
            auto* circle = static_cast<dimeCircle*>(entity);
            const dimeVec3f c = circle->getCenter();
            const double cx = Exact(c.x), cy = Exact(c.y), r = Exact(circle->getRadius());
            return Curve(local, name, {{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}});
        }
        if (name == "LWPOLYLINE") {
            auto* polyline = static_cast<dimeLWPolyline*>(entity);
            const int n = polyline->getNumVertices();
            const dxfdouble* xs = polyline->getXCoords();
            const dxfdouble* ys = polyline->getYCoords();
            const dxfdouble* bulges = polyline->getBulges();
            if (n < 2 || !xs || !ys)
                return true;
            std::vector<Vertex> vertices;
            for (int i = 0; i < n; ++i) {
                AtVertex(static_cast<std::size_t>(i));
                vertices.push_back({Exact(xs[i]), Exact(ys[i]), bulges ? Exact(bulges[i]) : 0});
            }
            // Left set, the last vertex's numbers would be searched first for the entities that
            // follow.
            m_vertex = nullptr;
            return Polyline(local, vertices, polyline->getFlags() & 1, name, centre);
        }
        if (name == "POLYLINE") {
            auto* polyline = static_cast<dimePolyline*>(entity);
            const int flags = polyline->getFlags();
            // Three-dimensional polylines and meshes are passed over without refusing the drawing.
            if (flags & (dimePolyline::IS_POLYLINE_3D | dimePolyline::IS_POLYMESH_3D |
                         dimePolyline::IS_POLYFACE_MESH))
                return true;
            std::vector<Vertex> vertices;
            for (int i = 0; i < polyline->getNumCoordVertices(); ++i) {
                dimeVertex* vertex = polyline->getCoordVertex(i);
                if (!vertex)
                    continue;
                AtVertex(static_cast<std::size_t>(i));
                const dimeVec3f p = vertex->getCoords();
                dimeParam bulge;
                // Group 42 is the bulge; a vertex without it starts a straight edge.
                const double b = vertex->getRecord(42, bulge) ? Exact(bulge.double_data) : 0;
                vertices.push_back({Exact(p.x), Exact(p.y), b});
            }
            m_vertex = nullptr;
            // The vertices of a fitted polyline stand for a smooth curve, so they are recorded as
            // points of a SPLINE instead of being joined by edges.
            if (flags & (dimePolyline::CURVE_FIT | dimePolyline::SPLINE_FIT)) {
                std::vector<std::pair<double, double>> points;
                for (const Vertex& v : vertices)
                    points.push_back({v.x, v.y});
                return Curve(local, "SPLINE", points);
            }
            return Polyline(local, vertices, flags & dimePolyline::CLOSED, name, centre);
        }
        if (name == "SPLINE") {
            auto* spline = static_cast<dimeSpline*>(entity);
            std::vector<std::pair<double, double>> points;
            for (int i = 0; i < spline->getNumControlPoints(); ++i)
                points.push_back(
                    {Exact(spline->getControlPoint(i).x), Exact(spline->getControlPoint(i).y)});
            for (int i = 0; i < spline->getNumFitPoints(); ++i)
                points.push_back(
                    {Exact(spline->getFitPoint(i).x), Exact(spline->getFitPoint(i).y)});
            // Control points, which need not lie on the curve, and fit points go into one list.
            // They are in world coordinates, so the outer placement is used and not the mirrored
            // local one.
            return Curve(placement, name, points);
        }
        if (name == "ELLIPSE") {
            auto* ellipse = static_cast<dimeEllipse*>(entity);
            const dimeVec3f c = ellipse->getCenter(), m = ellipse->getMajorAxisEndpoint();
            const double cx = Exact(c.x), cy = Exact(c.y), mx = Exact(m.x), my = Exact(m.y);
            const double k = Exact(ellipse->getMinorMajorRatio());
            // The centre and the ends of both axes, in world coordinates. The minor axis is the
            // major one turned by 90 degrees and scaled by k: a major end of (10, 0) with k = 0.5
            // gives minor ends (0, 5) and (0, -5). An elliptical arc gets the same points, as its
            // start and end are not read.
            return Curve(placement, name,
                         {{cx, cy},
                          {cx + mx, cy + my},
                          {cx - mx, cy - my},
                          {cx - my * k, cy + mx * k},
                          {cx + my * k, cy - mx * k}});
        }
        if (name == "INSERT")
            return Insert(static_cast<dimeInsert*>(entity), local, depth);
        return true; // texts, dimensions, hatches: no part of the outline
    }

private:
    // The bulge belongs to the edge from this vertex to the next one.
    struct Vertex
    {
        double x, y, bulge;
    };

    // Returns false so that a caller can refuse and stop in one statement.
    bool Refuse(std::string why)
    {
        m_refusal = std::move(why);
        return false;
    }

public:
    const std::string& Refusal() const { return m_refusal; }

private:
    static std::string DistortedArc(const std::string& name)
    {
        return "блок с дугой " + name +
               " вставлен с разным масштабом по осям: дуга стала бы эллипсом";
    }

    bool CentreLine(dimeEntity* entity) const
    {
        dimeParam linetype;
        std::string type;
        if (entity->getRecord(6, linetype) && linetype.string_data)
            type = linetype.string_data;
        const char* layer = entity->getLayerName();
        // An entity without a linetype of its own, or with BYLAYER in any case, takes that of its
        // layer. A layer missing from the scanned table leaves the type empty, and then the
        // layer's name alone decides.
        if (Upper(type) == "BYLAYER" || type.empty()) {
            const auto found =
                layer ? m_scan.layerLinetypes.find(layer) : m_scan.layerLinetypes.end();
            type = found == m_scan.layerLinetypes.end() ? std::string() : found->second;
        }
        return NamesCentreLine(type) || (layer && NamesCentreLine(layer));
    }

    bool Add(const Placement& placement, core::DrawnEdge edge)
    {
        // A straight edge stays straight under any placement, so uneven scales are refused for
        // arcs alone.
        if (edge.bulge != 0 && !placement.KeepsCircles())
            return Refuse(DistortedArc(edge.entity));
        m_drawing.edges.push_back(placement.Place(std::move(edge)));
        return true;
    }

    bool Polyline(const Placement& placement, const std::vector<Vertex>& vertices, bool closed,
                  const std::string& name, bool centre)
    {
        const std::size_t n = vertices.size();
        // Four vertices give three edges when open and four when closed, the last returning to
        // vertex 0 through the remainder. Writing i + 1 on the left avoids n - 1, which would wrap
        // round for an empty list.
        for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            const Vertex& p = vertices[i];
            const Vertex& q = vertices[(i + 1) % n];
            // Repeated vertices would make an edge of no length, also where a closed polyline
            // repeats its first vertex at the end.
            if (p.x == q.x && p.y == q.y)
                continue;
            if (!Add(placement, {p.x, p.y, q.x, q.y, p.bulge, name, centre}))
                return false;
        }
        return true;
    }

    // Points can be placed under uneven scales too, so unlike Add this has nothing to refuse.
    bool Curve(const Placement& placement, const std::string& name,
               const std::vector<std::pair<double, double>>& points)
    {
        core::DrawnCurve curve{name, {}};
        for (const auto& [x, y] : points)
            curve.points.push_back(placement.Place(x, y));
        m_drawing.curves.push_back(std::move(curve));
        return true;
    }

    bool Insert(dimeInsert* insert, const Placement& outer, int depth)
    {
        dimeBlock* block = insert->getBlock();
        if (!block)
            return true;
        // Top-level entities have depth 0 and each insertion adds one. This is also what ends the
        // recursion of a block that inserts itself.
        if (depth >= MaxBlockDepth)
            return Refuse("блоки вложены глубже " + std::to_string(MaxBlockDepth) +
                          " уровней (или вставляют сами себя): блок " +
                          std::string(block->getName() ? block->getName() : ""));
        const dimeVec3f base = block->getBasePoint(), at = insert->getInsertionPoint(),
                        scale = insert->getScale();
        // The insert's numbers must be read here, while m_scope is still its own; the loop below
        // moves the scope to the block's entities.
        const double sx = Exact(scale.x), sy = Exact(scale.y);
        const double angle = Exact(insert->getRotAngle()) * Pi / 180;
        const double cs = std::cos(angle), sn = std::sin(angle);
        const double bx = Exact(base.x), by = Exact(base.y);
        // block base to the origin, scaled, turned, moved to the insertion point
        const Placement own{cs * sx,
                            -sn * sy,
                            sn * sx,
                            cs * sy,
                            Exact(at.x) - (cs * sx * bx - sn * sy * by),
                            Exact(at.y) - (sn * sx * bx + cs * sy * by)};
        const Placement placement = own.Then(outer);
        const auto numbers = m_scan.blockNumbers.find(block->getName() ? block->getName() : "");
        const EntityNumbers* outerScope = m_scope;
        for (int i = 0; i < block->getNumEntities(); ++i) {
            dimeEntity* entity = block->getEntity(i);
            const bool counted = numbers != m_scan.blockNumbers.end() &&
                                 static_cast<std::size_t>(i) < numbers->second.size();
            // The scanned numbers are matched by position in the block. Where there are none, the
            // null scope makes Exact fall back to the numbers of the whole file.
            m_scope = counted ? &numbers->second[static_cast<std::size_t>(i)] : nullptr;
            if (entity && !Entity(entity, placement, depth + 1))
                return false;
        }
        m_scope = outerScope;
        return true;
    }

    const DxfScan& m_scan;
    core::PartDrawing& m_drawing;
    // Counts over the whole drawing, a block's entities again at each insertion: 50 insertions of
    // a block of 100 lines count as 5050.
    std::size_t m_visited = 0;
    std::string m_refusal;
    const EntityNumbers* m_scope = nullptr;
    const ExactNumbers* m_vertex = nullptr;
};

struct Traversal
{
    Reader* reader;
    const DxfScan* scan;
    std::size_t index = 0;
    bool ok = true;
};

bool Visit(const dimeState*, dimeEntity* entity, void* data)
{
    auto* traversal = static_cast<Traversal*>(data);
    // The index advances on each call, including entities that Entity will skip; otherwise later
    // entities would get their neighbours' numbers.
    const std::size_t k = traversal->index++;
    traversal->reader->Scope(
        k < traversal->scan->entityNumbers.size() ? &traversal->scan->entityNumbers[k] : nullptr);
    traversal->ok = traversal->reader->Entity(entity, {}, 0);
    return traversal->ok;
}

// Millimetres per unit of $INSUNITS; 0 for units no part is drawn in.
double MillimetresPer(int units)
{
    // The caller takes 0 as a refusal, so a code added here needs a factor other than 0.
    switch (units) {
    case 0: // unitless: the drawing is taken in millimetres
    case 4:
        return 1;
    case 1:
        return 25.4;
    case 2:
        return 304.8;
    case 5:
        return 10;
    case 6:
        return 1000;
    case 8:
        return 25.4e-6;
    case 9:
        return 25.4e-3;
    case 13:
        return 1e-3;
    case 14:
        return 100;
    default:
        return 0;
    }
}

// Starts from a fresh reading, so edges collected before the refusal are dropped. The reason comes
// without closing punctuation, which is added here.
DxfReading Refused(const std::string& why)
{
    DxfReading reading;
    reading.refusal = "Внимание ошибка: чертеж DXF не прочитан: " + why + "!";
    return reading;
}

} // namespace

bool NamesCentreLine(std::string_view name)
{
    const std::string upper = Upper(name);
    // Matched anywhere in the name, so "center2" counts by way of CENTER. The Cyrillic words stand
    // in two spellings because Upper does not capitalise them.
    for (const char* word :
         {"AXIS", "CENTER", "CENTRE", "DASHDOT", "ISO04", "ISO10", "ОСЬ", "ОСЕВ", "Ось", "Осев"})
        if (upper.find(word) != std::string::npos)
            return true;
    return false;
}

DxfReading ReadDxf(std::string_view bytes)
{
    const DxfScan scan = ScanDxf(bytes);
    if (!scan.refusal.empty())
        return Refused(scan.refusal);

    // Declared before the input and the model, so the stream is closed after both are destroyed.
    const ByteStream file = OpenByteStream(bytes);
    dimeInput input;
    if (!file || !input.setFileHandle(file.get()))
        return Refused("файл не открывается для чтения");
    dimeModel model;
    if (!model.read(&input))
        return Refused("библиотека DXF не разобрала файл");

    DxfReading reading;
    if (const auto* header = dynamic_cast<const dimeHeaderSection*>(model.findSection("HEADER"))) {
        int code = 0;
        dimeParam units;
        if (header->getVariable("$INSUNITS", &code, &units, 1) == 1) {
            // The factor is stored beside the edges, whose coordinates stay in the file's units:
            // at 25.4 a length of 2 means 50.8 mm. Without the variable the drawing keeps its
            // default factor.
            reading.drawing.millimetresPerUnit = MillimetresPer(units.int16_data);
            if (reading.drawing.millimetresPerUnit == 0)
                return Refused("единицы чертежа ($INSUNITS = " + std::to_string(units.int16_data) +
                               ") не единицы длины детали");
        }
    }
    Reader reader(scan, reading.drawing);
    Traversal traversal{&reader, &scan};
    // The flags keep the library from walking the blocks section, exploding inserts and visiting
    // polyline vertices. Visit thus runs once per top-level entity, in step with
    // scan.entityNumbers, and Reader::Insert does the expanding.
    model.traverseEntities(Visit, &traversal, false, false, false);
    if (!traversal.ok)
        return Refused(reader.Refusal());
    return reading;
}

} // namespace cad
