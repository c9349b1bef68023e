/*
 * Writes a finished calculation out as a note that can be checked by hand: sections of paragraphs,
 * tables, pictures and formula lines. BuildCalculationNote fills the title and lets NoteBuilder
 * walk through the state in the order of the calculation. A formula line keeps its symbols, a
 * template with $0, $1 and so on, the inputs for it and a result that was computed elsewhere, so
 * the template is displayed and not evaluated. Numbers stay numbers until NoteLine::Text formats
 * them with a separator, fills the template and parses the _ and ^ markup into runs.
 */
#include "core/CalculationNote.h"

#include "core/AngleFunctions.h"
#include "core/AxialTolerances.h"
#include "core/CutterProfile.h"
#include "core/DesignChecks.h"
#include "core/NumericEntry.h"
#include "core/ProfileSteps.h"
#include "core/ToleranceSearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace core {

namespace {

// How the note shows what it computes: lengths to a tenth of a micrometre, angles to a ten
// thousandth of a degree, the functions of the angles to six places and the sensitivities to six
// significant digits, enough that a line checked by hand agrees with its result to the rounding
// of its last digit. What was typed, and the diameters and tolerances the profile is made of, are
// shown as the calculation holds them.
NoteNumber Mm(double v)
{
    return {v, 4};
}
NoteNumber Degrees(double v)
{
    return {v, 4};
}
NoteNumber Held(double v)
{
    // AsHeld is a marker in place of a count of places: NoteNumber::Shown and Text then skip the
    // rounding.
    return {v, NoteNumber::AsHeld};
}
NoteNumber Whole(double v)
{
    return {v, 0};
}
// The places follow from the decimal magnitude: 0.0123456789 has magnitude -2, so 5 + 2 = 7 places
// give 0.0123457, and 1234.5 has magnitude 3 and gets 2. The clamp holds very small values to 12
// places and numbers of a million and more to whole ones.
NoteNumber Significant(double v)
{
    // Zero has no logarithm: log10 would give minus infinity, which no int can take.
    if (v == 0)
        return {v, 6};
    const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(v))));
    return {v, std::clamp(5 - magnitude, 0, 12)};
}

std::string Text(int n)
{
    return std::to_string(n);
}

double ToDegrees(double radians)
{
    return static_cast<double>(radians * 180 / Pi);
}

// "C_{3}": a symbol with its index set below the line
std::string Indexed(const std::string& symbol, const std::string& index)
{
    return symbol + "_{" + index + "}";
}

// Collects the sections of one note. It holds references to the state and the pages, so both must
// outlive it, and the pages must have been made from the same state, or the tables would
// contradict the formula lines. An instance serves for one call of Sections(), which moves the
// collected sections out.
class NoteBuilder
{
public:
    NoteBuilder(const CalculationState& state, const ResultsPages& pages)
        : s(state), m_pages(pages), m_angles(ProfileAnglesOf(state)),
          m_circular(state.CutterKind == CutterKind::Circular)
    {}

    // The order is that of the calculation, and partly a need of the code: ProfileDepths sets
    // m_epsilon, m_rCos and m_rSin, which AngleTolerances, StepTolerances and Heights read. Moved
    // ahead of it, they would print angles of 0.
    std::vector<NoteSection> Sections()
    {
        Input();
        SymmetricDiameters();
        NodesAndBase();
        ProfileDepths();
        AngleTolerances();
        StepTolerances();
        // The setting and sharpening heights are worked out from Rmax, which a prismatic cutter
        // does not have.
        if (m_circular)
            Heights();
        AxialTolerances();
        CutterBody();
        Checks();
        ResultTables();
        // m_sections is a member, so a plain return would copy it; the move hands the blocks over
        // and leaves the builder spent.
        return std::move(m_sections);
    }

private:
    // Has to come before any block: Paragraph, Table, Drawing and Line append to the last section,
    // and back() of an empty vector is undefined.
    void Section(std::string title) { m_sections.push_back({std::move(title), {}}); }

    void Paragraph(std::string markup)
    {
        NoteBlock block;
        block.text = std::move(markup);
        m_sections.back().blocks.push_back(std::move(block));
    }

    // Takes the table by value, so the note owns its copy and does not depend on the pages after
    // it is built.
    void Table(std::string caption, TextTable table)
    {
        NoteBlock block;
        block.kind = NoteBlockKind::Table;
        block.text = std::move(caption);
        block.table = std::move(table);
        m_sections.back().blocks.push_back(std::move(block));
    }

    void Drawing(std::string caption, Picture picture)
    {
        NoteBlock block;
        block.kind = NoteBlockKind::Picture;
        block.text = std::move(caption);
        block.picture = picture;
        m_sections.back().blocks.push_back(std::move(block));
    }

    // `numbers` is a template in which $0, $1 and so on stand for the entries of `inputs`, counted
    // from zero; an input may appear several times. Nothing here checks that formula, symbols,
    // numbers and result agree, so they have to be changed together. Callers leave the label empty
    // on lines that continue a group. The returned reference is good until the next block is
    // added, which may move the blocks.
    const NoteLine& Line(std::string label, NoteFormula formula, std::string symbol,
                         std::string symbols, std::string numbers, std::vector<NoteNumber> inputs,
                         NoteNumber result, std::string unit)
    {
        NoteBlock block;
        block.kind = NoteBlockKind::Formula;
        block.line = {
            std::move(label),  formula, std::move(symbol), std::move(symbols), std::move(numbers),
            std::move(inputs), result,  std::move(unit)};
        m_sections.back().blocks.push_back(std::move(block));
        return m_sections.back().blocks.back().line;
    }

    // With the formula kind Stated, NoteLine::Text prints symbol, value and unit alone, so the
    // symbols, the template and the inputs stay empty.
    void Stated(std::string label, std::string symbol, NoteNumber value, std::string unit)
    {
        Line(std::move(label), NoteFormula::Stated, std::move(symbol), {}, {}, {}, value,
             std::move(unit));
    }

    void Input()
    {
        Section("Исходные данные");
        Paragraph(std::string("Тип резца: ") +
                  (m_circular ? "фасонный круглый" : "фасонный призматический") + ".");
        Stated("Передний угол", "γ", Held(s.gamma), "°");
        Stated("Задний угол", "α", Held(s.alfa), "°");
        if (m_circular)
            Stated("Наибольший радиус резца", "R_{max}", Held(s.Rmax), "мм");
        Stated("Длина детали", "L_{max}", Held(s.Lmax), "мм");
        Stated("Наибольший диаметр детали", "D_{max}", Held(s.Dmax), "мм");
        Drawing("Эскиз детали", Picture::PartSketch);
        Table("Участки профиля детали (как введены; класс допуска — рядом с диаметром)",
              m_pages.enteredSegments);
        Paragraph("D_{1} — левый диаметр участка или диаметр цилиндрического участка, D_{2} — "
                  "правый диаметр, D_{m} — наибольший или наименьший диаметр выпуклого или "
                  "вогнутого участка, R — радиус дуги; es и ei — верхнее и нижнее отклонения.");
    }

