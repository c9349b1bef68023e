/*
 * Passes DXF bytes to cad::ReadDxf and checks the drawing or the refusal that comes back. Accepted
 * drawings go on to core::FindProfile where the test is about segments, so one check covers
 * reading, block insertion and contour finding together. The bytes come from fixture files or from
 * texts put together in memory, where Line, Insert and Block give group pairs and Dxf wraps them
 * in sections. The unit and refusal tests stop at the reading itself.
 */
#include "cad/DxfReading.h"
#include "core/ProfileImport.h"
#include "support/DxfTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using core::SegmentKind;

namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// that before reading the result as DXF.
std::string FileBytes(const std::string& name)
{
    // Binary mode keeps the line ends and control bytes that the writing program put in the file.
    std::ifstream in(std::string(FORMCUTTER_DXF_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A small DXF file: the header's variables, the blocks and the entities as their group pairs.
std::string Dxf(const std::string& entities, const std::string& blocks = "",
                const std::string& header = "")
{
    // Each argument has to be whole group pairs ending in a newline, because the next "0" code
    // follows it directly; a missing newline would glue that code to the last value.
    return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" + blocks +
           "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

using dxf_texts::Line;

std::string Block(const std::string& name, const std::string& entities)
{
    // The base point (codes 10, 20, 30) is the origin, so an INSERT puts the block's own (0, 0)
    // exactly at its insertion point. The entities must end in a newline, as ENDBLK's code follows
    // at once.
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" +
           entities + "0\nENDBLK\n8\n0\n";
}

std::string Insert(const std::string& name, double x = 0, double y = 0)
{
    // The stream prints six significant digits, enough for the whole-number places used here but
    // not for a test of precision. No scale or rotation is written, so the DXF defaults of 1 and 0
    // hold.
    std::ostringstream s;
    s << "0\nINSERT\n8\n0\n2\n" << name << "\n10\n" << x << "\n20\n" << y << "\n30\n0\n";
    return s.str();
}

// The stepped part the fixtures draw, in mm.
struct Expected
{
    SegmentKind kind;
    // L runs along the axis and D1, D2 are the diameters at the segment's start and end. Dm is an
    // arc's extreme diameter; straight pieces repeat D1 there and have R 0.
    double L, D1, D2, Dm, R;
};
// The arcs 8 long on R 5 have a half chord of 4, so the centre lies 3 from the chord and the arc
// rises 5 - 3 = 2: radius 12 becomes 14 (Dm 28) when convex and 10 (Dm 20) when concave. The step
// from 20 to 24 is an upright face and takes no segment of its own.
const std::vector<Expected> SteppedPart = {
    {SegmentKind::Conical, 1, 18, 20, 18, 0},     {SegmentKind::Cylindrical, 10, 20, 20, 20, 0},
    {SegmentKind::ConvexArc, 8, 24, 24, 28, 5},   {SegmentKind::Cylindrical, 6, 24, 24, 24, 0},
    {SegmentKind::ConcaveArc, 8, 24, 24, 20, 5},  {SegmentKind::ConvexArc, 5, 24, 14, 24, 5},
    {SegmentKind::Cylindrical, 7, 14, 14, 14, 0},
};

void ExpectProfile(const std::string& bytes, const std::vector<Expected>& expected,
                   double tolerance)
{
    const cad::DxfReading reading = cad::ReadDxf(bytes);
    // ASSERT leaves only this helper, so after a failed file the calling test still goes on to the
    // next one.
    ASSERT_EQ(reading.refusal, "");
    const core::FoundProfile found = core::FindProfile(reading.drawing);
    ASSERT_EQ(found.refusal, "");
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(found.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        const core::FoundSegment& f = found.segments[i];
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_NEAR(f.L, expected[i].L, tolerance);
        EXPECT_NEAR(f.D1, expected[i].D1, tolerance);
        EXPECT_NEAR(f.D2, expected[i].D2, tolerance);
        EXPECT_NEAR(f.Dm, expected[i].Dm, tolerance);
        EXPECT_NEAR(f.R, expected[i].R, tolerance);
    }
}

// Files other programs wrote, each with the fixture's script beside it: the profile drawn.
TEST(DxfReading, OtherProgramsFilesImportToTheProfileDrawnInThem)
{
    struct Case
    {
        const char* file;
        double tolerance; // mm: the writer's own digits
    };
    const Case cases[] = {
        {"ezdxf-r12.dxf", 1e-9},
        {"ezdxf-r2018-lines-arcs.dxf", 1e-9},
        {"ezdxf-r2018-block-inches.dxf", 1e-9},
        {"librecad.dxf", 1e-9},
        // FreeCAD writes an arc's angles to six digits: 143.13 for 143.1301°, 9e-6 mm on R 5
        {"freecad.dxf", 5e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = FileBytes(c.file);
        // Without this check a missing fixture would show up as a refusal by the reader instead of
        // as a missing file.
        ASSERT_FALSE(bytes.empty());
        ExpectProfile(bytes, SteppedPart, c.tolerance);
    }
}

TEST(DxfReading, BlocksAreInsertedWithTheirPlaceScaleAndRotationAndMirrorsKeepArcs)
{
    // a cylinder drawn in a block at half size, inserted twice as large at x = 10; a mirrored
    // arc of an extrusion pointing down
    const std::string blocks = Block("HALF", Line(0, 2.5, 5, 2.5));
    // The block's line runs from x 0 to 5 at height 2.5. Scaled by 2 and moved by 10 it runs from
    // x 10 to 20 at height 5, hence L 10 and D1 10 below. Insert writes no scale, so the pairs are
    // spelled out here.
    const std::string scaled = "0\nINSERT\n8\n0\n2\nHALF\n10\n10\n20\n0\n30\n0\n41\n2\n42\n2\n";
    const std::string entities = Line(-1, 0, 30, 0, "AXIS") + Line(0, 5, 10, 5) + scaled +
                                 // a quarter arc R 5 about (20, 0) from its top down to the
                                 // axis, written mirrored: centre x -20 with extrusion -Z
                                 "0\nARC\n8\n0\n10\n-20\n20\n0\n30\n0\n40\n5\n50\n90\n51\n180\n"
                                 "210\n0\n220\n0\n230\n-1\n";
    const cad::DxfReading reading = cad::ReadDxf(Dxf(entities, blocks));
    ASSERT_EQ(reading.refusal, "");
    const core::FoundProfile found = core::FindProfile(reading.drawing);
    ASSERT_EQ(found.refusal, "");
    // The plain line and the inserted one meet at x = 10 with the same diameter, yet stay two
    // segments.
    ASSERT_EQ(found.segments.size(), 3u);
    EXPECT_EQ(found.segments[1].kind, SegmentKind::Cylindrical);
    EXPECT_NEAR(found.segments[1].L, 10, 1e-12);
    EXPECT_NEAR(found.segments[1].D1, 10, 1e-12);
    // Extrusion -Z negates x: the arc's 90° point (-20, 5) becomes (20, 5) and its 180° point
    // (-25, 0) becomes (25, 0). The arc therefore starts at its top, Dm 10, and ends on the axis,
    // D2 0.
    EXPECT_EQ(found.segments[2].kind, SegmentKind::ConvexArc);
    EXPECT_NEAR(found.segments[2].R, 5, 1e-12);
    EXPECT_NEAR(found.segments[2].Dm, 10, 1e-12);
    EXPECT_NEAR(found.segments[2].D2, 0, 1e-12);
    EXPECT_NEAR(found.segments[2].L, 5, 1e-12);
}

// Numbers the library keeps in single precision come back as the file wrote them.
TEST(DxfReading, CoordinatesKeepEveryDigitOfTheFile)
{
    // The two heights differ by about 1.2e-9, far below what single precision can tell apart near
    // 12, so rounded coordinates would lose the step between them.
    const std::string entities = Line(-1, 0, 30, 0, "AXIS") +
                                 Line(0, 12.345678901234, 7.1, 12.345678901234) +
                                 Line(7.1, 12.345678901234, 7.1, 12.3456789) +
                                 Line(7.1, 12.3456789, 29.999999999, 12.3456789);
    const cad::DxfReading reading = cad::ReadDxf(Dxf(entities));
    ASSERT_EQ(reading.refusal, "");
    const core::FoundProfile found = core::FindProfile(reading.drawing);
    ASSERT_EQ(found.segments.size(), 2u);
    // Exact comparison is meant: doubling a double loses nothing, and the expected length below is
    // the same subtraction of the same two numbers. A tolerance would hide lost digits.
    EXPECT_EQ(found.segments[0].D1, 2 * 12.345678901234);
    EXPECT_EQ(found.segments[1].D1, 2 * 12.3456789);
    EXPECT_EQ(found.segments[1].L, 29.999999999 - 7.1);
}

TEST(DxfReading, UnitsComeFromTheHeader)
{
    struct Case
    {
        int units;
        double millimetres;
    };
    // Code 0, a drawing without units, counts as millimetres just like code 4.
    for (const Case& c : {Case{0, 1}, Case{1, 25.4}, Case{4, 1}, Case{5, 10}, Case{6, 1000}}) {
        SCOPED_TRACE(c.units);
        const cad::DxfReading reading = cad::ReadDxf(
            Dxf(Line(0, 1, 2, 1), "", "9\n$INSUNITS\n70\n" + std::to_string(c.units) + "\n"));
        ASSERT_EQ(reading.refusal, "");
        EXPECT_EQ(reading.drawing.millimetresPerUnit, c.millimetres);
    }
    // A unit code that the reader does not accept is refused by the variable's name, not silently
    // read as millimetres.
    EXPECT_NE(
        cad::ReadDxf(Dxf(Line(0, 1, 2, 1), "", "9\n$INSUNITS\n70\n20\n")).refusal.find("$INSUNITS"),
        std::string::npos);
}

// A broken, binary or hostile file is refused with a reason, never crashes or hangs.
TEST(DxfReading, BrokenAndHostileFilesAreRefusedSayingWhy)
{
    const std::string good = Dxf(Line(0, 1, 2, 1));
    std::string manyEntities;
    // Five times the 200000 that the refusal is expected to quote.
    for (int i = 0; i < 1'000'000; ++i)
        manyEntities += "0\nPOINT\n";
    std::string fanOut; // eight levels of blocks, each inserting the next ten times
    // B0 to B6 each insert the next block ten times and B7 holds ten lines, so a single INSERT of
    // B0 stands for 10^8 lines while the file itself has only 80 entities in its blocks. Counting
    // the file's entities would not catch it; the refusal has to come from the expanded count.
    // Each block also names one that is defined after it.
    for (int level = 0; level < 8; ++level) {
        std::string inserts;
        for (int k = 0; k < 10; ++k)
            inserts += level == 7 ? Line(k, 1, k + 1, 1) : Insert("B" + std::to_string(level + 1));
        fanOut += Block("B" + std::to_string(level), inserts);
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        // A piece of the refusal that ties it to this cause, so that a file refused for some other
        // reason fails the test.
        const char* because;
    };
    // Strings with a zero byte are built with a length (22 bytes for the binary signature) or by
    // adding the character, since a plain literal would end at the zero. "truncated after a code"
    // keeps the text through "LINE" and its newline, then adds a group code with no value after
    // it.
    const Case cases[] = {
        {"empty", "", "EOF"},
        {"not a drawing", "Это не чертеж\n", "код группы"},
        {"truncated", good.substr(0, good.size() / 2), "обрывается"},
        {"truncated after a code", good.substr(0, good.find("LINE") + 5) + "10\n", "обрывается"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest", "двоичный"},
        {"a zero byte",
         std::string("0\nSECTION\n2\nENTITIES\n0\nLI") + '\0' + "NE\n0\nENDSEC\n0\nEOF\n",
         "двоичные"},
        {"NaN", Dxf("0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n"), "nan"},
        {"infinity", Dxf("0\nLINE\n8\n0\n10\ninf\n20\n0\n11\n1\n21\n1\n"), "inf"},
        {"a coordinate beyond reason", Dxf("0\nLINE\n8\n0\n10\n1e300\n20\n0\n11\n1\n21\n1\n"),
         "1e300"},
        {"an integer too large", Dxf("0\nLINE\n8\n0\n62\n99999\n10\n0\n20\n0\n"), "99999"},
        {"a line too long", Dxf("0\nTEXT\n1\n" + std::string(5000, 'x') + "\n"), "2048"},
        {"a million entities", Dxf(manyEntities), "200000"},
        {"a block inserting itself", Dxf(Insert("LOOP"), Block("LOOP", Insert("LOOP"))), "LOOP"},
        {"two blocks inserting each other",
         Dxf(Insert("A"), Block("A", Insert("B")) + Block("B", Insert("A"))), "глубже"},
        {"blocks fanning out to 10^8 lines", Dxf(Insert("B0"), fanOut), "1000000"},
        {"a polyline without its end",
         Dxf("0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n"), "SEQEND"},
        {"a section never closed", "0\nSECTION\n2\nENTITIES\n0\nEOF\n", "внутри секции"},
        {"a block inside a block",
         Dxf("", "0\nBLOCK\n2\nA\n0\nBLOCK\n2\nB\n0\nENDBLK\n0\nENDBLK\n"), "блок внутри блока"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::DxfReading reading = cad::ReadDxf(c.bytes);
        EXPECT_TRUE(reading.refusal.starts_with("Внимание ошибка: чертеж DXF не прочитан: "))
            << reading.refusal;
        EXPECT_NE(reading.refusal.find(c.because), std::string::npos) << reading.refusal;
        // A refused file must not leave behind the edges read before the fault was met.
        EXPECT_TRUE(reading.drawing.edges.empty());
    }
}

} // namespace
