/*
 * Turns a designed cutter body into Russian notes and, for a circular one, into two checks of a
 * measured value against its least allowed value. BodyChecksOf yields the pairs and
 * ShortBodyCheckNote words a pair that falls short, while BodyNotes lists the sizes and ends with
 * the line of ExtraEdgesNote. UndesignedBodyReason supplies the `undesigned` text that BodyNotes
 * takes, by trying the design with default inputs. Lengths pass through Round3 and angles through
 * Round2 before they become text.
 */
#include "core/BodyChecks.h"

#include "core/ArithmeticFault.h"
#include "core/CalculationState.h"
#include "core/NumericEntry.h"

#include <algorithm>

namespace core {

namespace {

std::string Mm(double x, char sep)
{
    return RealToText(Round3(x), sep) + "мм";
}

std::string Degrees(double x, char sep)
{
    return RealToText(Round2(x), sep) + "°";
}

// "+0.025" as a drawing writes the upper deviation of a fit
std::string Upper(double x, char sep)
{
    return "+" + RealToText(Round3(x), sep);
}

DesignCheckNote CircularSizes(const CircularBody& c, char sep)
{
    const std::string lock =
        c.lock == BodyLock::PinHole
            ? "отверстие под штифт Ø" + Mm(c.pinDiameter, sep) + " на Ø" + Mm(c.lockDiameter, sep)
            : "рифления на торце на Ø" + Mm(c.lockDiameter, sep);
    return {"Корпус: ",
            {"D = " + Mm(c.outerDiameter, sep),
             "d = " + RealToText(Round3(c.bore), sep) + "H7(" + Upper(c.boreUpper, sep) + ")", lock,
             "выемка для стружки " + Mm(c.chipGap, sep) + " под " + Degrees(c.chipAngle, sep),
             "передняя поверхность на " + Mm(c.rakeOffset, sep) + " от оси",
             "ширина " + Mm(c.width, sep),
             "стенка " + Mm(c.wall, sep) + " (не меньше " + Mm(c.leastWall, sep) + ")",
             "выемка за профилем не меньше " + Mm(c.leastChipGap, sep)},
            "",
            false,
            3};
}

std::vector<DesignCheckNote> PrismaticSizes(const PrismaticBody& p, char sep)
{
    return {
        {"Корпус: ",
         {"высота " + Mm(p.height, sep), "толщина " + Mm(p.thickness, sep),
          "ласточкин хвост " + Degrees(p.dovetailAngle, sep) + ", ширина " +
              Mm(p.dovetailWidth, sep) + ", глубина " + Mm(p.dovetailDepth, sep)},
         "",
         false,
         2},
        {"Размер по роликам Ø" + Mm(p.rollerDiameter, sep) + ": M = " + Mm(p.measuringSize, sep),
         {},
         ""}};
}

} // namespace

std::vector<BodyCheck> BodyChecksOf(const CutterBody& b)
{
    if (!b.computed || !b.circular)
        return {};
    return {{"Стенка от отверстия до самой глубокой точки кромки",
             "возьмите меньший d или больший Rmax", b.circle.wall, b.circle.leastWall},
            {"Выемка для стружки за самой глубокой точкой кромки",
             "углубите выемку или возьмите меньший d", b.circle.chipGap, b.circle.leastChipGap}};
}

// Words the shortfall without testing it: the caller passes a check for which Short() holds, or
// the sentence is untrue.
DesignCheckNote ShortBodyCheckNote(const BodyCheck& check, char sep)
{
    return {std::string(check.name) + " " + Mm(check.value, sep) + " меньше наименьшей " +
                Mm(check.least, sep) + ": " + check.remedy,
            {},
            ""};
}

std::vector<DesignCheckNote> BodyNotes(const CutterBody& b, const std::string& undesigned, char sep)
{
    // A reason outranks everything else: it becomes the sole note, and no sizes are listed beside
    // it.
    if (!undesigned.empty())
        return {{"Корпус резца не рассчитан: " + undesigned, {}, ""}};
    if (!b.computed)
        return {};
    std::vector<DesignCheckNote> notes;
    if (b.circular)
        notes.push_back(CircularSizes(b.circle, sep));
    else
        notes = PrismaticSizes(b.prism, sep);
    const std::string edges = ExtraEdgesNote(b, sep);
    if (!edges.empty())
        notes.push_back({edges, {}, ""});
    return notes;
}

std::string ExtraEdgesNote(const CutterBody& b, char sep)
{
    // One edge of non-zero width is enough for both to be listed, so a left width of 0 beside a
    // right one of 3 still names the two sides.
    if (!b.computed || (b.left.width == 0 && b.right.width == 0))
        return {};
    const auto edge = [sep](const char* side, const ExtraEdge& e) {
        return std::string(side) + " " + Mm(e.width, sep) + " под " + Degrees(e.angle, sep);
    };
    return "Дополнительные кромки: " + edge("слева", b.left) + ", " + edge("справа", b.right) +
           "; ширина резца " + Mm(b.overallWidth, sep);
}

// Runs the design once more with default inputs and keeps just its refusal; the state is const and
// stays as it was. Without profile steps there is nothing to design, so no reason is given.
std::string UndesignedBodyReason(const CalculationState& s)
{
    if (s.Body.computed || s.StepCount == 0)
        return {};
    CutterBodyOutcome outcome;
    // A division by zero or an overflow in the trial becomes the reason itself; exceptions of
    // other types pass on to the caller.
    try {
        outcome = CutterBodyOf(s, {});
    } catch (const ArithmeticFault& fault) {
        return fault.what();
    }
    if (!outcome.refusal)
        return {};
    // the refusal's words without its call to attention: the note says what it is
    std::string why = outcome.refusal->text;
    // The prefix and one closing "!" are cut independently, so "Внимание ошибка: X!" gives "X" and
    // a text without either stays whole.
    const std::string attention = "Внимание ошибка: ";
    if (why.rfind(attention, 0) == 0)
        why.erase(0, attention.size());
    if (!why.empty() && why.back() == '!')
        why.pop_back();
    return why;
}

} // namespace core