    // one diameter of a segment in its symmetric form
    void Symmetric(int i, const char* name, const ToleratedDiameter& entered,
                   const ToleratedDiameter& symmetric)
    {
        // The index joins the digits after the first letter of the name with the segment: "D1" in
        // segment 3 becomes "1,3" and the symbol D'_{1,3}. A name therefore has to begin with a
        // one-byte letter.
        const std::string label = "Участок " + Text(i) + ", " + name;
        const std::string index = std::string(name).substr(1) + "," + Text(i);
        // For 20 with es = 0.021 and ei = 0 the line reads ((20 + 0.021) + (20 + 0))/2 = 20.0105,
        // and the next one gives the half tolerance 0.0105. Both results are read from the state,
        // not worked out again here.
        Line(label, NoteFormula::SymmetricDiameter, Indexed("D'", index),
             "((" + Indexed("D", index) + " + es) + (" + Indexed("D", index) + " + ei))/2",
             "(($0 + $1) + ($0 + $2))/2", {Held(entered.value), Held(entered.es), Held(entered.ei)},
             Held(symmetric.value), "мм");
        Line({}, NoteFormula::HalfDifference, "es' = −ei'", "(es − ei)/2", "($0 − $1)/2",
             {Held(entered.es), Held(entered.ei)}, Held(symmetric.es), "мм");
    }

    void SymmetricDiameters()
    {
        Section("Пересчет диаметров на симметричные");
        Paragraph("Каждый диаметр заменяется серединой поля допуска с равными отклонениями ±, "
                  "половиной поля допуска.");
        // Segments count from 1 to SegmentCount inclusive, as the arrays of the state are indexed.
        for (int i = 1; i <= s.SegmentCount; ++i) {
            Symmetric(i, "D1", s.EnteredD1[i], s.D1[i]);
            // D2 is left out only for a cylinder whose two entered diameters are equal, since its
            // line would repeat that of D1. An arc with equal ends still shows both. Only the
            // values are compared, not the deviations.
            if (s.EnteredD2[i].value != s.EnteredD1[i].value || !IsCylinder(s, i))
                Symmetric(i, "D2", s.EnteredD2[i], s.D2[i]);
            if (IsArc(s.Kind[i]))
                Symmetric(i, "Dm", s.EnteredDm[i], s.Dm[i]);
        }
    }

    // the node the reference is, by its value and tolerance
    int NodeOf(double value, double halfTol) const
    {
        for (int k = 1; k <= s.NodeCount; ++k)
            if (s.Nodes[k].value == value && (s.Nodes[k].es - s.Nodes[k].ei) / 2 == halfTol)
                return k;
        return 0;
    }

    void NodesAndBase()
    {
        Section("Узлы профиля и база");
        Paragraph("Узлы — различные диаметры профиля слева направо, в симметричной форме.");
        Table("Симметричные диаметры узлов", m_pages.symmetricDiameters);
        // Builds the symbols and the template side by side. Nodes count from 1 and inputs from 0,
        // so three nodes give min(D_{1}; D_{2}; D_{3}) and min($0; $1; $2). From the eleventh node
        // on the placeholder has two digits, which NoteLine::Text reads as one number.
        std::string symbols = "min(";
        std::string numbers = "min(";
        std::vector<NoteNumber> inputs;
        for (int k = 1; k <= s.NodeCount; ++k) {
            symbols += (k > 1 ? "; " : "") + Indexed("D", Text(k));
            numbers += (k > 1 ? "; $" : "$") + Text(k - 1);
            inputs.push_back(Held(s.Nodes[k].value));
        }
        Line("Базовый диаметр — наименьший из узлов", NoteFormula::Minimum, "D_{min}",
             symbols + ")", numbers + ")", inputs, Held(s.Dmin), "мм");
        Paragraph("Опорный узел, от которого отсчитываются высоты профиля, — первый узел с "
                  "наименьшим полудопуском δ = (es − ei)/2; второй узел — узел со следующим по "
                  "строгости полудопуском на другом диаметре.");
        const int ref = NodeOf(s.RefD, s.RefHalfTol);
        Stated(ref ? "Опорный узел " + Text(ref) : "Опорный узел", "D_{оп}", Held(s.RefD), "мм");
        Stated({}, "δ_{оп}", Held(s.RefHalfTol), "мм");
        const int second = NodeOf(s.SecondD, s.SecondHalfTol);
        Stated(second ? "Второй узел " + Text(second) : "Второй узел", "D_{вт}", Held(s.SecondD),
               "мм");
        Stated({}, "δ_{вт}", Held(s.SecondHalfTol), "мм");
    }

    // the C-distance and the depth of a diameter, and the cutter's angle there
    void DistanceAndDepth(const std::string& label, const std::string& index, double d, double C,
                          double P)
    {
        const RakeFaceTerms rake = RakeFaceDistanceTerms(s, m_angles, d);
        // On the base diameter the rake angle is the entered γ itself, so the line is dropped and
        // the label moves to the line of C; otherwise the group would have no label.
        if (d != s.Dmin)
            Line(label, NoteFormula::RakeAngle, Indexed("γ", index),
                 "arcsin(b/(" + Indexed("d", index) + "/2))", "arcsin($0/($1/2))",
                 {Mm(rake.b), Held(d)}, Degrees(ToDegrees(std::asin(rake.b / rake.radius))), "°");
        Line(d != s.Dmin ? std::string() : label, NoteFormula::RakeDistance, Indexed("C", index),
             "√((" + Indexed("d", index) + "/2)^{2} − b^{2}) − a", "√(($0/2)^{2} − $1^{2}) − $2",
             {Held(d), Mm(rake.b), Mm(rake.a)}, Mm(C), "мм");
        // A prismatic cutter has no radius, so its depth is C·cos ε and the group ends here: 5.051
        // at ε = 22° gives about 4.683.
        if (!m_circular) {
            Line({}, NoteFormula::PrismaticDepth, Indexed("P", index),
                 Indexed("C", index) + "·cos ε", "$0·cos $1°", {Mm(C), Held(m_epsilon)}, Mm(P),
                 "мм");
            return;
        }
        // Continuing with R_max = 30 and ε = 22°: the legs are 27.8155 − 5.051 = 22.7645 and
        // 11.2382, the radius is about 25.387 and the depth about 4.613. The radius falls as the
        // depth grows, so ε_k rises, here to about 26.3°.
        const ProfileDepthTerms depth = ProfileDepthTermsOf(s, m_angles, C);
        Line({}, NoteFormula::CutterRadius, Indexed("R", index),
             "√((R_{max}·cos ε − " + Indexed("C", index) + ")^{2} + (R_{max}·sin ε)^{2})",
             "√(($0 − $1)^{2} + $2^{2})", {Mm(m_rCos), Mm(C), Mm(m_rSin)}, Mm(depth.radius), "мм");
        Line({}, NoteFormula::Difference, Indexed("P", index), "R_{max} − " + Indexed("R", index),
             "$0 − $1", {Held(s.Rmax), Mm(depth.radius)}, Mm(P), "мм");
        Line({}, NoteFormula::CutterAngle, Indexed("ε", index),
             "arcsin(R_{max}·sin ε/" + Indexed("R", index) + ")", "arcsin($0/$1)",
             {Mm(m_rSin), Mm(depth.radius)}, Degrees(ToDegrees(std::asin(m_rSin / depth.radius))),
             "°");
    }

