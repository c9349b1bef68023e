// Every stored result of the cutter calculation, bit for bit, for a table of profiles of both
// cutter kinds. The expected text was written by the calculation once the base of the profile
// was made exact (C and P of Dmin are 0, not the rounding of two terms that cancel); any change
// in a last bit shows here as a differing line. Set FORMCUTTER_RECORD_GOLDEN=1 to write the file
// anew from the code under test. The file was recorded with glibc's maths; with another C
// library's (mingw-w64's, on Windows), whose functions may round their last bits otherwise, each
// real must lie within 1e-12 of the recorded one, relative to its size (absolute below 1), and
// every other line must read as recorded.
#include "core/ArithmeticFault.h"
#include "core/CutterParameters.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace core;
using namespace profile;

namespace {

const char* const GoldenFile = FORMCUTTER_TEST_DATA_DIR "/calculation-results.txt";

struct Case
{
    const char* name;
    CutterKind kind;
    double alfa;
    double gamma;
    double Rmax;
    std::function<void(CalculationState&)> profile;
};

void OneCylinder(CalculationState& s)
{
    s.Lmax = 50;
    s.Dmax = 50;
    AddCylinder(s, 50, Tol(40, 0, -0.1));
}

void TwoCylindersOfOneTolerance(CalculationState& s)
{
    s.Lmax = 50;
    s.Dmax = 70;
    AddCylinder(s, 25, Tol(30, 0, -0.1));
    AddCylinder(s, 25, Tol(60, 0, -0.1));
}

// A cone and both arcs with end diameters apart, so every kind of step occurs once.
void ConeAndArcs(CalculationState& s)
{
    s.Lmax = 30;
    s.Dmax = 60;
    AddCone(s, 10, Tol(20, 0.02, -0.03), Tol(30, 0, -0.08));
    AddArc(s, 10, 12, Tol(30, 0, -0.08), Tol(36, 0.05, 0), Tol(26, 0.1, -0.1));
    AddArc(s, 10, 9, Tol(36, 0.05, 0), Tol(40, 0, -0.04), Tol(46, 0.2, 0));
}

const Case Cases[] = {
    {"twenty segments, circular", CutterKind::Circular, 10, 12, 40, AddTwentySegmentProfile},
    {"twenty segments, prismatic", CutterKind::Prismatic, 10, 12, 0, AddTwentySegmentProfile},
    {"twenty segments, circular, as typed in the windows", CutterKind::Circular, 10, 15, 40,
     AddTwentySegmentProfile},
    {"twenty segments, prismatic, as typed in the windows", CutterKind::Prismatic, 10, 15, 0,
     AddTwentySegmentProfile},
    {"twenty segments, circular, steep angles", CutterKind::Circular, 23.5, 31.25, 75,
     AddTwentySegmentProfile},
    {"one cylinder, circular", CutterKind::Circular, 10, 12, 40, OneCylinder},
    {"one cylinder, prismatic", CutterKind::Prismatic, 10, 12, 0, OneCylinder},
    {"two cylinders, circular", CutterKind::Circular, 8, 20, 60, TwoCylindersOfOneTolerance},
    {"two cylinders, prismatic", CutterKind::Prismatic, 8, 20, 0, TwoCylindersOfOneTolerance},
    {"cone and arcs, circular", CutterKind::Circular, 12, 7.5, 45, ConeAndArcs},
    {"cone and arcs, prismatic", CutterKind::Prismatic, 12, 7.5, 0, ConeAndArcs},
    {"cone and arcs, circular, no rake", CutterKind::Circular, 12, 0, 45, ConeAndArcs},
    {"cone and arcs, prismatic, no rake", CutterKind::Prismatic, 12, 0, 0, ConeAndArcs},
    // the angle sum of 90 degrees faults in the search; what was stored before it stays
    {"cone and arcs, prismatic, angles summing to 90", CutterKind::Prismatic, 40, 50, 0,
     ConeAndArcs},
    {"cone and arcs, circular, angles summing to 90", CutterKind::Circular, 40, 50, 45,
     ConeAndArcs},
};

class Record
{
public:
    void Real(const char* name, int index, double x)
    {
        m_out << name;
        if (index > 0)
            m_out << '[' << index << ']';
        m_out << ' ' << Hex(x) << '\n';
    }
    void Diameter(const char* name, int index, const ToleratedDiameter& t)
    {
        m_out << name << '[' << index << "] " << Hex(t.value) << ' ' << Hex(t.es) << ' '
              << Hex(t.ei) << '\n';
    }
    void Line(const std::string& text) { m_out << text << '\n'; }
    std::string Text() const { return m_out.str(); }

private:
    static std::string Hex(double x)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%a", x);
        return text;
    }
    std::ostringstream m_out;
};

