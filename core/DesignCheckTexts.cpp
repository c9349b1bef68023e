#include "core/DesignCheckTexts.h"

#include "core/NumericEntry.h"

#include <algorithm>

namespace core {

namespace {

const std::string Dash = " -";

// "участок 2", "участки 2 и 5": the noun agrees with how many numbers follow it
std::string Segments(std::size_t count)
{
    return count == 1 ? "участок " : "участки ";
}

DesignCheckRow ConeRow(const ConeError& cone, char sep)
{
    DesignCheckRow row;
    row.kind = "конус";
    row.isCone = true;
    row.deviation = RealToText(Round3(cone.DiameterDeviation()), sep);
    row.place = RealToText(Round3(cone.place), sep);
    row.tolerance = RealToText(Round3(cone.tolerance), sep);
    row.verdict = cone.WithinTolerance() ? "в допуске" : "вне допуска";
    return row;
}

DesignCheckRow ArcRow()
{
    DesignCheckRow row;
    row.kind = "дуга";
    row.deviation = row.place = row.tolerance = row.verdict = Dash;
    return row;
}

const std::string Unreached = "не обрабатывается";

// A cone or an arc the cutter cannot reach: its cone columns would be numbers of no meaning.
DesignCheckRow UnreachedRow(SegmentKind kind)
{
    DesignCheckRow row;
    row.kind = kind == SegmentKind::Conical ? "конус" : "дуга";
    row.deviation = row.place = row.tolerance = Dash;
    row.verdict = Unreached;
    row.reached = false;
    return row;
}

bool Contains(const std::vector<int>& segments, int segment)
{
    return std::find(segments.begin(), segments.end(), segment) != segments.end();
}

const ConeError* ConeOf(const DesignCheckResults& results, int segment)
{
    for (const ConeError& cone : results.cones)
        if (cone.segment == segment)
            return &cone;
    return nullptr;
}

} // namespace

std::vector<std::string> DesignCheckRow::Cells() const
{
    return {segment + " " + kind,
            deviation,
            place,
            tolerance,
            verdict,
            clearance + (small ? " мал" : "")};
}

std::string DesignCheckRow::Line() const
{
    std::string line = "Участок " + segment + ", " + kind + ": ";
    if (!reached)
        line += Unreached + "; ";
    else if (isCone)
        line += "ΔD = " + deviation + "мм при x = " + place + "мм, допуск " + tolerance + "мм, " +
                verdict + "; ";
    line += "αN = " + clearance + "°";
    if (small)
        line += " мал";
    return line;
}

namespace {
// What stands after item k of the note, before the next one.
std::string SeparatorAfter(const DesignCheckNote& note, std::size_t k)
{
    return note.andBeforeLast && k + 2 == note.items.size() ? " и " : ", ";
}
} // namespace

std::string DesignCheckNote::Text() const
{
    std::string text = prefix;
    for (std::size_t k = 0; k < items.size(); ++k)
        text += items[k] + (k + 1 < items.size() ? SeparatorAfter(*this, k) : "");
    return text + suffix;
}

std::vector<std::string> DesignCheckNote::Lines() const
{
    const std::size_t perLine = std::max<std::size_t>(itemsPerLine, 1);
    std::vector<std::string> lines;
    for (std::size_t first = 0; first < items.size(); first += perLine) {
        const std::size_t last = std::min(items.size(), first + perLine);
        std::string line = first == 0 ? prefix : "";
        for (std::size_t k = first; k < last; ++k) {
            line += items[k];
            if (k + 1 < last)
                line += SeparatorAfter(*this, k);
        }
        if (last == items.size()) {
            line += suffix;
        } else {
            // the separator goes with the line it closes, without its trailing space
            std::string after = SeparatorAfter(*this, last - 1);
            after.pop_back();
            line += after;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> DesignCheckHeaders()
{
    return {"Участок", "ΔD, мм", "x, мм", "TD, мм", "Итог", "αN, °"};
}

std::string DesignCheckSummary(const DesignCheckResults& results)
{
    const auto outside = std::count_if(results.cones.begin(), results.cones.end(),
                                       [](const ConeError& c) { return !c.WithinTolerance(); });
    const auto small = std::count_if(results.clearances.begin(), results.clearances.end(),
                                     [](const SideClearance& c) { return c.IsSmall(); });
    return "проверки: конусов вне допуска " + std::to_string(outside) + ", малых задних углов " +
           std::to_string(small) + ", участков не обрабатывается " +
           std::to_string(results.unreachable.size()) + ", дуг с изломом " +
           std::to_string(results.arcMisses.size());
}

std::vector<std::string> DesignCheckHeaderHints()
{
    return {"Номер и вид участка: конус или дуга",
            "ΔD — наибольшее отклонение диаметра конуса, изготовленного резцом с прямой "
            "кромкой, от заданного, мм",
            "x — где отклонение ΔD наибольшее, от левого конца участка, мм",
            "TD — меньший из допусков диаметров на концах конуса, мм",
            "Итог — укладывается ли отклонение ΔD в допуск TD",
            "αN — наименьший задний угол по нормали к кромке на участке, °; «мал» — меньше " +
                RealToText(SmallClearance) + "°"};
}

DesignCheckTexts DesignCheckTextsOf(const DesignCheckResults& results, char sep)
{
    DesignCheckTexts texts;
    std::vector<std::string> outOfTolerance;
    for (const SideClearance& side : results.clearances) {
        const ConeError* cone = ConeOf(results, side.segment);
        DesignCheckRow row = Contains(results.unreachable, side.segment) ? UnreachedRow(side.kind)
                             : cone                                      ? ConeRow(*cone, sep)
                                                                         : ArcRow();
        row.segment = std::to_string(side.segment);
        row.clearance = RealToText(Round2(side.clearance), sep);
        row.small = side.IsSmall();
        if (cone && !cone->WithinTolerance())
            outOfTolerance.push_back(row.segment);
        texts.rows.push_back(row);
    }
    // "торец между участками 4 и 5"; several faces share the words
    std::vector<std::string> faces;
    for (int i : results.facesBefore)
        faces.push_back(std::to_string(i - 1) + " и " + std::to_string(i));
    if (!faces.empty())
        texts.notes.push_back(
            {faces.size() == 1 ? "Торец между участками " : "Торцы между участками ", faces,
             " без заднего угла; предусмотрите поднутрение 2–3°", false, 4});
    std::vector<std::string> smallArcs;
    for (const DesignCheckRow& row : texts.rows)
        if (!row.isCone && row.small)
            smallArcs.push_back(row.segment);
    if (!smallArcs.empty())
        texts.notes.push_back(
            {std::string(smallArcs.size() == 1 ? "Мал задний угол αN на дуге: "
                                               : "Мал задний угол αN на дугах: ") +
                 Segments(smallArcs.size()),
             smallArcs, "; увеличьте задний угол резца alfa", true, 8});
    std::vector<std::string> misses;
    for (const ArcMiss& miss : results.arcMisses)
        misses.push_back(std::to_string(miss.segment) + " (" +
                         RealToText(Round3(miss.distance), sep) + "мм)");
    if (!misses.empty())
        texts.notes.push_back({"D2 дуги не лежит на окружности эскиза (через левый конец, "
                               "вершина на Dm, радиус R): " +
                                   Segments(misses.size()),
                               misses, "; дуга доведена до D2 с изломом", true, 4});
    std::vector<std::string> unreachable;
    for (int i : results.unreachable)
        unreachable.push_back(std::to_string(i));
    if (!unreachable.empty())
        texts.notes.push_back(
            {"Резец не обрабатывает " + Segments(unreachable.size()), unreachable,
             ": при этих γ, α и Rmax глубина профиля растет лишь до " +
                 RealToText(Round3(results.reach.deepestDepth), sep) +
                 "мм, до D = " + RealToText(Round3(results.reach.deepestDiameter), sep) +
                 "мм; возьмите больший Rmax",
             true, 8});
    for (std::string& line : DepthToleranceNote(results.depthTolerances, sep))
        texts.notes.push_back({"", {std::move(line)}, ""});
    // the exported profile points are exact on the rake face: a cutter made to them has no
    // straight-edge error. The part's lengths (x_part, part.dxf) are for checking the part.
    if (!outOfTolerance.empty()) {
        texts.notes.push_back({"Вне допуска " + Segments(outOfTolerance.size()), outOfTolerance,
                               ": изготовьте профиль резца по точкам", true, 8});
        texts.notes.push_back(
            {"",
             {"Точки резца на его длинах (x_cutter): cutter-profile.csv и cutter.dxf, «Экспорт…»"},
             ""});
    }
    texts.summary = DesignCheckSummary(results);
    return texts;
}

std::vector<std::string> DesignCheckLines(const DesignCheckTexts& texts)
{
    if (texts.rows.empty() && texts.notes.empty())
        return {};
    std::vector<std::string> lines{DesignChecksTitle};
    for (const DesignCheckRow& row : texts.rows)
        lines.push_back(row.Line());
    for (const DesignCheckNote& note : texts.notes) {
        const std::vector<std::string> noteLines = note.Lines();
        lines.insert(lines.end(), noteLines.begin(), noteLines.end());
    }
    return lines;
}

} // namespace core