    // Sets the shared angle sum and the two products of R_max first, then prints the reference
    // node, then the steps. The order matters to the reader as well: the lines of a step refer to
    // C_{оп} and P_{оп}, which the reference node has introduced.
    void ProfileDepths()
    {
        Section("Глубины профиля резца");
        m_epsilon = s.alfa + s.gamma;
        Paragraph("C — расстояние по передней поверхности от базовой точки (на диаметре D_{min}, "
                  "на высоте оси детали) до точки кромки, обрабатывающей диаметр d; P — глубина "
                  "профиля резца в этой точке; γ_{k} — передний угол в точке кромки.");
        Line("Сумма углов", NoteFormula::AngleSum, "ε", "α + γ", "$0 + $1",
             {Held(s.alfa), Held(s.gamma)}, Held(m_epsilon), "°");
        const RakeFaceTerms base = RakeFaceDistanceTerms(s, m_angles, s.Dmin);
        Line("Базовый радиус", NoteFormula::Half, "r_{0}", "D_{min}/2", "$0/2", {Held(s.Dmin)},
             Mm(base.r0), "мм");
        Line({}, NoteFormula::CosProduct, "a", "r_{0}·cos γ", "$0·cos $1°",
             {Mm(base.r0), Held(s.gamma)}, Mm(base.a), "мм");
        Line({}, NoteFormula::SinProduct, "b", "r_{0}·sin γ", "$0·sin $1°",
             {Mm(base.r0), Held(s.gamma)}, Mm(base.b), "мм");
        // The two products are the same for every point of the edge, so they are worked out and
        // shown once. For a prismatic cutter they stay 0, and no line reads them.
        if (m_circular) {
            m_rCos = s.Rmax * m_angles.cosSum;
            m_rSin = s.Rmax * m_angles.sinSum;
            Line({}, NoteFormula::CosProduct, "R_{max}·cos ε", "R_{max}·cos ε", "$0·cos $1°",
                 {Held(s.Rmax), Held(m_epsilon)}, Mm(m_rCos), "мм");
            Line({}, NoteFormula::SinProduct, "R_{max}·sin ε", "R_{max}·sin ε", "$0·sin $1°",
                 {Held(s.Rmax), Held(m_epsilon)}, Mm(m_rSin), "мм");
            Paragraph(std::string("Глубина профиля круглого резца: P = R_{max} − R, где R = "
                                  "√((R_{max}·cos ε − C)^{2} + (R_{max}·sin ε)^{2}) — радиус "
                                  "резца в точке кромки."));
        } else {
            Paragraph("Глубина профиля призматического резца: P = C·cos ε.");
        }
        DistanceAndDepth("Опорный узел", "оп", s.RefD, s.RefC, s.RefP);
        Paragraph("Ступени профиля: для каждой — диаметр d_{k}, расстояние C_{k}, глубина P_{k}, "
                  "высота ступени детали t_{дет} = |d_{k} − D_{оп}|/2, ее допуск Tt_{дет} = "
                  "(δ_{k} − δ_{оп})/2 и высота ступени резца T = |P_{k} − P_{оп}|.");
        // k numbers the steps through all segments, while j starts again in each. It has to
        // advance exactly once per step, in the order StepsOfSegment gives them, since it indexes
        // the 1-based step arrays of the state. Segments with 1 and 2 steps take the numbers 1 and
        // then 2 and 3; a segment without steps takes none.
        int k = 0;
        for (int i = 1; i <= s.SegmentCount; ++i) {
            const SegmentSteps steps = StepsOfSegment(s, i);
            for (int j = 0; j < steps.count; ++j) {
                ++k;
                const ToleratedDiameter& t = steps.steps[j].diameter;
                const std::string index = Text(k);
                DistanceAndDepth("Ступень " + index + " (участок " + Text(i) + ")", index, t.value,
                                 s.StepC[k], s.StepP[k]);
                Line({}, NoteFormula::AbsDifference, Indexed("ΔC", index),
                     "|" + Indexed("C", index) + " − C_{оп}|", "|$0 − $1|",
                     {Mm(s.StepC[k]), Mm(s.RefC)}, Mm(s.StepDeltaC[k]), "мм");
                Line({}, NoteFormula::HalfAbsDifference, Indexed("t", "дет," + index),
                     "|" + Indexed("d", index) + " − D_{оп}|/2", "|$0 − $1|/2",
                     {Held(t.value), Held(s.RefD)}, Mm(s.PartStepDepth[k]), "мм");
                // Takes half the difference of two half tolerances: 0.05 for the step and 0.01 for
                // the reference node leave 0.02 for the height between them.
                Line({}, NoteFormula::HalfDifference, Indexed("Tt", "дет," + index),
                     "(" + Indexed("δ", index) + " − δ_{оп})/2", "($0 − $1)/2",
                     {Held((t.es - t.ei) / 2), Held(s.RefHalfTol)}, Mm(s.PartStepTol[k]), "мм");
                Line({}, NoteFormula::HalfMinimum, Indexed("r", index),
                     "min(" + Indexed("d", index) + "; D_{оп})/2", "min($0; $1)/2",
                     {Held(t.value), Held(s.RefD)}, Mm(s.StepMinRadius[k]), "мм");
                Line({}, NoteFormula::AbsDifference, Indexed("T", index),
                     "|" + Indexed("P", index) + " − P_{оп}|", "|$0 − $1|",
                     {Mm(s.StepP[k]), Mm(s.RefP)}, Mm(s.CutterStepDepth[k]), "мм");
            }
        }
    }

