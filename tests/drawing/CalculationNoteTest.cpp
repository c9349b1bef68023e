/*
 * Runs sample cutter designs through the calculation, builds the calculation note from the outcome
 * and checks the note against the calculation's state. NoteOf makes the run and its note for a
 * design, and LinesOf picks out the formula lines. Parse then reads the printed numbers back,
 * HalfUnit says how far rounding may have moved them, and Evaluate works the formula again from
 * them. Further tests look at the order of the sections, the results' working drawing, the cutter
 * body's section and the index markup. The separator of a case has to follow its design through
 * the run, the note and the parsing.
 */
#include "core/CalculationNote.h"
#include "core/NumericEntry.h"
#include "drawing/DesignRunOnCopy.h"
#include "support/DesignTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <string>

namespace {

using core::NoteFormula;

// A reviewer's own working of each formula, from the numbers in the order the line shows them.
double Evaluate(NoteFormula formula, const std::vector<double>& x)
{
    // Angles are printed in degrees while the standard functions take radians, so the lambdas
    // multiply by this and the arcsine and arctangent cases divide by it: sinD(30) is 0.5, and
    // asin(0.5) / degree is 30 again.
    constexpr double degree = std::numbers::pi / 180;
    const auto sinD = [&](double v) { return std::sin(v * degree); };
    const auto cosD = [&](double v) { return std::cos(v * degree); };
    const auto tanD = [&](double v) { return std::tan(v * degree); };
    switch (formula) {
    // The mean of the two limit sizes, with the deviations added under their own signs: 40, 0.1
    // and -0.3 give (40.1 + 39.7) / 2 = 39.9.
    case NoteFormula::SymmetricDiameter:
        return ((x[0] + x[1]) + (x[0] + x[2])) / 2;
    case NoteFormula::HalfDifference:
        return (x[0] - x[1]) / 2;
    case NoteFormula::Minimum:
        return *std::min_element(x.begin(), x.end());
    case NoteFormula::Half:
        return x[0] / 2;
    case NoteFormula::CosProduct:
        return x[0] * cosD(x[1]);
    case NoteFormula::SinProduct:
        return x[0] * sinD(x[1]);
    case NoteFormula::AngleSum:
        return x[0] + x[1];
    case NoteFormula::RakeAngle:
        return std::asin(x[0] / (x[1] / 2)) / degree;
    // Dividing the square by 4 squares half of x[0], so the first number goes in whole, not
    // halved: 10, 3 and 1 give sqrt(25 - 9) - 1 = 3.
    case NoteFormula::RakeDistance:
        return std::sqrt(x[0] * x[0] / 4 - x[1] * x[1]) - x[2];
    case NoteFormula::PrismaticDepth:
        return x[0] * cosD(x[1]);
    case NoteFormula::CutterRadius:
        return std::hypot(x[0] - x[1], x[2]);
    case NoteFormula::Difference:
        return x[0] - x[1];
    case NoteFormula::AbsDifference:
        return std::abs(x[0] - x[1]);
    case NoteFormula::HalfAbsDifference:
        return std::abs(x[0] - x[1]) / 2;
    case NoteFormula::HalfMinimum:
        return std::min(x[0], x[1]) / 2;
    case NoteFormula::CutterAngle:
        return std::asin(x[0] / x[1]) / degree;
    case NoteFormula::LargerCutterRadius:
        return x[0] - std::min(x[1], x[2]);
    case NoteFormula::Lever:
        return (x[0] * cosD(x[1]) + x[2]) / (x[0] + x[3]);
    case NoteFormula::AlfaSensitivity:
        return x[0] * x[1] * x[2] * sinD(x[3]) / (x[2] + x[4]);
    // Dividing by the tangent of 90 - x[3] multiplies by the tangent of x[3]. At x[3] = 0 the
    // divisor is huge but finite in doubles, so the first term drops to practically nothing.
    case NoteFormula::GammaPrismatic:
        return x[0] * (x[1] * x[2] / tanD(90 - x[3]) - x[2] * x[4] * sinD(x[5]) / (x[4] + x[6]));
    case NoteFormula::GammaCircular:
        return x[0] * (x[1] * x[2] * x[3] * cosD(90 - x[4]) / (x[3] * sinD(90 - x[4]) - x[0]) -
                       x[2] * x[5] * sinD(x[6]) / (x[5] + x[7]));
    case NoteFormula::DepthPrismatic:
        return x[0] / sinD(90 - x[1]);
    case NoteFormula::DepthCircular:
        return x[0] * (x[1] - x[2]) / (x[1] * sinD(90 - x[3]) - x[4]);
    // The second number is an exponent, and each whole unit of it takes five per cent off: 10 and
    // 2 give 10 * 0.9025 = 9.025.
    case NoteFormula::Shrunk:
        return x[0] * std::pow(0.95, x[1]);
    case NoteFormula::SearchError:
        return std::hypot(x[0] * x[1], x[2] * x[3]) + x[4] * x[5] - x[6];
    case NoteFormula::AngularError:
        return std::hypot(x[0] * x[1], x[2] * x[3]);
    case NoteFormula::StepTolerance:
        return (x[0] - x[1]) / x[2];
    case NoteFormula::HeightTolerance:
        return cosD(x[0]) * (x[1] * x[2]) / 114.6;
    case NoteFormula::SharpeningTolerance:
        return sinD(90 - x[0] - x[1]) * (x[2] * x[3]) / 114.6;
    case NoteFormula::Same:
        return x[0];
    case NoteFormula::Negated:
        return -x[0];
    case NoteFormula::Third:
        return x[0] / 3;
    case NoteFormula::NegatedThird:
        return -x[0] / 3;
    case NoteFormula::TwoThirdsPlus:
        return x[0] * 2 / 3 + x[1];
    // The absolute value makes the angle positive whichever end is larger, and the 2 puts half of
    // the difference on one side of the axis: 30, 40 and 5 give atan(10 / 10), which is 45
    // degrees.
    case NoteFormula::ConeInclination:
        return std::atan(std::abs(x[1] - x[0]) / (2 * x[2])) / degree;
    case NoteFormula::NormalClearance:
        return std::atan(tanD(x[0]) * std::cos(x[1] * degree)) / degree;
    case NoteFormula::EdgeDepth:
        return x[0] + x[1] * tanD(x[2]);
    case NoteFormula::Sum:
        return std::accumulate(x.begin(), x.end(), 0.0);
    case NoteFormula::Maximum:
        return *std::max_element(x.begin(), x.end());
    case NoteFormula::Twice:
        return 2 * x[0];
    case NoteFormula::TwoDifferences:
        return x[0] - x[1] - x[2];
    case NoteFormula::HalfLast:
        return x[0] - x[1] - x[2] / 2;
    // A stated value has no formula to work, so callers must skip such lines before calling. The
    // switch has no default: a formula added without a case here also falls through to the failure
    // below instead of passing unnoticed.
    case NoteFormula::Stated:
        break;
    }
    ADD_FAILURE() << "no working for a stated value";
    return 0;
}

// What a number printed with this many places may be off its value: half its last unit; a
// number shown as held carries fifteen significant digits.
double HalfUnit(const core::NoteNumber& number)
{
    // Fifteen significant digits of 1.0 end at the unit 1e-14, half of which is 5e-15 of the
    // value. For larger leading digits the bound is looser than needed, never tighter. A held zero
    // gives a bound of zero.
    if (number.places == core::NoteNumber::AsHeld)
        return std::abs(number.value) * 5e-15;
    // Two places give 0.5 * 0.01 = 0.005, and no places give 0.5.
    return 0.5 * std::pow(10.0, -number.places);
}

// Turns a number as the note prints it back into a double. The text is taken by value because the
// brackets and the separator are edited in place before the conversion.
double Parse(std::string text, char separator)
{
    // One outer pair of brackets is dropped, so "(-0.1)" reads as -0.1; strtod would stop at the
    // bracket and read nothing.
    if (text.starts_with('(') && text.ends_with(')'))
        text = text.substr(1, text.size() - 2);
    // strtod expects a point in the default locale, so "12,5" would otherwise end at the comma and
    // give 12.
    std::replace(text.begin(), text.end(), separator, '.');
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end on the first character it could not use. Anything but the closing zero
    // there means that the text held more than a number.
    EXPECT_EQ(*end, 0) << "not a number: " << text;
    return value;
}

// A design together with the decimal separator its texts are written in. The two must agree, since
// the same character goes to the run, to the note and to Parse.
struct NoteCase
{
    const char* name;
    core::Design design;
    char separator;
};

// Works on its own copy of the design. Rmax is emptied along with the change of kind, so the
// prismatic case does not carry a radius over from a circular design.
core::Design Prismatic(core::Design d)
{
    d.cutter.kind = core::CutterKind::Prismatic;
    d.cutter.Rmax.reset();
    return d;
}

// The counterpart of Prismatic: a circular cutter is given its radius here. The radius is text
// like the design's other entries, so a fraction in it would have to use the separator of the
// case.
core::Design Circular(core::Design d, const char* Rmax)
{
    d.cutter.kind = core::CutterKind::Circular;
    d.cutter.Rmax = Rmax;
    return d;
}

// Builds the designs afresh at every call. The circular stepped shaft has to stay first: two tests
// take front(), and one of them expects the title and the sections of a round cutter.
std::vector<NoteCase> Cases()
{
    using namespace design_texts;
    return {
        {"circular stepped shaft", SteppedShaft(), '.'},
        {"prismatic stepped shaft", Prismatic(SteppedShaft()), '.'},
        {"prismatic grooved pin", GroovedPin(), '.'},
        {"circular grooved pin", Circular(GroovedPin(), "45"), '.'},
        {"circular shaft by classes, comma", WithSeparator(ClassedShaft(), ','), ','},
    };
}

// Keeps the run beside its note, because the tests compare the note's lines with the state they
// were built from.
struct RunNote
{
    drawing::DesignRunOutcome run;
    core::CalculationNote note;
};

// Calculates a copy of the case's design from a fresh state and builds the note from the outcome.
// A refusal is reported as a failure under the case's name but does not end the test.
RunNote NoteOf(const NoteCase& c)
{
    // The note starts empty because it can be built only from the state and pages of the finished
    // run.
    RunNote out{drawing::RunDesignOnCopy(c.design, core::CalculationState{}, c.separator), {}};
    EXPECT_FALSE(out.run.refusal) << c.name;
    out.note =
        core::BuildCalculationNote(out.run.state, out.run.pages, "example.fcut", {}, c.separator);
    return out;
}

// Collects the formula lines in the order of the note, passing over the other kinds of block. The
// pointers lead into the note itself, so it must outlive the list; callers hold it in a local
// variable.
std::vector<const core::NoteLine*> LinesOf(const core::CalculationNote& note)
{
    std::vector<const core::NoteLine*> lines;
    for (const core::NoteSection& section : note.sections)
        for (const core::NoteBlock& block : section.blocks)
            if (block.kind == core::NoteBlockKind::Formula)
                lines.push_back(&block.line);
    return lines;
}

// Checks every input and result of a formula line in two ways: its text must occur in the printed
// line, and the text read back must lie within half a unit of the value held. The results are then
// compared with the state.
TEST(CalculationNote, EveryPrintedNumberIsTheCalculationsValueRoundedAsShown)
{
    for (const NoteCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RunNote made = NoteOf(c);
        const core::CalculationState& s = made.run.state;
        std::map<std::string, double> results;
        for (const core::NoteLine* line : LinesOf(made.note)) {
            const std::string printed = core::PlainText(line->Text(c.separator));
            const auto check = [&](const core::NoteNumber& number, const std::string& text) {
                EXPECT_NE(printed.find(text), std::string::npos) << printed << " lacks " << text;
                // The separator the case does not use must not appear: a point in a comma case, a
                // comma in a point case.
                EXPECT_EQ(text.find(c.separator == '.' ? ',' : '.'), std::string::npos) << text;
                // The small factor leaves room for a value that lies exactly between two printed
                // ones. Printing 2.345 as 2.35 is off by the full 0.005, and the arithmetic in
                // binary may add a trace more.
                EXPECT_NEAR(Parse(text, c.separator), number.value, HalfUnit(number) * 1.000001)
                    << printed;
            };
            for (std::size_t i = 0; i < line->inputs.size(); ++i)
                check(line->inputs[i], line->InputText(i, c.separator));
            check(line->result, line->result.Text(c.separator));
            // The markup is taken out of the key, so C_{оп} is looked up as Cоп. emplace keeps the
            // first line of a symbol, and a later line with the same symbol does not replace it.
            results.emplace(core::PlainText(core::ParseNoteMarkup(line->symbol)),
                            line->result.value);
        }
        // the results the tables show are the same doubles the note's lines end on
        const auto expectResult = [&](const std::string& symbol, double value) {
            const auto found = results.find(symbol);
            // ASSERT_NE leaves just this lambda, so a missing symbol is reported and the remaining
            // ones are still checked. It also keeps the next line from reading past the end of the
            // map.
            ASSERT_NE(found, results.end()) << symbol;
            EXPECT_EQ(found->second, value) << symbol;
        };
        expectResult("Dmin", s.Dmin);
        // Segments and steps are counted from 1, in the state's arrays as in the printed indices.
        for (int i = 1; i <= s.SegmentCount; ++i) {
            const std::string n = std::to_string(i);
            expectResult("D'1," + n, s.D1[i].value);
            expectResult("Tlдет," + n, s.PartLengthTol[i]);
            expectResult("Tlин," + n, s.CutterLengthTol[i]);
            expectResult("Lин," + n, s.CutterLength[i]);
        }
        for (int k = 1; k <= s.StepCount; ++k) {
            const std::string n = std::to_string(k);
            expectResult("C" + n, s.StepC[k]);
            expectResult("T" + n, s.CutterStepDepth[k]);
            expectResult("P" + n, s.StepP[k]);
            expectResult("ΔC" + n, s.StepDeltaC[k]);
            expectResult("tдет," + n, s.PartStepDepth[k]);
            expectResult("Ttдет," + n, s.PartStepTol[k]);
            expectResult("Tt" + n, s.CutterStepTol[k]);
        }
        expectResult("Cоп", s.RefC);
        expectResult("Pоп", s.RefP);
        expectResult("Tα = TA", s.Talfa);
        expectResult("Tγ = TG", s.Tgamma);
        // Both cases of the letter are separate keys: H and h, TH and Th are four different
        // results.
        if (s.CutterKind == core::CutterKind::Circular) {
            expectResult("H", s.H);
            expectResult("h", s.h);
            expectResult("Th", s.Th);
            expectResult("TH", s.TH);
        } else {
            EXPECT_EQ(results.count("Th"), 0u) << "a prismatic cutter has no setting height";
        }
    }
}

// Works each formula again from the rounded numbers a reader sees, not from the held values, and
// compares it with the printed result. The permitted gap is computed for each line from the
// rounding of its own numbers.
TEST(CalculationNote, EveryLineRecomputedFromItsPrintedNumbersGivesItsPrintedResult)
{
    for (const NoteCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RunNote made = NoteOf(c);
        int worked = 0;
        for (const core::NoteLine* line : LinesOf(made.note)) {
            // Evaluate reports a failure for stated values, so these lines are passed over and not
            // counted.
            if (line->formula == NoteFormula::Stated)
                continue;
            ++worked;
            std::vector<double> x;
            for (std::size_t i = 0; i < line->inputs.size(); ++i)
                x.push_back(Parse(line->InputText(i, c.separator), c.separator));
            const double printed = Parse(line->result.Text(c.separator), c.separator);
            const double recomputed = Evaluate(line->formula, x);
            // each printed input off by up to half its last unit moves the result by about
            // that much times the formula's slope there
            double allowed = HalfUnit(line->result) + 1e-12 * std::max(1.0, std::abs(printed));
            for (std::size_t i = 0; i < x.size(); ++i) {
                const double h = HalfUnit(line->inputs[i]);
                // An input held exactly at zero has no rounding to allow for.
                if (h == 0)
                    continue;
                // One input is moved at a time and the others stay as printed, so the loop adds up
                // the separate effects.
                std::vector<double> up = x, down = x;
                up[i] += h;
                down[i] -= h;
                // Half the distance between the two workings is the effect of one rounding. For
                // the half of 12.3, printed to one place, the step is 0.05 and the allowance grows
                // by (6.175 - 6.125) / 2 = 0.025.
                allowed +=
                    std::abs(Evaluate(line->formula, up) - Evaluate(line->formula, down)) / 2;
            }
            EXPECT_NEAR(recomputed, printed, allowed) << core::PlainText(line->Text(c.separator));
        }
        // Guards against passing on nothing: a note with few or no worked lines would go through
        // the loop without a single comparison.
        EXPECT_GT(worked, 30);
    }
}

TEST(CalculationNote, FollowsTheCalculationsStagesInOrderWithThePlaceOfTheBodyKept)
{
    const RunNote made = NoteOf(Cases().front());
    std::vector<std::string> titles;
    for (const core::NoteSection& section : made.note.sections)
        titles.push_back(section.title);
    // The whole list is compared, so a missing, extra or swapped section fails the test. The
    // section on setting and sharpening heights belongs to the round cutter of the first case.
    const std::vector<std::string> expected{"Исходные данные",
                                            "Пересчет диаметров на симметричные",
                                            "Узлы профиля и база",
                                            "Глубины профиля резца",
                                            "Допуски на задний и передний углы",
                                            "Допуски высот ступеней резца",
                                            "Высоты установки и заточки круглого резца",
                                            "Допуски на осевые размеры",
                                            core::CutterBodySectionTitle,
                                            "Проверки конструкции",
                                            "Результаты расчета"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(made.note.title.cutterKind, "Фасонный круглый резец");
    EXPECT_EQ(made.note.title.designName, "example.fcut");
}

// The working drawing among the results' pictures, or the saying of why it is withheld.
TEST(CalculationNote, TheResultsShowTheWorkingDrawingOrSayWhyItIsWithheld)
{
    for (const bool withheld : {false, true}) {
        SCOPED_TRACE(withheld ? "withheld" : "drawn");
        drawing::DesignRunOutcome run =
            drawing::RunDesignOnCopy(design_texts::SteppedShaft(), core::CalculationState{}, '.');
        ASSERT_FALSE(run.refusal);
        // The flag is set by hand after the run, so the drawn and the withheld note come from the
        // same design and differ in this alone.
        run.pages.checks.cutterWithheld = withheld;
        const core::CalculationNote note =
            core::BuildCalculationNote(run.state, run.pages, "example.fcut", {});
        // Relies on the results being the last section of the note.
        const core::NoteSection& results = note.sections.back();
        const auto drawn = std::count_if(results.blocks.begin(), results.blocks.end(),
                                         [](const core::NoteBlock& block) {
                                             return block.kind == core::NoteBlockKind::Picture &&
                                                    block.picture == core::Picture::WorkingDrawing;
                                         });
        const auto said = std::count_if(results.blocks.begin(), results.blocks.end(),
                                        [](const core::NoteBlock& block) {
                                            return block.kind == core::NoteBlockKind::Paragraph &&
                                                   block.text == core::WithheldDrawingText;
                                        });
        // Exactly one of the two may stand in the results: the picture once and no text, or the
        // text once and no picture.
        EXPECT_EQ(drawn, withheld ? 0 : 1);
        EXPECT_EQ(said, withheld ? 1 : 0);
    }
}

// Finds the section by its title, not its position. The reference points into the note passed in,
// which must stay alive while it is used.
const core::NoteSection& BodySection(const core::CalculationNote& note)
{
    const auto found =
        std::find_if(note.sections.begin(), note.sections.end(), [](const core::NoteSection& s) {
            return s.title == core::CutterBodySectionTitle;
        });
    EXPECT_NE(found, note.sections.end());
    return *found;
}

TEST(CalculationNote, TheBodySectionEndsOnTheBodysOwnSizes)
{
    for (const NoteCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RunNote made = NoteOf(c);
        const core::CutterBody& body = made.run.state.Body;
        // Stops the test here if no body was designed, since the sizes compared below would mean
        // nothing.
        ASSERT_TRUE(body.computed);
        std::map<std::string, double> results;
        for (const core::NoteBlock& block : BodySection(made.note).blocks) {
            // The placeholder stands in for a body that was not designed, so it must be gone once
            // there is one.
            EXPECT_NE(block.kind, core::NoteBlockKind::Placeholder);
            if (block.kind == core::NoteBlockKind::Formula)
                results.emplace(core::PlainText(core::ParseNoteMarkup(block.line.symbol)),
                                block.line.result.value);
        }
        // These sizes are common to both kinds of cutter. Those of the circle or the prism are
        // added below, and the wall s is read from a different member for each.
        std::vector<std::pair<std::string, double>> expected{
            {"Pл,к", body.left.endDepth}, {"Pп,к", body.right.endDepth}, {"B", body.overallWidth},
            {"Pmax", body.deepestDepth},  {"bл", body.left.width},       {"bп", body.right.width},
        };
        if (body.circular)
            expected.insert(expected.end(), {{"Dн", body.circle.outerDiameter},
                                             {"s", body.circle.wall},
                                             {"Rc", body.circle.chipBottomRadius},
                                             {"d", body.circle.bore}});
        else
            expected.insert(expected.end(), {{"s", body.prism.wall},
                                             {"A", body.prism.dovetailWidth},
                                             {"M", body.prism.measuringSize}});
        for (const auto& [symbol, value] : expected) {
            const auto found = results.find(symbol);
            ASSERT_NE(found, results.end()) << symbol;
            EXPECT_EQ(found->second, value) << symbol;
        }
    }
}

TEST(CalculationNote, ABodyNotDesignedKeepsItsSectionWithASayingAndNoNumbers)
{
    RunNote made = NoteOf(Cases().front());
    // Just the body is reset; the rest of the state and the pages stay as calculated, so the
    // rebuilt note can differ only through the missing body.
    made.run.state.Body = {};
    const core::CalculationNote note =
        core::BuildCalculationNote(made.run.state, made.run.pages, "example.fcut", {}, '.');
    const core::NoteSection& section = BodySection(note);
    // A single block shows that no formula line is left beside the placeholder.
    ASSERT_EQ(section.blocks.size(), 1u);
    EXPECT_EQ(section.blocks.front().kind, core::NoteBlockKind::Placeholder);
}

TEST(CalculationNote, MarkupSetsIndicesAndPowersApart)
{
    using core::NoteScript;
    struct Case
    {
        const char* markup;
        core::NoteText runs;
    };
    // An underscore lowers and a caret raises what follows: a whole group in braces, otherwise one
    // character. That is a character and not a byte, as γ takes two bytes in UTF-8. A mark with
    // nothing after it stays as plain text.
    const Case cases[] = {
        {"C_{оп}", {{"C", NoteScript::Normal}, {"оп", NoteScript::Sub}}},
        {"r^2 + b^{2}",
         {{"r", NoteScript::Normal},
          {"2", NoteScript::Super},
          {" + b", NoteScript::Normal},
          {"2", NoteScript::Super}}},
        {"S_γ·x", {{"S", NoteScript::Normal}, {"γ", NoteScript::Sub}, {"·x", NoteScript::Normal}}},
        {"a_", {{"a_", NoteScript::Normal}}},
        {"plain", {{"plain", NoteScript::Normal}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::ParseNoteMarkup(c.markup), c.runs) << c.markup;
}

} // namespace
