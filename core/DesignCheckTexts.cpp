#include "core/DesignCheckTexts.h"

#include "core/NumericEntry.h"

#include <algorithm>

namespace core {

namespace {

const std::string Dash = " -";

std::string Joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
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
    if (isCone)
        line += "ΔD = " + deviation + "мм при x = " + place + "мм, допуск " + tolerance + "мм, " +
                verdict + "; ";
    line += "αN = " + clearance + "°";
    if (small)
        line += " мал";
    return line;
}

std::string DesignCheckNote::Text() const
{
    return prefix + Joined(items) + suffix;
}

std::vector<std::string> DesignCheckNote::Lines() const
{
    constexpr std::size_t ItemsPerLine = 4;
    std::vector<std::string> lines;
    for (std::size_t first = 0; first < items.size(); first += ItemsPerLine) {
        const std::size_t last = std::min(items.size(), first + ItemsPerLine);
        lines.push_back((first == 0 ? prefix : "") +
                        Joined({items.begin() + first, items.begin() + last}) +
                        (last == items.size() ? suffix : ","));
    }
    return lines;
}

std::vector<std::string> DesignCheckHeaders()
{
    return {"Участок", "ΔD, мм", "x, мм", "TD, мм", "Итог", "αN, °"};
}

DesignCheckTexts DesignCheckTextsOf(const DesignCheckResults& results, char sep)
{
    DesignCheckTexts texts;
    std::vector<std::string> outOfTolerance;
    for (const SideClearance& side : results.clearances) {
        const ConeError* cone = ConeOf(results, side.segment);
        DesignCheckRow row = cone ? ConeRow(*cone, sep) : ArcRow();
        row.segment = std::to_string(side.segment);
        row.clearance = RealToText(Round2(side.clearance), sep);
        row.small = side.IsSmall();
        if (cone && !cone->WithinTolerance())
            outOfTolerance.push_back(row.segment);
        texts.rows.push_back(row);
    }
    std::vector<std::string> faces;
    for (int i : results.facesBefore)
        faces.push_back(std::to_string(i - 1) + " и " + std::to_string(i));
    if (!faces.empty())
        texts.notes.push_back(
            {"торцы без заднего угла: участки ", faces, "; предусмотрите поднутрение 2–3°"});
    // the exported profile points are exact on the rake face: a cutter made to them has no
    // straight-edge error
    if (!outOfTolerance.empty())
        texts.notes.push_back({"Изготовить профиль резца по точкам: файл cutter-profile.csv / "
                               "cutter.dxf (вне допуска: участки ",
                               outOfTolerance, ")"});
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

std::string DesignChecksSummary(const DesignCheckResults& results)
{
    const auto outside = std::count_if(results.cones.begin(), results.cones.end(),
                                       [](const ConeError& c) { return !c.WithinTolerance(); });
    const auto small = std::count_if(results.clearances.begin(), results.clearances.end(),
                                     [](const SideClearance& c) { return c.IsSmall(); });
    return "проверки: конусов вне допуска " + std::to_string(outside) + ", малых задних углов " +
           std::to_string(small);
}

} // namespace core