    // the sensitivities of a pair, its lines indexed by `index`
    void Sensitivities(const std::string& label, const std::string& index,
                       const PairSensitivities& pair)
    {
        const std::string dC = Indexed("ΔC", index), dR = Indexed("ΔR", index),
                          r = Indexed("r", index), L = Indexed("λ", index);
        // The larger cutter radius belongs to the shallower of the two points: with R_max = 30 and
        // depths of 5 and 2 it is 28. This line exists for a circular cutter alone, so it takes
        // the label there, and the lever takes it for a prismatic one.
        if (m_circular)
            Line(label, NoteFormula::LargerCutterRadius, Indexed("R", "c," + index),
                 "R_{max} − min(" + Indexed("P", index) + "; P_{оп})", "$0 − min($1; $2)",
                 {Held(s.Rmax), Mm(pair.p), Mm(s.RefP)}, Mm(pair.Rc), "мм");
        // For r = 10, γ = 10°, ΔC = 5.051 and ΔR = 5 the lever is (9.848 + 5.051)/15, about
        // 0.9933.
        Line(m_circular ? std::string() : label, NoteFormula::Lever, L,
             "(" + r + "·cos γ + " + dC + ")/(" + r + " + " + dR + ")",
             "($0·cos $1° + $2)/($0 + $3)", {Mm(pair.r), Held(s.gamma), Mm(pair.dC), Mm(pair.dR)},
             Significant(pair.lever), "");
        // 0.0174 is passed here as a number to show; the sensitivity itself comes ready in the
        // pair. Changing the constant in these lines alone would alter the printed working and not
        // the result.
        Line({}, NoteFormula::AlfaSensitivity, Indexed("S", "α," + index),
             "K·" + dC + "·" + r + "·sin γ/(" + r + " + " + dR + ")", "$0·$1·$2·sin $3°/($2 + $4)",
             {Held(0.0174), Mm(pair.dC), Mm(pair.r), Held(s.gamma), Mm(pair.dR)},
             Significant(pair.alfa), "мм/°");
        const std::string clearance = "K·" + r + "·sin γ/(" + r + " + " + dR + ")";
        if (m_circular) {
            const std::string Rc = Indexed("R", "c," + index);
            // Eight inputs fill ten places: ΔC is $0 in the factor and again in the denominator, K
            // is $2 in both terms, and R_c and r also appear twice. An input added in the middle
            // of the list shifts every placeholder after it.
            Line({}, NoteFormula::GammaCircular, Indexed("S", "γ," + index),
                 dC + "·(" + L + "·K·" + Rc + "·cos(90° − ε)/(" + Rc + "·sin(90° − ε) − " + dC +
                     ") − " + clearance + ")",
                 "$0·($1·$2·$3·cos(90° − $4°)/($3·sin(90° − $4°) − $0) − "
                 "$2·$5·sin $6°/($5 + $7))",
                 {Mm(pair.dC), Significant(pair.lever), Held(0.0174), Mm(pair.Rc), Held(m_epsilon),
                  Mm(pair.r), Held(s.gamma), Mm(pair.dR)},
                 Significant(pair.gamma), "мм/°");
            Line({}, NoteFormula::DepthCircular, Indexed("S", "d," + index),
                 L + "·(" + Rc + " − " + Indexed("P", index) + ")/(" + Rc + "·sin(90° − ε) − " +
                     Indexed("C", index) + ")",
                 "$0·($1 − $2)/($1·sin(90° − $3°) − $4)",
                 {Significant(pair.lever), Mm(pair.Rc), Mm(pair.p), Held(m_epsilon), Mm(pair.c)},
                 Significant(pair.depth), "");
        } else {
            Line({}, NoteFormula::GammaPrismatic, Indexed("S", "γ," + index),
                 dC + "·(" + L + "·K/tg(90° − ε) − " + clearance + ")",
                 "$0·($1·$2/tg(90° − $3°) − $2·$4·sin $5°/($4 + $6))",
                 {Mm(pair.dC), Significant(pair.lever), Held(0.0174), Held(m_epsilon), Mm(pair.r),
                  Held(s.gamma), Mm(pair.dR)},
                 Significant(pair.gamma), "мм/°");
            Line({}, NoteFormula::DepthPrismatic, Indexed("S", "d," + index), L + "/sin(90° − ε)",
                 "$0/sin(90° − $1°)", {Significant(pair.lever), Held(m_epsilon)},
                 Significant(pair.depth), "");
        }
    }

    // Repeats the search on the stored state to get its budget, its number of passes and its last
    // errors, which the lines below print. The final tolerances are read from the state instead,
    // so they are the ones that StepTolerances goes on to use.
    void AngleTolerances()
    {
        Section("Допуски на задний и передний углы");
        Paragraph("Допуски углов Tα и Tγ ищутся так, чтобы погрешность высоты ступени детали "
                  "между опорным и вторым узлами от ошибок углов и глубины профиля уложилась в "
                  "бюджет B из их допусков. Чувствительности S показывают, насколько меняется "
                  "высота ступени при ошибке угла в 1° (S_{α}, S_{γ}) или глубины в 1 мм (S_{d}); "
                  "K = 0.0174 переводит градусы в радианы.");
        const PairSensitivities pair = SecondNodePair(s);
        const AngleSearch search = AngleSearchOf(s, pair);
        // The budget is what the second node's half tolerance leaves over that of the reference:
        // 0.03 and 0.01 give 0.01 mm.
        Line("Бюджет", NoteFormula::HalfDifference, "B", "(δ_{вт} − δ_{оп})/2", "($0 − $1)/2",
             {Held(s.SecondHalfTol), Held(s.RefHalfTol)}, Significant(search.budget), "мм");
        const std::string index = "вт";
        // Written out instead of calling DistanceAndDepth, because here the depth is just stated
        // and the angle at the point is not shown.
        Line("Второй узел", NoteFormula::RakeDistance, "C_{вт}", "√((D_{вт}/2)^{2} − b^{2}) − a",
             "√(($0/2)^{2} − $1^{2}) − $2",
             {Held(s.SecondD), Mm(RakeFaceDistanceTerms(s, m_angles, s.SecondD).b),
              Mm(RakeFaceDistanceTerms(s, m_angles, s.SecondD).a)},
             Mm(pair.c), "мм");
        Stated({}, "P_{вт}", Mm(pair.p), "мм");
        Line({}, NoteFormula::AbsDifference, "ΔC_{вт}", "|C_{вт} − C_{оп}|", "|$0 − $1|",
             {Mm(pair.c), Mm(s.RefC)}, Mm(pair.dC), "мм");
        Line({}, NoteFormula::HalfAbsDifference, "ΔR_{вт}", "|D_{вт} − D_{оп}|/2", "|$0 − $1|/2",
             {Held(s.SecondD), Held(s.RefD)}, Mm(pair.dR), "мм");
        Line({}, NoteFormula::HalfMinimum, "r_{вт}", "min(D_{вт}; D_{оп})/2", "min($0; $1)/2",
             {Held(s.SecondD), Held(s.RefD)}, Mm(pair.r), "мм");
        Sensitivities({}, index, pair);

        Paragraph("Поиск: начальные значения TD = 0.12 мм, TG = 3.7°, TA = 2.5°; за каждый "
                  "проход все три умножаются на 0.95, затем вычисляется погрешность E = "
                  "√((S_{γ}·TG)^{2} + (S_{α}·TA)^{2}) + S_{d}·TD − B; поиск кончается, когда E ≤ "
                  "0.00001 мм. Проходов: " +
                  Text(search.passes) + ".");
        // The three values shrink before the error is tested, so one pass already means 0.12·0.95
        // = 0.114. After ten passes the factor is about 0.5987, which leaves TD near 0.0718 mm, TG
        // near 2.215° and TA near 1.497°.
        const NoteNumber n = Whole(search.passes);
        Line("Последний проход", NoteFormula::Shrunk, "TD", "0.12·0.95^{n}", "$0·0.95^{$1}",
             {Held(0.12), n}, Significant(search.TD), "мм");
        Line({}, NoteFormula::Shrunk, "TG", "3.7·0.95^{n}", "$0·0.95^{$1}", {Held(3.7), n},
             Significant(search.TG), "°");
        Line({}, NoteFormula::Shrunk, "TA", "2.5·0.95^{n}", "$0·0.95^{$1}", {Held(2.5), n},
             Significant(search.TA), "°");
        // The two angular terms are joined as a root of squares and the depth term is added in
        // full. With S_γ·TG = 0.03, S_α·TA = 0.04, S_d·TD = 0.02 and B = 0.06 the error is 0.05 +
        // 0.02 − 0.06 = 0.01, still above the limit.
        Line({}, NoteFormula::SearchError, "E",
             "√((S_{γ,вт}·TG)^{2} + (S_{α,вт}·TA)^{2}) + S_{d,вт}·TD − B",
             "√(($0·$1)^{2} + ($2·$3)^{2}) + $4·$5 − $6",
             {Significant(pair.gamma), Significant(search.TG), Significant(pair.alfa),
              Significant(search.TA), Significant(pair.depth), Significant(search.TD),
              Significant(search.budget)},
             Significant(search.E), "мм");
        // The error of the pass before last shows that the search could not have stopped earlier;
        // after a single pass there is none to show.
        if (search.passes > 1)
            Stated("Погрешность предпоследнего прохода (больше 0.00001)", "E_{n−1}",
                   Significant(search.previousE), "мм");
        Stated("Допуск на задний угол", "Tα = TA", {s.Talfa, 4}, "°");
        Stated("Допуск на передний угол", "Tγ = TG", {s.Tgamma, 4}, "°");
        Paragraph("В таблицах результатов Tα и Tγ округлены до 0.01°.");
    }

