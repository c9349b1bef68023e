/*
 * Designs the cutter's body around a profile whose steps are already computed. Compute sums the
 * profile, places the extra edges and goes on to the circular or the prismatic design. Each
 * dimension is a typed text or else a default derived from dimensions accepted before it, so the
 * order of reading matters. A dimension that does not fit is thrown as a BodyRefusal, which
 * CutterBodyOf returns as a value, while an arithmetic fault in the geometry passes through to its
 * caller. DesignCutterBody stores only an accepted body, and DefaultBodyTexts runs the same path
 * without texts.
 */
#include "core/CutterBody.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/ArithmeticFault.h"
#include "core/CalculationState.h"
#include "core/CutterProfile.h"
#include "core/Iso286Tables.h"
#include "core/NumericEntry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace core {

namespace {

// The defaults: proportions the guide states, none of them a standard's number.
constexpr double LeastWallOfRmax = 0.2;     // a tenth of the outer diameter
constexpr double LeastChipGapOfRmax = 0.05; // a fortieth of the outer diameter
// Only the starting proportion: DesignCircular also caps the default gap at half the wall.
constexpr double ChipGapOfRmax = 0.1;
constexpr double BoreOfOuterDiameter = 0.4;
constexpr double DefaultChipAngle = 25;
constexpr double DefaultEdgeAngle = 45;
constexpr double DefaultDovetailAngle = 60;
constexpr double DovetailWidthOfCutterWidth = 0.8;
// Below 45° DesignPrismatic scales this further by the tangent of the dovetail angle.
constexpr double DovetailDepthOfWidth = 0.25;
constexpr double HeightOfThickness = 3;
// IT7 at the place of the grades in a row: IT01, IT0, IT1 ... IT7
constexpr int GradeIT7 = 8;

// A default to the step below it, as a drawing would state it; unrounded where rounding would
// leave nothing.
double DownTo(double x, double step)
{
    // With step 0.5, 7.6 becomes 7.5; with step 1, 0.3 would become 0, which Positive refuses, so
    // 0.3 is returned as it is.
    const double rounded = std::floor(x / step) * step;
    return rounded > 0 ? rounded : x;
}

// Leaves the whole computation by exception, so the code after a failed check may rely on the
// condition it tested. The field name has to match an entry of Fields for the refusal to be traced
// to its input.
[[noreturn]] void Refuse(const char* field, std::string text)
{
    throw BodyRefusal{field, std::move(text)};
}

std::string Mm(double x, char sep)
{
    return RealToText(Round3(x), sep);
}

// A typed text converted as every field converts it, or the default when there is none.
class BodyTexts
{
public:
    // Keeps a reference to the texts, so they must outlive this object.
    BodyTexts(const DesignBody& texts, char sep) : m_texts(texts), m_sep(sep) {}

    char Separator() const { return m_sep; }

    double Read(std::optional<std::string> DesignBody::*field, const char* name,
                double fallback) const
    {
        // An empty text counts as no text: clearing a field brings its default back.
        const std::optional<std::string>& text = m_texts.*field;
        if (!text || text->empty())
            return fallback;
        // Both failures of a typed number, a text that does not convert and a value that does not
        // fit, become a refusal at this field. The fallback is returned above without passing
        // through here.
        try {
            return static_cast<double>(Finite(TextToReal(*text, m_sep)));
        } catch (const ConversionError& error) {
            Refuse(name, error.what());
        } catch (const ArithmeticFault& fault) {
            Refuse(name, fault.what());
        }
    }

    // A length that must be above zero.
    double Positive(std::optional<std::string> DesignBody::*field, const char* name,
                    const char* what, double fallback) const
    {
        // The check covers the fallback too, so a default that comes out as zero, such as a
        // dovetail width on a cutter of no width, is refused at this field. Written as a negated
        // comparison, it refuses NaN as well.
        const double x = Read(field, name, fallback);
        if (!(x > 0))
            Refuse(name, std::string("Внимание ошибка: ") + what + " должен быть больше нуля!");
        return x;
    }