void RecordResults(Record& r, const CalculationState& s)
{
    r.Real("h", 0, s.h);
    r.Real("H", 0, s.H);
    for (int i = 1; i <= s.SegmentCount; ++i) {
        r.Diameter("D1", i, s.D1[i]);
        r.Diameter("D2", i, s.D2[i]);
        r.Diameter("Dm", i, s.Dm[i]);
    }
    r.Line("NodeCount " + std::to_string(s.NodeCount));
    for (int k = 1; k <= s.NodeCount; ++k)
        r.Diameter("Nodes", k, s.Nodes[k]);
    r.Real("Dmin", 0, s.Dmin);
    r.Real("RefD", 0, s.RefD);
    r.Real("RefC", 0, s.RefC);
    r.Real("RefP", 0, s.RefP);
    r.Real("RefHalfTol", 0, s.RefHalfTol);
    r.Real("SecondD", 0, s.SecondD);
    r.Real("SecondHalfTol", 0, s.SecondHalfTol);
    r.Line("StepCount " + std::to_string(s.StepCount));
    for (int k = 1; k <= s.StepCount; ++k) {
        r.Real("PartStepDepth", k, s.PartStepDepth[k]);
        r.Real("PartStepTol", k, s.PartStepTol[k]);
        r.Real("CutterStepDepth", k, s.CutterStepDepth[k]);
        r.Real("CutterStepTol", k, s.CutterStepTol[k]);
        r.Real("StepC", k, s.StepC[k]);
        r.Real("StepP", k, s.StepP[k]);
        r.Real("StepDeltaC", k, s.StepDeltaC[k]);
        r.Real("StepMinRadius", k, s.StepMinRadius[k]);
    }
    r.Real("Talfa", 0, s.Talfa);
    r.Real("Tgamma", 0, s.Tgamma);
    r.Real("Th", 0, s.Th);
    r.Real("TH", 0, s.TH);
}

// The sensitivities of every step are not stored; they are recorded through the public
// functions, on the pairs the search forms.
void RecordSensitivities(Record& r, const CalculationState& s)
{
    for (int k = 1; k <= s.StepCount; ++k) {
        const double dC = s.StepDeltaC[k], dR = s.PartStepDepth[k], radius = s.StepMinRadius[k];
        const double Rc = s.StepP[k] < s.RefP ? s.Rmax - s.StepP[k] : s.Rmax - s.RefP;
        r.Real("AlfaSensitivity", k, AlfaSensitivity(s, dC, dR, radius));
        if (s.CutterKind == CutterKind::Prismatic) {
            r.Real("GammaSensitivityPrismatic", k, GammaSensitivityPrismatic(s, dC, dR, radius));
            r.Real("DepthSensitivityPrismatic", k, DepthSensitivityPrismatic(s, dC, dR, radius));
        } else {
            r.Real("GammaSensitivityCircular", k, GammaSensitivityCircular(s, dC, dR, radius, Rc));
            r.Real("DepthSensitivityCircular", k,
                   DepthSensitivityCircular(s, dC, dR, s.StepC[k], s.StepP[k], radius, Rc));
        }
    }
}

std::string Calculated(const Case& c)
{
    auto s = std::make_unique<CalculationState>();
    s->CutterKind = c.kind;
    s->alfa = c.alfa;
    s->gamma = c.gamma;
    s->Rmax = c.Rmax;
    c.profile(*s);
    Record r;
    r.Line(std::string("== ") + c.name);
    try {
        if (c.kind == CutterKind::Circular)
            ComputeCutterHeights(*s);
        CalculateCutter(*s);
        RecordResults(r, *s);
        RecordSensitivities(r, *s);
    } catch (const ArithmeticFault& fault) {
        r.Line(std::string("fault ") + fault.what());
        RecordResults(r, *s);
    }
    return r.Text();
}

std::string AllCalculated()
{
    std::string text;
    for (const Case& c : Cases)
        text += Calculated(c);
    return text;
}

std::string Expected()
{
    std::ifstream in(GoldenFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits a record into its cases, so a failure names the case and shows its differing lines.
std::string CaseOf(const std::string& text, const char* name)
{
    const std::string head = std::string("== ") + name + '\n';
    const auto start = text.find(head);
    if (start == std::string::npos)
        return {};
    const auto end = text.find("\n== ", start + head.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

#ifdef __GLIBC__
constexpr bool RecordedMaths = true;
#else
constexpr bool RecordedMaths = false;
#endif

// A recorded line "Name[k] <hexadecimal real>": the real, when the line holds one.
std::optional<double> RealOf(const std::string& line, std::string& name)
{
    const auto space = line.rfind(' ');
    if (space == std::string::npos || line.rfind("== ", 0) == 0)
        return std::nullopt;
    name = line.substr(0, space);
    const std::string value = line.substr(space + 1);
    char* end = nullptr;
    const double x = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0')
        return std::nullopt;
    return x;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every line as recorded, each real within the tolerance of another maths library.
void ExpectWithinTolerance(const std::string& actual, const std::string& expected)
{
    const std::vector<std::string> got = Lines(actual), want = Lines(expected);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        std::string gotName, wantName;
        const std::optional<double> x = RealOf(got[i], gotName), y = RealOf(want[i], wantName);
        if (!x || !y || gotName != wantName) {
            EXPECT_EQ(got[i], want[i]);
            continue;
        }
        EXPECT_NEAR(*x, *y, 1e-12 * std::max({1.0, std::abs(*x), std::abs(*y)})) << wantName;
    }
}

TEST(CalculationGolden, EveryStoredResultKeepsItsLastBit)
{
    const std::string actual = AllCalculated();
    if (std::getenv("FORMCUTTER_RECORD_GOLDEN")) {
        std::ofstream(GoldenFile) << actual;
        GTEST_SKIP() << "recorded " << GoldenFile;
    }
    const std::string expected = Expected();
    ASSERT_FALSE(expected.empty()) << "no expected results in " << GoldenFile;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const std::string want = CaseOf(expected, c.name);
        ASSERT_FALSE(want.empty());
        if (RecordedMaths) {
            EXPECT_EQ(CaseOf(actual, c.name), want);
        } else {
            ExpectWithinTolerance(CaseOf(actual, c.name), want);
        }
    }
    if (RecordedMaths) {
        EXPECT_EQ(actual, expected);
    }
}

} // namespace