    // Uses the angle tolerances found for the second node on every step. A part tolerance of 0.02
    // with an angular error of 0.005 and S_d = 0.9 leaves about 0.0167 for the cutter; with an
    // angular error of 0.03 it is about −0.0111, which is printed with its sign, as the paragraph
    // explains.
    void StepTolerances()
    {
        Section("Допуски высот ступеней резца");
        Paragraph("Для каждой ступени k пара «опорный узел — ступень» дает свои "
                  "чувствительности; допуск высоты ступени резца Tt — то, что остается от "
                  "допуска ступени детали после ошибок углов, отнесенное к S_{d}: "
                  "Tt = (Tt_{дет} − A)/S_{d}, A = √((S_{γ}·Tγ)^{2} + (S_{α}·Tα)^{2}). "
                  "Отрицательный Tt значит, что допуск ступени детали съеден ошибками углов.");
        for (int k = 1; k <= s.StepCount; ++k) {
            const std::string index = Text(k);
            const PairSensitivities pair = StepPair(s, k);
            Sensitivities("Ступень " + index, index, pair);
            // The angular error is worked out again from the pair and the stored tolerances, since
            // the line of Tt needs it as an input; Tt itself is the value held in the state.
            const double angular = AngularError(pair, s.Tgamma, s.Talfa);
            Line({}, NoteFormula::AngularError, Indexed("A", index),
                 "√((" + Indexed("S", "γ," + index) + "·Tγ)^{2} + (" + Indexed("S", "α," + index) +
                     "·Tα)^{2})",
                 "√(($0·$1)^{2} + ($2·$3)^{2})",
                 {Significant(pair.gamma), Significant(s.Tgamma), Significant(pair.alfa),
                  Significant(s.Talfa)},
                 Significant(angular), "мм");
            Line({}, NoteFormula::StepTolerance, Indexed("Tt", index),
                 "(" + Indexed("Tt", "дет," + index) + " − " + Indexed("A", index) + ")/" +
                     Indexed("S", "d," + index),
                 "($0 − $1)/$2",
                 {Mm(s.PartStepTol[k]), Significant(angular), Significant(pair.depth)},
                 Mm(s.CutterStepTol[k]), "мм");
        }
    }

    // With R_max = 30, α = 12° and γ = 10°, H is 30·sin 22°, about 11.238, and h is 30·sin 12°,
    // about 6.237. A Tα of 1° gives T_h = cos 12°·30/114.6, about 0.256 mm. Both tolerances grow
    // in proportion to the radius and to their angle tolerance.
    void Heights()
    {
        Section("Высоты установки и заточки круглого резца");
        Paragraph("Высоты вычисляются при вводе параметров резца, их допуски — после поиска "
                  "допусков углов.");
        Line("Высота заточки", NoteFormula::SinProduct, "H", "R_{max}·sin(α + γ)", "$0·sin $1°",
             {Held(s.Rmax), Held(m_epsilon)}, Mm(s.H), "мм");
        Line("Высота установки", NoteFormula::SinProduct, "h", "R_{max}·sin α", "$0·sin $1°",
             {Held(s.Rmax), Held(s.alfa)}, Mm(s.h), "мм");
        Line("Допуск установки", NoteFormula::HeightTolerance, "T_{h}", "cos α·(Tα·R_{max})/114.6",
             "cos $0°·($1·$2)/114.6", {Held(s.alfa), Significant(s.Talfa), Held(s.Rmax)}, Mm(s.Th),
             "мм");
        Line("Допуск заточки", NoteFormula::SharpeningTolerance, "T_{H}",
             "sin(90° − α − γ)·(Tγ·R_{max})/114.6", "sin(90° − $0° − $1°)·($2·$3)/114.6",
             {Held(s.alfa), Held(s.gamma), Significant(s.Tgamma), Held(s.Rmax)}, Mm(s.TH), "мм");
    }