    // An angle strictly between 0 and 90 degrees, or from 0 when zero is allowed.
    double Angle(std::optional<std::string> DesignBody::*field, const char* name, const char* what,
                 double fallback, bool zeroAllowed = false) const
    {
        // 90° is excluded because the tangent has no finite value there. Zero is allowed only
        // where the caller asks for it: an extra edge may run straight, but the dovetail formulas
        // divide by the sine of their angle.
        const double a = Read(field, name, fallback);
        if (!(zeroAllowed ? a >= 0 : a > 0) || !(a < 90))
            Refuse(name, std::string("Внимание ошибка: ") + what + " должен быть " +
                             (zeroAllowed ? "от 0" : "больше 0") + " и меньше 90°!");
        return a;
    }

    std::optional<BodyLock> Lock() const { return m_texts.lock; }

private:
    const DesignBody& m_texts;
    char m_sep;
};

// Goes by way of the distance on the rake face, using the angles Compute prepared once, so the
// ends of the profile are measured by the same functions for either cutter kind.
double DepthOfDiameter(const CalculationState& s, const ProfileAngles& angles, double d)
{
    return ProfileDepth(s, angles, RakeFaceDistance(s, angles, d));
}

ExtraEdge EdgeOf(const BodyTexts& texts, std::optional<std::string> DesignBody::*width,
                 const char* widthName, std::optional<std::string> DesignBody::*angle,
                 const char* angleName, double startDepth)
{
    // The edge starts at the depth of the profile's end and goes deeper by width times the tangent
    // of its angle: 3 mm at 45° from depth 2 ends at depth 5. With the default width of 0 it ends
    // where it starts and so adds neither width nor depth to the cutter.
    ExtraEdge edge;
    edge.width = texts.Read(width, widthName, 0);
    if (!(edge.width >= 0))
        Refuse(widthName, "Внимание ошибка: ширина дополнительной кромки не может быть "
                          "отрицательной!");
    edge.angle =
        texts.Angle(angle, angleName, "угол дополнительной кромки", DefaultEdgeAngle, true);
    edge.startDepth = startDepth;
    edge.endDepth = Finite(startDepth + edge.width * TanDeg(edge.angle));
    return edge;
}

// ES of H7, +IT7, for a bore of d mm; refused beyond the sizes the table gives.
double BoreUpperDeviation(double d, char sep)
{
    // Each row excludes its lower limit and includes its upper one, so a bore of exactly 18 mm
    // belongs to the row ending at 18. Division by 1000 turns micrometres into the state's
    // millimetres: 21 becomes 0.021. A row without an IT7 value is passed over and ends in the
    // refusal.
    for (const iso286::GradeRow& row : iso286::Grades)
        if (row.over < d && d <= row.upTo && row.grades[GradeIT7])
            return *row.grades[GradeIT7] / 1000;
    Refuse("bore", "Внимание ошибка: допуск H7 для отверстия " + Mm(d, sep) +
                       " мм не задан: ISO 286 дает IT7 для размеров до " +
                       Mm(iso286::Grades.back().upTo, sep) + " мм!");
}

// Works from the axis outwards: bore, wall, lock, chip gap, width. For Rmax 30 and deepest depth
// 8, the deepest point lies at radius 22, the bore defaults to 24 and the wall is 22 - 12 = 10.
// The lock then sits at diameter 34, the gap is 3 and its bottom lies at radius 19.
void DesignCircular(CutterBody& b, const CalculationState& s, const BodyTexts& t)
{
    const char sep = t.Separator();
    CircularBody& c = b.circle;
    c.outerDiameter = 2 * s.Rmax;
    c.rakeOffset = s.H;
    const double reachRadius = s.Rmax - b.deepestDepth; // the deepest point from the axis
    // Shapes the default bore only: a typed bore may leave a thinner wall and is refused here only
    // when no wall is left.
    c.leastWall = t.Read(&DesignBody::leastWall, "leastWall", LeastWallOfRmax * s.Rmax);
    if (!(c.leastWall >= 0))
        Refuse("leastWall", "Внимание ошибка: наименьшая стенка не может быть отрицательной!");
    c.leastChipGap = t.Read(&DesignBody::leastChipGap, "leastChipGap", LeastChipGapOfRmax * s.Rmax);
    if (!(c.leastChipGap >= 0))
        Refuse("leastChipGap",
               "Внимание ошибка: наименьший зазор для стружки не может быть отрицательным!");

    // the largest whole millimetre within the proportion that leaves the least wall
    const double fitting =
        std::min(BoreOfOuterDiameter * c.outerDiameter, 2 * (reachRadius - c.leastWall));
    // With Rmax 30 and deepest depth 15 the wall decides: min(24, 2 * (15 - 6)) gives 18. On a
    // very deep profile the proportion can fall below 1 or go negative; the default then stays at
    // 1 mm and the wall check below decides whether it fits.
    c.bore = t.Positive(&DesignBody::bore, "bore", "диаметр отверстия",
                        std::max(1.0, std::floor(fitting)));
    c.wall = reachRadius - c.bore / 2;
    if (!(c.wall > 0))
        Refuse("bore", "Внимание ошибка: отверстие d = " + Mm(c.bore, sep) +
                           " мм не оставляет стенки: самая глубокая точка кромки лежит на "
                           "радиусе " +
                           Mm(reachRadius, sep) + " мм!");
    c.boreUpper = BoreUpperDeviation(c.bore, sep);
    c.boreLower = 0;

    // As a diameter, the middle of the wall is bore + wall. Rounding down takes off less than 1
    // mm, so a wall above 1 mm keeps the result outside the bore; with bore 24 and wall 0.6,
    // rounding 24.6 to 24 would put the lock on the bore's edge and get it refused.
    c.lock = t.Lock().value_or(BodyLock::Serrations);
    // halfway across the wall, to the whole millimetre below while that stays in the wall
    const double ringMiddle = c.wall > 1 ? DownTo(c.bore + c.wall, 1) : c.bore + c.wall;
    c.lockDiameter =
        t.Positive(&DesignBody::lockDiameter, "lockDiameter", "диаметр крепления", ringMiddle);
    // The pin diameter is read only for this lock; with serrations its text is neither converted
    // nor checked.
    if (c.lock == BodyLock::PinHole) {
        c.pinDiameter = t.Positive(&DesignBody::pinDiameter, "pinDiameter",
                                   "диаметр отверстия под штифт", c.wall / 2);
        // Both sides are compared as diameters: the pin hole spans lockDiameter ± pinDiameter. In
        // the example above a 5 mm pin on 34 reaches from 29 to 39, within 24 and 44.
        if (!(c.lockDiameter - c.pinDiameter > c.bore &&
              c.lockDiameter + c.pinDiameter < 2 * reachRadius))
            Refuse("pinDiameter", "Внимание ошибка: отверстие под штифт " + Mm(c.pinDiameter, sep) +
                                      " мм на диаметре " + Mm(c.lockDiameter, sep) +
                                      " мм не умещается в стенке между отверстием d и "
                                      "самой глубокой точкой кромки (диаметры " +
                                      Mm(c.bore, sep) + " и " + Mm(2 * reachRadius, sep) + " мм)!");
    } else if (!(c.lockDiameter > c.bore && c.lockDiameter < 2 * reachRadius)) {
        // Serrations are checked by their diameter alone, which must lie strictly between the bore
        // and the deepest point of the edge.
        Refuse("lockDiameter", "Внимание ошибка: рифления на диаметре " + Mm(c.lockDiameter, sep) +
                                   " мм лежат вне стенки между отверстием d и самой глубокой "
                                   "точкой кромки (диаметры " +
                                   Mm(c.bore, sep) + " и " + Mm(2 * reachRadius, sep) + " мм)!");
    }

    // within half the wall, so that the default never reaches the bore
    c.chipGap =
        t.Read(&DesignBody::chipGap, "chipGap", std::min(ChipGapOfRmax * s.Rmax, c.wall / 2));
    if (!(c.chipGap >= 0))
        Refuse("chipGap", "Внимание ошибка: зазор для стружки не может быть отрицательным!");
    // The gap is cut inwards from the deepest point of the edge, so its bottom has to stay outside
    // the bore's radius, not its diameter.
    c.chipBottomRadius = reachRadius - c.chipGap;
    if (!(c.chipBottomRadius > c.bore / 2))
        Refuse("chipGap", "Внимание ошибка: выемка для стружки глубиной " + Mm(c.chipGap, sep) +
                              " мм за самую глубокую точку кромки прорезает отверстие d = " +
                              Mm(c.bore, sep) + " мм!");
    c.chipAngle =
        t.Angle(&DesignBody::chipAngle, "chipAngle", "угол выемки для стружки", DefaultChipAngle);

    // The body may be wider than the cutting edge but never narrower; with no text it is exactly
    // as wide, extra edges included.
    c.width = t.Read(&DesignBody::width, "width", b.overallWidth);
    if (!(c.width >= b.overallWidth))
        Refuse("width", "Внимание ошибка: ширина корпуса " + Mm(c.width, sep) +
                            " мм меньше ширины кромки с дополнительными кромками " +
                            Mm(b.overallWidth, sep) + " мм!");
}

// The rollers touching the flanks halfway along them, to 0.1 mm; where rollers so small would
// not stand out of the dovetail (a sharp angle), halfway between the least that stands out and
// the largest that still touches the flank.
double DefaultRollerDiameter(double A, double depth, double angle)
{
    // A roller of radius r touches the flank at height r * (1 + cos angle), which may not exceed
    // the dovetail's depth; solved for the diameter, that gives this bound. Half of it touches the
    // flank halfway along. For depth 10 and 60° these are 13.33 and 6.67.
    const double largest = 2 * depth / (1 + CosDeg(angle));
    const auto standsOut = [&](double dr) {
        return DovetailMeasuringSize(A, depth, angle, dr) > A && dr <= largest;
    };
    double dr = depth / (1 + CosDeg(angle));
    if (!standsOut(dr)) {
        // Least is the diameter at which the size over rollers equals the dovetail width, found by
        // solving DovetailMeasuringSize for dr. For depth 5 and 30° the halfway roller of 2.68 is
        // below the least, 3.66; the largest is 5.36, so 4.51 is taken and rounded to 4.5.
        const double cotHalf = Div(CosDeg(angle / 2), SinDeg(angle / 2));
        const double least = 2 * depth * Div(CosDeg(angle), SinDeg(angle)) / (1 + cotHalf);
        dr = (least + largest) / 2;
    }
    // Rounding can push the diameter past either bound when they lie close together; the unrounded
    // value is kept then.
    const double rounded = std::round(dr * 10) / 10;
    return standsOut(rounded) ? rounded : dr;
}

// Dovetail width, depth, rollers, thickness and height follow one another, each default built on
// the values accepted before it. An overall width of 50 at 60° gives a dovetail 40 wide and 10
// deep, a root of 28.45, rollers of 6.7 and a size over them of 46.76. With deepest depth 8, the
// thickness is 28 and the height 84.
void DesignPrismatic(CutterBody& b, const BodyTexts& t)
{
    const char sep = t.Separator();
    PrismaticBody& p = b.prism;
    p.dovetailAngle = t.Angle(&DesignBody::dovetailAngle, "dovetailAngle", "угол ласточкина хвоста",
                              DefaultDovetailAngle);
    p.dovetailWidth =
        t.Positive(&DesignBody::dovetailWidth, "dovetailWidth", "ширина ласточкина хвоста",
                   DownTo(DovetailWidthOfCutterWidth * b.overallWidth, 1));
    if (!(p.dovetailWidth <= b.overallWidth))
        Refuse("dovetailWidth", "Внимание ошибка: ласточкин хвост шириной " +
                                    Mm(p.dovetailWidth, sep) + " мм шире резца (" +
                                    Mm(b.overallWidth, sep) + " мм)!");
    // a quarter of the width, and below 45° no deeper than leaves half the width at the root
    const double tanA = TanDeg(p.dovetailAngle);
    p.dovetailDepth =
        t.Positive(&DesignBody::dovetailDepth, "dovetailDepth", "глубина ласточкина хвоста",
                   DownTo(DovetailDepthOfWidth * p.dovetailWidth * std::min(1.0, tanA), 0.5));
    // Checked before the rollers, because a typed depth can be too great for the angle and make
    // the flanks meet.
    p.dovetailRootWidth = DovetailRootWidth(p.dovetailWidth, p.dovetailDepth, p.dovetailAngle);
    if (!(p.dovetailRootWidth > 0))
        Refuse("dovetailDepth", "Внимание ошибка: при глубине " + Mm(p.dovetailDepth, sep) +
                                    " мм и угле " + RealToText(p.dovetailAngle, sep) +
                                    "° боковые стороны ласточкина хвоста сходятся!");
    const double cosA = CosDeg(p.dovetailAngle);
    p.rollerDiameter =
        t.Positive(&DesignBody::rollerDiameter, "rollerDiameter", "диаметр роликов",
                   DefaultRollerDiameter(p.dovetailWidth, p.dovetailDepth, p.dovetailAngle));
    // The same upper bound as in DefaultRollerDiameter, applied here to a typed diameter as well;
    // the lower bound is the measuring size check below.
    if (!(p.rollerDiameter <= 2 * p.dovetailDepth / (1 + cosA)))
        Refuse("rollerDiameter", "Внимание ошибка: ролик диаметром " + Mm(p.rollerDiameter, sep) +
                                     " мм не касается боковой стороны ласточкина хвоста: "
                                     "наибольший " +
                                     Mm(2 * p.dovetailDepth / (1 + cosA), sep) + " мм!");
    p.measuringSize =
        DovetailMeasuringSize(p.dovetailWidth, p.dovetailDepth, p.dovetailAngle, p.rollerDiameter);
    if (!(p.measuringSize > p.dovetailWidth))
        Refuse("rollerDiameter", "Внимание ошибка: ролики диаметром " + Mm(p.rollerDiameter, sep) +
                                     " мм не выступают за ласточкин хвост: размер по ним не "
                                     "измерить!");

    // Behind the edge and the dovetail the default leaves at least the greater of their two
    // depths: 10 + 8 + 10 = 28 leaves a wall of 10. Rounding up can only add to it, so the wall
    // check can fail only for a typed thickness.
    const double behind = std::max(b.deepestDepth, p.dovetailDepth);
    p.thickness = t.Positive(&DesignBody::thickness, "thickness", "толщина резца",
                             std::ceil(p.dovetailDepth + b.deepestDepth + behind));
    p.wall = p.thickness - p.dovetailDepth - b.deepestDepth;
    if (!(p.wall > 0))
        Refuse("thickness", "Внимание ошибка: при толщине " + Mm(p.thickness, sep) +
                                " мм за самой глубокой точкой кромки (" + Mm(b.deepestDepth, sep) +
                                " мм) и ласточкиным хвостом (" + Mm(p.dovetailDepth, sep) +
                                " мм) не остается корпуса!");
    p.height =
        t.Positive(&DesignBody::height, "height", "высота резца", HeightOfThickness * p.thickness);
}

// Needs a fresh b, since the width is added to what it already holds and the depth only grows. The
// steps must be computed first, as StepP gives the profile's depth.
void Compute(const CalculationState& s, const BodyTexts& t, CutterBody& b)
{
    b.circular = s.CutterKind == CutterKind::Circular;
    const ProfileAngles angles = ProfileAnglesOf(s);
    for (int i = 1; i <= s.SegmentCount; ++i)
        b.profileWidth += s.SegmentLength[i];
    for (int k = 1; k <= s.StepCount; ++k)
        b.profileDepth = std::max(b.profileDepth, s.StepP[k]);
    // The extra edges continue the outer ends of the profile: the first diameter of the first
    // segment and the second diameter of the last. Without segments both start at depth 0.
    const double leftDepth = s.SegmentCount ? DepthOfDiameter(s, angles, s.D1[1].value) : 0;
    const double rightDepth =
        s.SegmentCount ? DepthOfDiameter(s, angles, s.D2[s.SegmentCount].value) : 0;
    b.left = EdgeOf(t, &DesignBody::leftEdgeWidth, "leftEdgeWidth", &DesignBody::leftEdgeAngle,
                    "leftEdgeAngle", leftDepth);
    b.right = EdgeOf(t, &DesignBody::rightEdgeWidth, "rightEdgeWidth", &DesignBody::rightEdgeAngle,
                     "rightEdgeAngle", rightDepth);
    b.overallWidth = b.left.width + b.profileWidth + b.right.width;
    // An extra edge can reach deeper than the profile itself, so it takes part in the deepest
    // depth, on which the walls of both body kinds depend.
    b.deepestDepth = std::max({b.profileDepth, b.left.endDepth, b.right.endDepth});
    if (b.circular)
        DesignCircular(b, s, t);
    else
        DesignPrismatic(b, t);
    // Set last, so a body abandoned by a refusal is not marked as computed.
    b.computed = true;
}

// Ties each field's name, the one refusals carry, to its label, cutter kind and place in
// DesignBody. The lock is a choice rather than a text and has no entry. Adding a dimension means
// raising the array size too.
constexpr std::array<BodyField, 18> Fields{{
    {"bore", "Диаметр отверстия d (H7), мм:", BodyFieldKind::Circular, &DesignBody::bore},
    {"lockDiameter", "Диаметр рифлений или центров штифта, мм:", BodyFieldKind::Circular,
     &DesignBody::lockDiameter},
    {"pinDiameter", "Диаметр отверстия под штифт, мм:", BodyFieldKind::Circular,
     &DesignBody::pinDiameter},
    {"chipGap", "Выемка для стружки за профилем, мм:", BodyFieldKind::Circular,
     &DesignBody::chipGap},
    {"chipAngle", "Угол выемки для стружки, °:", BodyFieldKind::Circular, &DesignBody::chipAngle},
    {"width", "Ширина корпуса, мм:", BodyFieldKind::Circular, &DesignBody::width},
    {"leastWall", "Наименьшая стенка, мм:", BodyFieldKind::Circular, &DesignBody::leastWall},
    {"leastChipGap", "Наименьшая выемка для стружки, мм:", BodyFieldKind::Circular,
     &DesignBody::leastChipGap},
    {"height", "Высота резца, мм:", BodyFieldKind::Prismatic, &DesignBody::height},
    {"thickness", "Толщина резца, мм:", BodyFieldKind::Prismatic, &DesignBody::thickness},
    {"dovetailAngle", "Угол ласточкина хвоста, °:", BodyFieldKind::Prismatic,
     &DesignBody::dovetailAngle},
    {"dovetailWidth", "Ширина ласточкина хвоста, мм:", BodyFieldKind::Prismatic,
     &DesignBody::dovetailWidth},
    {"dovetailDepth", "Глубина ласточкина хвоста, мм:", BodyFieldKind::Prismatic,
     &DesignBody::dovetailDepth},
    {"rollerDiameter", "Диаметр роликов, мм:", BodyFieldKind::Prismatic,
     &DesignBody::rollerDiameter},
    {"leftEdgeWidth", "Доп. кромка слева: ширина, мм:", BodyFieldKind::Both,
     &DesignBody::leftEdgeWidth},
    {"leftEdgeAngle", "Доп. кромка слева: угол, °:", BodyFieldKind::Both,
     &DesignBody::leftEdgeAngle},
    {"rightEdgeWidth", "Доп. кромка справа: ширина, мм:", BodyFieldKind::Both,
     &DesignBody::rightEdgeWidth},
    {"rightEdgeAngle", "Доп. кромка справа: угол, °:", BodyFieldKind::Both,
     &DesignBody::rightEdgeAngle},
}};

} // namespace

