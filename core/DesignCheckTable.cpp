#include "core/DesignCheckTable.h"

#include "core/BodyChecks.h"
#include "core/DepthToleranceCheck.h"
#include "core/NumericEntry.h"

#include <array>
#include <string>

namespace core {

namespace {

// --- what the notes share

// "участок 2", "участки 2 и 5": the noun agrees with how many numbers follow it.
std::string Segments(std::size_t count)
{
    return count == 1 ? "участок " : "участки ";
}

std::vector<std::string> Items(const std::vector<DesignCheckFinding>& found)
{
    std::vector<std::string> items;
    for (const DesignCheckFinding& finding : found)
        items.push_back(finding.item);
    return items;
}

// The usual note: the words, "участок"/"участки", the list joined with "и" before its last
// item, and what to do.
DesignCheckNote SegmentListNote(const std::string& words,
                                const std::vector<DesignCheckFinding>& found,
                                const std::string& suffix, std::size_t itemsPerLine = 8)
{
    return {words + Segments(found.size()), Items(found), suffix, true, itemsPerLine};
}

std::string Millimetres(double value, char sep)
{
    return RealToText(Round3(value), sep) + "мм";
}

// --- the checks, in the order of the table

std::vector<DesignCheckFinding> ConesOutOfTolerance(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> found;
    for (const ConeError& cone : in.results.cones)
        if (!cone.WithinTolerance())
            found.push_back({cone.segment, std::to_string(cone.segment)});
    return found;
}

std::vector<DesignCheckNote> ConesOutOfToleranceNotes(const std::vector<DesignCheckFinding>& found,
                                                      const DesignCheckInput&)
{
    // the exported profile points are exact on the rake face: a cutter made to them has no
    // straight-edge error. The part's lengths (x_part, part.dxf) are for checking the part.
    return {SegmentListNote("Вне допуска ", found, ": изготовьте профиль резца по точкам"),
            {"",
             {"Точки резца на его длинах (x_cutter): cutter-profile.csv и cutter.dxf, «Экспорт…»"},
             ""}};
}

// The arcs in list 0, the cones in list 1.
std::vector<DesignCheckFinding> SmallClearances(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> arcs, cones;
    for (const SideClearance& side : in.results.clearances)
        if (side.IsSmall())
            (side.kind == SegmentKind::Conical ? cones : arcs)
                .push_back({side.segment, std::to_string(side.segment),
                            side.kind == SegmentKind::Conical ? 1 : 0});
    arcs.insert(arcs.end(), cones.begin(), cones.end());
    return arcs;
}

// Every segment marked "мал", the arcs and the cones each in a list of their own: "на дуге:
// участок 4; на конусах: участки 2 и 5".
std::vector<DesignCheckNote> SmallClearanceNotes(const std::vector<DesignCheckFinding>& found,
                                                 const DesignCheckInput&)
{
    DesignCheckNote note{"Мал задний угол αN ", {}, "; увеличьте задний угол резца alfa", true, 8};
    const std::array<std::pair<const char*, const char*>, 2> kinds{
        {{"на дуге", "на дугах"}, {"на конусе", "на конусах"}}};
    for (int list = 0; list < static_cast<int>(kinds.size()); ++list) {
        std::vector<std::string> items;
        for (const DesignCheckFinding& finding : found)
            if (finding.list == list)
                items.push_back(finding.item);
        if (items.empty())
            continue;
        const auto& [one, many] = kinds[static_cast<std::size_t>(list)];
        const std::string words =
            std::string(items.size() == 1 ? one : many) + ": " + Segments(items.size());
        if (note.items.empty())
            note.prefix += words;
        else
            note.furtherLists.push_back({note.items.size(), "; " + words});
        note.items.insert(note.items.end(), items.begin(), items.end());
    }
    return {note};
}

std::vector<DesignCheckFinding> Unreachable(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> found;
    for (int i : in.results.unreachable)
        found.push_back({i, std::to_string(i)});
    return found;
}

std::vector<DesignCheckNote> UnreachableNotes(const std::vector<DesignCheckFinding>& found,
                                              const DesignCheckInput& in)
{
    const CutterReach& reach = in.results.reach;
    return {SegmentListNote("Резец не обрабатывает ", found,
                            ": при этих γ, α и Rmax глубина профиля растет лишь до " +
                                Millimetres(reach.deepestDepth, in.separator) +
                                ", до D = " + Millimetres(reach.deepestDiameter, in.separator) +
                                "; возьмите больший Rmax")};
}

std::vector<DesignCheckFinding> BentArcs(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> found;
    for (const ArcMiss& miss : in.results.arcMisses)
        found.push_back({miss.segment, std::to_string(miss.segment) + " (" +
                                           Millimetres(miss.distance, in.separator) + ")"});
    return found;
}

std::vector<DesignCheckNote> BentArcNotes(const std::vector<DesignCheckFinding>& found,
                                          const DesignCheckInput&)
{
    return {SegmentListNote("Профиль дуги отходит от окружности эскиза (через левый конец, "
                            "вершина на Dm, радиус R), наибольшее расстояние: ",
                            found, "; концы дуги, Dm и R не лежат на одной окружности", 4)};
}

std::vector<DesignCheckFinding> Faces(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> found;
    for (int i : in.results.facesBefore)
        found.push_back({i, std::to_string(i - 1) + " и " + std::to_string(i)});
    return found;
}

// "торец между участками 4 и 5"; several faces share the words
std::vector<DesignCheckNote> FaceNotes(const std::vector<DesignCheckFinding>& found,
                                       const DesignCheckInput&)
{
    return {{found.size() == 1 ? "Торец между участками " : "Торцы между участками ", Items(found),
             " без заднего угла; предусмотрите поднутрение 2–3°", false, 4}};
}

// A width at or below zero: the cutter's band Lин, the middle third of the part's tolerance
// zone, reaches past the segment's length. A segment of no length is a face, and its width of
// exactly zero is what it means. Only the segments whose system is chosen have a width.
std::vector<DesignCheckFinding> NonPositiveWidths(const DesignCheckInput& in)
{
    const CalculationState& s = in.state;
    std::vector<DesignCheckFinding> found;
    for (int i = 1; i <= s.SegmentCount && i < s.AxialRow; ++i) {
        const double width = s.CutterLength[i];
        if (width < 0 || (width == 0 && s.SegmentLength[i] > 0))
            found.push_back({i, std::to_string(i) + " (" + Millimetres(width, in.separator) + ")"});
    }
    return found;
}

std::vector<DesignCheckNote> NonPositiveWidthNotes(const std::vector<DesignCheckFinding>& found,
                                                   const DesignCheckInput&)
{
    return {SegmentListNote("Ширина резца Lин не больше нуля: ", found,
                            "; допуск длины шире участка: удлините участок или выберите другую "
                            "систему простановки",
                            4),
            {"",
             {"Чертеж резца, cutter.dxf, drawing.dxf и cutter-profile.csv не выводятся, пока "
              "ширина Lин не больше нуля"},
             ""}};
}

// The circular body's wall (check 0) and chip gap (check 1) short of their least values: a
// finding of no segment, the body's.
template <std::size_t Which> std::vector<DesignCheckFinding> ShortBody(const DesignCheckInput& in)
{
    const std::vector<BodyCheck> checks = BodyChecksOf(in.results.body);
    if (checks.size() <= Which || !checks[Which].Short())
        return {};
    return {{0, Millimetres(checks[Which].value, in.separator)}};
}

template <std::size_t Which>
std::vector<DesignCheckNote> ShortBodyNotes(const std::vector<DesignCheckFinding>&,
                                            const DesignCheckInput& in)
{
    return {ShortBodyCheckNote(BodyChecksOf(in.results.body).at(Which), in.separator)};
}

// A step whose depth tolerance Tt is at or below zero: the angle tolerances leave the depth no
// room within the part's tolerances (core/DepthToleranceCheck.h).
std::vector<DesignCheckFinding> DepthsWithoutTolerance(const DesignCheckInput& in)
{
    std::vector<DesignCheckFinding> found;
    for (const DepthWithoutTolerance& d : CheckDepthTolerances(in.state).depths)
        found.push_back({d.step, "T" + std::to_string(d.step)});
    return found;
}

std::vector<DesignCheckNote> DepthsWithoutToleranceNotes(const std::vector<DesignCheckFinding>&,
                                                         const DesignCheckInput& in)
{
    std::vector<DesignCheckNote> notes;
    for (std::string& line : DepthToleranceNote(CheckDepthTolerances(in.state), in.separator))
        notes.push_back({"", {std::move(line)}, ""});
    return notes;
}

} // namespace

std::span<const DesignCheck> DesignCheckTable()
{
    // Page "7" and the summary line list the checks in this order; a new check goes at the end,
    // so that a script reading the summary line by position still finds the counts it knows.
    static const DesignCheck table[] = {
        {"conesOutOfTolerance", "конусов вне допуска",
         "Резец с прямой кромкой делает конус с ошибкой: наибольшее отклонение его диаметра ΔD "
         "сравнивается с меньшим из допусков диаметров его концов TD",
         ConesOutOfTolerance, ConesOutOfToleranceNotes},
        {"smallClearances", "малых задних углов",
         "Задний угол по нормали к наклонной кромке конуса или дуги αN = arctg(tg α · cos κ) "
         "меньше " +
             RealToText(SmallClearance) + "°: кромка трется и изнашивается",
         SmallClearances, SmallClearanceNotes},
        {"unreachable", "участков не обрабатывается",
         "Глубина профиля круглого резца растет с диаметром детали лишь до точки, где передняя "
         "поверхность касается окружности резца; участок за ней резец не обрабатывает",
         Unreachable, UnreachableNotes},
        {"bentArcs", "дуг с изломом",
         "Концы дуги, ее крайний диаметр Dm и радиус R не лежат на одной окружности: профиль "
         "дуги доведен до них с изломом и отходит от окружности эскиза больше чем на " +
             RealToText(ArcMissAllowance) + " мм",
         BentArcs, BentArcNotes},
        {"faces", "торцов без заднего угла",
         "Скачок диаметра между участками — торец поперек оси, на котором задний угол равен нулю",
         Faces, FaceNotes},
        {"nonPositiveWidths", "ширин резца не больше нуля",
         "Ширина участка резца Lин не больше нуля: поле допуска длины шире самого участка, и "
         "такой резец не начертить",
         NonPositiveWidths, NonPositiveWidthNotes, true},
        {"thinWalls", "тонких стенок",
         "Стенка круглого резца от отверстия до самой глубокой точки кромки тоньше наименьшей, "
         "заданной в расчете: корпус ослаблен",
         ShortBody<0>, ShortBodyNotes<0>},
        {"shallowChipGaps", "мелких выемок",
         "Выемка для стружки у передней поверхности уходит за самую глубокую точку кромки "
         "меньше наименьшего, заданного в расчете: стружке и кругу при заточке мало места",
         ShortBody<1>, ShortBodyNotes<1>},
        {"depthsWithoutTolerance", "глубин без допуска",
         "Допуск глубины ступени резца Tt не больше нуля: допуски углов Talfa и Tgamma съедают "
         "весь допуск ступени детали, и глубину не выдержать; чертеж отмечает ее *",
         DepthsWithoutTolerance, DepthsWithoutToleranceNotes},
    };
    return table;
}

} // namespace core