    void AxialTolerances()
    {
        Section("Допуски на осевые размеры");
        Paragraph("Допуск I длины участка — IT14 по ISO 286-1 для длины, округленной до целого "
                  "миллиметра. Поле допуска длины резца — средняя треть поля допуска детали: "
                  "открытая система Tl_{дет} = I/2, Tl_{ин} = Tl_{дет}/3, L_{ин} = L; охватывающая "
                  "Tl_{дет} = I, охватываемая Tl_{дет} = −I, у обеих Tl_{ин} = (−Tl_{дет})/3, "
                  "L_{ин} = Tl_{дет}·2/3 + L.");
        // Indexed by the numeric value of DimensioningSystem, so the names have to keep the order
        // of its enumerators.
        static const char* const Names[] = {"открытая", "охватывающая", "охватываемая"};
        for (int i = 1; i <= s.SegmentCount; ++i) {
            const std::string index = Text(i);
            const DimensioningSystem system = SystemOfRow(s, i);
            const double L = s.SegmentLength[i];
            const double I = It14Tolerance(L);
            Stated("Участок " + index + ", система " + Names[static_cast<int>(system)],
                   Indexed("L", index), Held(L), "мм");
            Stated({}, Indexed("I", index) + " = IT14", {I, 3}, "мм");
            const std::string T = Indexed("Tl", "дет," + index);
            switch (system) {
            // With L = 20 and I = 0.3 the part gets ±0.15 and the cutter ±0.05 around an unchanged
            // length of 20.
            case DimensioningSystem::Open:
                Line({}, NoteFormula::Half, T, Indexed("I", index) + "/2", "$0/2", {{I, 3}},
                     Mm(s.PartLengthTol[i]), "мм");
                Line({}, NoteFormula::Third, Indexed("Tl", "ин," + index), T + "/3", "$0/3",
                     {Mm(s.PartLengthTol[i])}, Mm(s.CutterLengthTol[i]), "мм");
                Line({}, NoteFormula::Same, Indexed("L", "ин," + index), Indexed("L", index), "$0",
                     {Held(L)}, Mm(s.CutterLength[i]), "мм");
                break;
            // The two systems differ by the sign of the part's tolerance alone, so they share the
            // lines. With L = 20 and I = 0.3, enveloping gives 0.3, −0.1 and a cutter length of
            // 20.2; enveloped gives −0.3, 0.1 and 19.8. The cutter's tolerance has the opposite
            // sign to the part's and points back towards L.
            case DimensioningSystem::Enveloping:
            case DimensioningSystem::Enveloped: {
                const bool enveloped = system == DimensioningSystem::Enveloped;
                Line({}, enveloped ? NoteFormula::Negated : NoteFormula::Same, T,
                     (enveloped ? "−" : "") + Indexed("I", index), enveloped ? "−$0" : "$0",
                     {{I, 3}}, Mm(s.PartLengthTol[i]), "мм");
                Line({}, NoteFormula::NegatedThird, Indexed("Tl", "ин," + index), "(−" + T + ")/3",
                     "(−$0)/3", {Mm(s.PartLengthTol[i])}, Mm(s.CutterLengthTol[i]), "мм");
                Line({}, NoteFormula::TwoThirdsPlus, Indexed("L", "ин," + index),
                     T + "·2/3 + " + Indexed("L", index), "$0·2/3 + $1",
                     {Mm(s.PartLengthTol[i]), Held(L)}, Mm(s.CutterLength[i]), "мм");
                break;
            }
            }
        }
    }

    // The parameter type needs its core:: because this method's own name hides the type inside the
    // class. An edge that starts at depth 2 and is 3 wide at 15° ends at 2 + 3·tg 15°, about
    // 2.804.
    void ExtraEdge(const char* side, const std::string& index, const core::ExtraEdge& edge)
    {
        Stated(std::string("Дополнительная кромка ") + side, Indexed("b", index), Held(edge.width),
               "мм");
        Stated({}, Indexed("φ", index), Held(edge.angle), "°");
        Stated({}, Indexed("P", index + ",0"), Mm(edge.startDepth), "мм");
        Line({}, NoteFormula::EdgeDepth, Indexed("P", index + ",к"),
             Indexed("P", index + ",0") + " + " + Indexed("b", index) + "·tg " +
                 Indexed("φ", index),
             "$0 + $1·tg $2°", {Mm(edge.startDepth), Held(edge.width), Held(edge.angle)},
             Mm(edge.endDepth), "мм");
    }

    // Prints the extra edges and the overall sizes first, since both kinds of cutter have them,
    // and then the sizes of the one kind that was designed. The deepest depth has to come before
    // the walls, which subtract it.
    void CutterBody()
    {
        Section(CutterBodySectionTitle);
        const core::CutterBody& b = s.Body;
        // The section keeps its title without a designed body, and a block of kind Placeholder
        // stands in for the lines. Returning here also keeps the unset sizes of the body from
        // being printed.
        if (!b.computed) {
            NoteBlock block;
            block.kind = NoteBlockKind::Placeholder;
            block.text = "Корпус резца и его дополнительные кромки в этом расчете не "
                         "рассчитывались.";
            m_sections.back().blocks.push_back(std::move(block));
            return;
        }
        Paragraph("Дополнительные кромки продолжают профиль за торцами детали под углом φ к оси, "
                  "глубже в резец; ширина резца — ширина профиля и обеих кромок.");
        ExtraEdge("слева", "л", b.left);
        ExtraEdge("справа", "п", b.right);
        Stated("Ширина профиля (длина детали)", "B_{п}", Held(b.profileWidth), "мм");
        Line({}, NoteFormula::Sum, "B", "b_{л} + B_{п} + b_{п}", "$0 + $1 + $2",
             {Held(b.left.width), Held(b.profileWidth), Held(b.right.width)}, Mm(b.overallWidth),
             "мм");
        Stated("Наибольшая глубина профиля детали", "P_{max,дет}", Mm(b.profileDepth), "мм");
        // An extra edge goes deeper than its start, so either of them may pass the deepest point
        // of the part's profile: depths of 5, 6 and 4 give 6.
        Line({}, NoteFormula::Maximum, "P_{max}", "max(P_{max,дет}; P_{л,к}; P_{п,к})",
             "max($0; $1; $2)", {Mm(b.profileDepth), Mm(b.left.endDepth), Mm(b.right.endDepth)},
             Mm(b.deepestDepth), "мм");
        if (b.circular) {
            const CircularBody& c = b.circle;
            Line("Корпус круглого резца", NoteFormula::Twice, "D_{н}", "2·R_{max}", "2·$0",
                 {Held(s.Rmax)}, Mm(c.outerDiameter), "мм");
            Stated("Отверстие d H7", "d", Held(c.bore), "мм");
            Stated({}, "ES", Held(c.boreUpper), "мм");
            Stated({}, "EI", Held(c.boreLower), "мм");
            // Just the bore is halved: a radius of 30, a depth of 6 and a bore of 22 leave a wall
            // of 30 − 6 − 11 = 13 mm.
            Line({}, NoteFormula::HalfLast, "s", "R_{max} − P_{max} − d/2", "$0 − $1 − $2/2",
                 {Held(s.Rmax), Mm(b.deepestDepth), Held(c.bore)}, Mm(c.wall), "мм");
            Stated("Наименьшая допустимая стенка", "s_{min}", Mm(c.leastWall), "мм");
            Stated(c.lock == BodyLock::Serrations ? "Крепление: рифления" : "Крепление: штифт",
                   "D_{кр}", Mm(c.lockDiameter), "мм");
            // A body without a pin leaves this diameter at zero, and a line "0 мм" would suggest a
            // hole.
            if (c.pinDiameter > 0)
                Stated({}, "d_{шт}", Mm(c.pinDiameter), "мм");
            Stated("Передняя поверхность от оси", "H", Mm(c.rakeOffset), "мм");
            Stated("Выемка для стружки", "c", Mm(c.chipGap), "мм");
            Stated({}, "θ", Held(c.chipAngle), "°");
            // Subtracts both values from the radius: 30 − 6 − 4 puts the bottom of the chip gap at
            // a radius of 20 mm.
            Line({}, NoteFormula::TwoDifferences, "R_{c}", "R_{max} − P_{max} − c", "$0 − $1 − $2",
                 {Held(s.Rmax), Mm(b.deepestDepth), Mm(c.chipGap)}, Mm(c.chipBottomRadius), "мм");
            Stated("Наименьшая допустимая выемка", "c_{min}", Mm(c.leastChipGap), "мм");
            Stated("Ширина корпуса", "B_{к}", Mm(c.width), "мм");
        } else {
            const PrismaticBody& p = b.prism;
            Stated("Корпус призматического резца", "H_{к}", Mm(p.height), "мм");
            Stated({}, "A_{к}", Mm(p.thickness), "мм");
            Stated("Ласточкин хвост", "A", Mm(p.dovetailWidth), "мм");
            Stated({}, "t", Mm(p.dovetailDepth), "мм");
            Stated({}, "a", Held(p.dovetailAngle), "°");
            Stated({}, "A_{0}", Mm(p.dovetailRootWidth), "мм");
            Stated("Контроль по роликам", "d_{р}", Mm(p.rollerDiameter), "мм");
            Stated({}, "M", Mm(p.measuringSize), "мм");
            Line("Стенка за самой глубокой точкой", NoteFormula::TwoDifferences, "s",
                 "A_{к} − t − P_{max}", "$0 − $1 − $2",
                 {Mm(p.thickness), Mm(p.dovetailDepth), Mm(b.deepestDepth)}, Mm(p.wall), "мм");
        }
    }