bool BodyField::Of(bool circular) const
{
    // For a field of one kind, both sides agree when it is circular on a circular cutter, or not
    // circular on a prismatic one.
    return of == BodyFieldKind::Both || (of == BodyFieldKind::Circular) == circular;
}

std::span<const BodyField> BodyFields()
{
    return Fields;
}

const char* BodyLockName(BodyLock lock)
{
    return lock == BodyLock::PinHole ? "pin" : "serrations";
}

// Inverse of BodyLockName; the match is exact, and an unknown name gives no lock rather than a
// default.
std::optional<BodyLock> BodyLockNamed(std::string_view name)
{
    if (name == "serrations")
        return BodyLock::Serrations;
    if (name == "pin")
        return BodyLock::PinHole;
    return std::nullopt;
}

double DovetailRootWidth(double A, double t, double a)
{
    // Each flank runs inwards by t * cot(a) over the depth: 40 wide, 10 deep at 60° leaves 40 -
    // 11.55 = 28.45. Zero or less means the flanks meet, which the caller has to check.
    return Finite(A - 2 * t * Div(CosDeg(a), SinDeg(a)));
}

double DovetailMeasuringSize(double A, double t, double a, double dr)
{
    // a roller of radius r in a corner of angle a touches both sides with its centre on the
    // bisector, r cot(a/2) from the corner along the shoulder
    const double cotHalf = Div(CosDeg(a / 2), SinDeg(a / 2));
    // On each side the roller's outermost point lies r * cot(a/2) + r from the corner, and both
    // sides together make dr * (1 + cot(a/2)).
    return Finite(DovetailRootWidth(A, t, a) + dr * (1 + cotHalf));
}

// Leaves the state untouched. After a refusal the returned body holds only what was computed
// before the refused field, so the refusal has to be looked at first.
CutterBodyOutcome CutterBodyOf(const CalculationState& state, const DesignBody& texts,
                               char decimalSeparator)
{
    CutterBodyOutcome out;
    try {
        Compute(state, BodyTexts(texts, decimalSeparator), out.body);
    } catch (const BodyRefusal& refusal) {
        out.refusal = refusal;
    }
    return out;
}

std::optional<BodyRefusal> DesignCutterBody(CalculationState& state, const DesignBody& texts,
                                            char decimalSeparator)
{
    CutterBodyOutcome outcome = CutterBodyOf(state, texts, decimalSeparator);
    // A refused text leaves the body designed earlier in place.
    if (!outcome.refusal)
        state.Body = outcome.body;
    return outcome.refusal;
}

// Stores the text unconverted and regardless of cutter kind; a wrong number shows up only at the
// next design. An unknown name changes nothing and returns false.
bool SetBodyField(DesignBody& body, std::string_view field, std::string text)
{
    for (const BodyField& f : BodyFields())
        if (field == f.name) {
            body.*f.text = std::move(text);
            return true;
        }
    return false;
}

std::string NameOfBodyEdit(std::string_view field)
{
    return "Изменить " + std::string(field);
}