    // Runs CheckDesign on the state for the detailed lines, while the closing summary table comes
    // from the checks kept in the pages. The two agree only when the pages were made from this
    // same state.
    void Checks()
    {
        Section("Проверки конструкции");
        const DesignCheckResults results = CheckDesign(s);
        Paragraph("Проверки предупреждают и не останавливают расчет. Прямая кромка резца, "
                  "заточенная по глубинам концов конуса, дает не прямую образующую: радиус r' "
                  "детали отходит от радиуса r конуса между концами. Отклонение на диаметре "
                  "2·(r' − r) сравнивается с более строгим из допусков es − ei концов.");
        for (const ConeError& cone : results.cones) {
            const std::string index = Text(cone.segment);
            Stated("Конус, участок " + index, "2·(r' − r)_{max}", Mm(cone.DiameterDeviation()),
                   "мм");
            Stated({}, "x (от левого конца)", Mm(cone.place), "мм");
            Stated({}, "T_{min}", Held(cone.tolerance), "мм");
            Paragraph(cone.WithinTolerance() ? "Отклонение в допуске."
                                             : "Отклонение вне допуска: конус выйдет за свой "
                                               "допуск, нужна коррекция кромки или другой "
                                               "резец.");
        }
        Paragraph("Задний угол в сечении, нормальном к кромке, наклоненной к оси детали на угол "
                  "κ: tg α_{N} = tg α·cos κ. Угол меньше 2° — кромка трется и изнашивается "
                  "(«мал»).");
        for (const SideClearance& side : results.clearances) {
            const std::string index = Text(side.segment);
            const bool cone = side.kind == SegmentKind::Conical;
            const std::string label = (cone ? "Конус, участок " : "Дуга, участок ") + index;
            // CheckDesign gives the inclination in radians; the lines, and the cosine in the next
            // formula, show it in degrees.
            const double kappa = ToDegrees(side.inclination);
            // A cone has one inclination that its ends and length give: 20 to 30 over a length of
            // 10 is arctg(10/20), about 26.57°. That of an arc changes along it, so its steepest
            // value is stated without a formula.
            if (cone) {
                const int i = side.segment;
                Line(label, NoteFormula::ConeInclination, Indexed("κ", index),
                     "arctg(|D_{2} − D_{1}|/(2·L))", "arctg(|$1 − $0|/(2·$2))",
                     {Held(s.D1[i].value), Held(s.D2[i].value), Held(s.SegmentLength[i])},
                     Degrees(kappa), "°");
            } else {
                Stated(label + " (наибольший наклон дуги)", Indexed("κ", index), Degrees(kappa),
                       "°");
            }
            // The inclination lowers the clearance: α = 12° at κ = 26.57° leaves
            // arctg(0.2126·0.8944), about 10.76°. At κ = 0 it would stay 12°.
            Line({}, NoteFormula::NormalClearance, Indexed("α", "N," + index),
                 "arctg(tg α·cos " + Indexed("κ", index) + ")", "arctg(tg $0°·cos $1°)",
                 {Held(s.alfa), Degrees(kappa)}, Degrees(side.clearance), "°");
            if (side.IsSmall())
                Paragraph("Задний угол мал: кромка будет тереться; увеличьте α или уменьшите "
                          "наклон участка.");
        }
        if (!results.facesBefore.empty()) {
            std::string list;
            for (std::size_t j = 0; j < results.facesBefore.size(); ++j)
                list += (j ? ", " : "") + Text(results.facesBefore[j]);
            Paragraph("Торцы без заднего угла (скачок диаметра перед участком " + list +
                      "): кромка, перпендикулярная оси, работает с α_{N} = 0 и трется; такие "
                      "торцы подрезают или дают на них поднутрение.");
        }
        if (results.reach.limited) {
            Paragraph("Глубина круглого резца растет с радиусом детали, пока передняя "
                      "поверхность не коснется окружности резца по касательной: при C = "
                      "R_{max}·cos ε.");
            Stated("Наибольшая глубина", "P_{max}", Mm(results.reach.deepestDepth), "мм");
            Stated({}, "d при P_{max}", Mm(results.reach.deepestDiameter), "мм");
        }
        if (!results.unreachable.empty()) {
            std::string list;
            for (std::size_t j = 0; j < results.unreachable.size(); ++j)
                list += (j ? ", " : "") + Text(results.unreachable[j]);
            Paragraph("Резец не обрабатывает участки " + list +
                      ": их диаметры больше наибольшего, до которого доходит профиль. Нужен "
                      "резец большего радиуса R_{max} или другие углы.");
        }
        for (const ArcMiss& miss : results.arcMisses) {
            Stated("Дуга с изломом, участок " + Text(miss.segment) +
                       ": правый конец не лежит на окружности эскиза",
                   "Δ", Mm(miss.distance), "мм");
        }
        // The explanation follows the loop so that it appears once, however many arcs have a
        // break.
        if (!results.arcMisses.empty())
            Paragraph("Излом значит, что диаметры и радиус дуги не лежат на одной окружности: "
                      "проверьте введенные D_{1}, D_{2}, D_{m} и R.");
        Table("Сводка проверок (страница 7)", DesignCheckRows(m_pages.checks));
    }

    // Repeats the tables and drawings of the results pages after the working, so that a reader can
    // compare them with the lines above.
    void ResultTables()
    {
        Section("Результаты расчета");
        Table("Исходные данные (страница 0)", m_pages.enteredSegments);
        Drawing("Эскиз детали (страница 1)", Picture::PartSketch);
        Table("Пересчет диаметров на симметричные (страница 2)", m_pages.symmetricDiameters);
        Drawing("Профиль резца (страница 3)", Picture::CutterProfile);
        // When the checks withhold the cutter, a text takes the place of the working drawing, so
        // that the note does not show a drawing the program itself holds back. The profile picture
        // above it is kept either way.
        if (m_pages.checks.cutterWithheld)
            Paragraph(WithheldDrawingText);
        else
            Drawing("Рабочий чертеж резца (уменьшен)", Picture::WorkingDrawing);
        Table("Ступени детали и инструмента (страница 4)", m_pages.steps);
        Table("Допуски на длину (страница 5)", m_pages.axialLengths);
        // The parameters come as lines of text, and each becomes a row with a single cell to fit
        // the table block.
        TextTable parameters;
        for (const std::string& line : m_pages.parameterLines)
            parameters.push_back({line});
        Table("Параметры резца (страница 6)", parameters);
        Table("Проверки (страница 7)", DesignCheckRows(m_pages.checks));
    }