// Gives texts for the dimensions of the state's cutter kind and leaves the other kind's unset. If
// even the defaults do not fit the profile, every text stays unset.
DesignBody DefaultBodyTexts(const CalculationState& state, char sep)
{
    DesignBody out;
    CutterBody b;
    try {
        // The temporary texts live until this call ends, which is as long as BodyTexts needs its
        // reference.
        Compute(state, BodyTexts(DesignBody{}, sep), b);
    } catch (const BodyRefusal&) {
        return out;
    } catch (const ArithmeticFault&) {
        return out; // a profile whose depths fault has no defaults to show
    }
    const auto text = [sep](double x) {
        return std::optional<std::string>(RealToText(Round3(x), sep));
    };
    out.leftEdgeWidth = text(b.left.width);
    out.leftEdgeAngle = text(b.left.angle);
    out.rightEdgeWidth = text(b.right.width);
    out.rightEdgeAngle = text(b.right.angle);
    if (b.circular) {
        const CircularBody& c = b.circle;
        out.bore = text(c.bore);
        out.lock = c.lock;
        out.lockDiameter = text(c.lockDiameter);
        // The default lock is serrations, for which no pin diameter is computed, so half the wall
        // is taken here and rounded down to 0.5 mm: a wall of 7.5 gives 3.5.
        out.pinDiameter = text(DownTo(c.wall / 2, 0.5));
        out.chipGap = text(c.chipGap);
        out.chipAngle = text(c.chipAngle);
        out.width = text(c.width);
        out.leastWall = text(c.leastWall);
        out.leastChipGap = text(c.leastChipGap);
    } else {
        const PrismaticBody& p = b.prism;
        out.height = text(p.height);
        out.thickness = text(p.thickness);
        out.dovetailAngle = text(p.dovetailAngle);
        out.dovetailWidth = text(p.dovetailWidth);
        out.dovetailDepth = text(p.dovetailDepth);
        out.rollerDiameter = text(p.rollerDiameter);
    }
    return out;
}

} // namespace core