    const CalculationState& s;
    const ResultsPages& m_pages;
    ProfileAngles m_angles;
    bool m_circular;
    // These three are zero until ProfileDepths sets them. m_epsilon is in degrees; the other two
    // are in millimetres and are set for a circular cutter alone.
    double m_epsilon = 0;
    double m_rCos = 0;
    double m_rSin = 0;
    std::vector<NoteSection> m_sections;
};

// Joins neighbouring runs of the same script, so that a line does not break up into needless
// pieces. It takes the runs by value, which lets it move their texts.
void AppendRuns(NoteText& to, NoteText runs)
{
    for (NoteRun& run : runs) {
        if (!to.empty() && to.back().script == run.script)
            to.back().text += run.text;
        else
            to.push_back(std::move(run));
    }
}

} // namespace

double NoteNumber::Shown() const
{
    return places == AsHeld ? value : RoundToPlaces(value, places);
}

// Rounds, prints with a fixed count of places and then trims: 12.5 to four places goes from
// "12.5000" to "12.5", and 3 from "3.0000" to "3". Values marked AsHeld go to RealToText instead.
std::string NoteNumber::Text(char separator) const
{
    if (places == AsHeld)
        return RealToText(value, separator);
    // fixed-point to the places shown, as a reviewer writes it: no exponent, no trailing zeros
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, Shown());
    std::string text = buffer;
    // Zeros are cut only behind a decimal point. Without this test a whole 100 printed with no
    // places would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative value such as −0.00001 rounds to zero at four places but keeps its sign,
    // which would read as a mistake.
    if (text == "-0")
        text = "0";
    // The separator is put in last, because the trimming above looks for a point.
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Splits the text at each _ or ^ and marks what follows as lowered or raised: "C_{3}^{2}" becomes
// "C", "3" lowered and "2" raised. `start` is the first byte not yet handed out. Comparing single
// bytes is enough, as no byte of a longer UTF-8 sequence equals an ASCII character.
NoteText ParseNoteMarkup(std::string_view markup)
{
    NoteText text;
    // Empty pieces are dropped, as between two adjoining marks, and a piece in the script of the
    // last run extends that run.
    const auto add = [&](std::string_view piece, NoteScript script) {
        if (piece.empty())
            return;
        if (!text.empty() && text.back().script == script)
            text.back().text += piece;
        else
            text.push_back({std::string(piece), script});
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        // A mark that ends the text has nothing to apply to and stays as an ordinary character.
        if ((c != '_' && c != '^') || i + 1 >= markup.size())
            continue;
        add(markup.substr(start, i - start), NoteScript::Normal);
        const NoteScript script = c == '_' ? NoteScript::Sub : NoteScript::Super;
        std::size_t from = i + 1;
        std::size_t to = from;
        if (markup[from] == '{') {
            // the group closes at its matching brace
            int depth = 0;
            // Counting the depth lets a group contain braces of its own; they and any marks inside
            // are kept as plain characters. Without a closing brace the group runs to the end of
            // the text, and the min() below then stops the outer loop there.
            for (to = from; to < markup.size(); ++to) {
                if (markup[to] == '{')
                    ++depth;
                else if (markup[to] == '}' && --depth == 0)
                    break;
            }
            add(markup.substr(from + 1, to - from - 1), script);
            i = std::min(to, markup.size() - 1);
        } else {
            // one letter: a whole UTF-8 sequence
            to = from + 1;
            // Continuation bytes have the form 10xxxxxx, so a mark before a Cyrillic letter takes
            // both of its bytes and does not cut it in half.
            while (to < markup.size() && (static_cast<unsigned char>(markup[to]) & 0xC0) == 0x80)
                ++to;
            add(markup.substr(from, to - from), script);
            i = to - 1;
        }
        start = i + 1;
    }
    if (start < markup.size())
        add(markup.substr(start), NoteScript::Normal);
    return text;
}

// Drops the scripts along with the marks, so "C_{3}" reads "C3".
std::string PlainText(const NoteText& text)
{
    std::string plain;
    for (const NoteRun& run : text)
        plain += run.text;
    return plain;
}

// Negative inputs go into parentheses, so a difference reads (0.01 − (-0.02))/2. The sign is
// tested on the rounded value: one that shows as 0 gets none. A placeholder without an input
// throws std::out_of_range from at().
std::string NoteLine::InputText(std::size_t input, char separator) const
{
    const NoteNumber& number = inputs.at(input);
    const std::string shown = number.Text(separator);
    return number.Shown() < 0 ? "(" + shown + ")" : shown;
}

// Puts the line together as symbol, symbols, numbers and result, joined by equals signs; a stated
// value skips the middle two. The template is filled before the markup is parsed, so a number
// inside ^{$1} comes out raised. The result and its unit are appended after the parsing and are
// not read as markup.
NoteText NoteLine::Text(char separator) const
{
    std::string markup = symbol;
    if (formula != NoteFormula::Stated) {
        markup += " = " + symbols;
        std::string filled;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] == '$' && i + 1 < numbers.size() &&
                std::isdigit(static_cast<unsigned char>(numbers[i + 1]))) {
                // Takes the whole run of digits, so $11 is input 11 and not input 1 followed by a
                // 1. A template must therefore not put a literal digit straight after a
                // placeholder.
                std::size_t end = i + 1;
                while (end < numbers.size() &&
                       std::isdigit(static_cast<unsigned char>(numbers[end])))
                    ++end;
                filled += InputText(std::stoul(numbers.substr(i + 1, end - i - 1)), separator);
                // Steps to the last digit, as the loop itself moves on by one.
                i = end - 1;
            } else {
                filled += numbers[i];
            }
        }
        markup += " = " + filled;
    }
    NoteText text = ParseNoteMarkup(markup);
    AppendRuns(text, {{" = " + result.Text(separator) + (unit.empty() ? "" : " " + unit),
                       NoteScript::Normal}});
    return text;
}

// The separator is stored with the note and not applied here, since the lines keep their numbers
// and are turned into text later. The sections own copies of the tables and values, so the state
// and the pages may go once this returns.
CalculationNote BuildCalculationNote(const CalculationState& state, const ResultsPages& pages,
                                     const std::string& designName, const DocumentPeople& people,
                                     char separator)
{
    CalculationNote note;
    note.title.designName = designName.empty() ? "без имени" : designName;
    note.title.cutterKind = state.CutterKind == CutterKind::Circular
                                ? "Фасонный круглый резец"
                                : "Фасонный призматический резец";
    note.title.people = people;
    note.sections = NoteBuilder(state, pages).Sections();
    note.decimalSeparator = separator;
    return note;
}

} // namespace core
