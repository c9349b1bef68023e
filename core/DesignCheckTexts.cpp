/*
 * Turns the readings of CheckDesign into the rows, notes and summary the user reads.
 * DesignCheckTextsOf makes a row for each clearance reading, then runs the checks of
 * DesignCheckTable in order, keeping the outcome of each and the notes of those that found
 * something; the body's notes come last. Rows and notes then render themselves: Cells and Text for
 * a page, Line and Lines for print. DesignCheckLines joins the printed forms under the title.
 */
#include "core/DesignCheckTexts.h"

#include "core/BodyChecks.h"
#include "core/DesignCheckTable.h"
#include "core/NumericEntry.h"

#include <algorithm>

namespace core {

namespace {

const std::string Dash = " -";

DesignCheckRow ConeRow(const ConeError& cone, char sep)
{
    DesignCheckRow row;
    row.kind = "конус";
    row.isCone = true;
    row.deviation = RealToText(Round3(cone.DiameterDeviation()), sep);
    row.place = RealToText(Round3(cone.place), sep);
    row.tolerance = RealToText(Round3(cone.tolerance), sep);
    // The verdict weighs the deviation before rounding: 0.0504 against a tolerance of 0.05 shows
    // as 0.05 in both columns and is still out of tolerance.
    row.verdict = cone.WithinTolerance() ? "в допуске" : "вне допуска";
    return row;
}

// The caller fills in the number and the clearance. isCone stays false, so Line leaves the dashes
// out.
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
    // Makes Line stop after the verdict, with no clearance printed.
    row.reached = false;
    return row;
}

bool Contains(const std::vector<int>& segments, int segment)
{
    return std::find(segments.begin(), segments.end(), segment) != segments.end();
}

// Null for an arc, and for a cone past the cutter's reach, which CheckDesign gives no error. The
// pointer is into results.cones and lives no longer than that vector.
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
        return line + Unreached;
    if (isCone)
        line += "ΔD = " + deviation + "мм при x = " + place + "мм, допуск " + tolerance + "мм, " +
                verdict + "; ";
    line += "αN = " + clearance + "°";
    if (small)
        line += " мал";
    return line;
}

namespace {
// What stands after item k of the note, before the next one: the words of a further list, or
// the separator within one, "и" before its last item.
std::string SeparatorAfter(const DesignCheckNote& note, std::size_t k)
{
    // Index just past the list that holds item k. With items 4, 6, 2 and a further list starting
    // at 2, k = 0 gets listEnd = 2 and so " и ", while k = 1 gets the further list's words: "4 и
    // 6; на конусах: участок 2".
    std::size_t listEnd = note.items.size();
    // Relies on the starts ascending: the first one beyond k + 1 is taken as the end of the
    // current list.
    for (const auto& [start, words] : note.furtherLists) {
        if (start == k + 1)
            return words;
        if (start > k + 1) {
            listEnd = start;
            break;
        }
    }
    return note.andBeforeLast && k + 2 == listEnd ? " и " : ", ";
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
    // At least one item a line, or the loop below would never advance.
    const std::size_t perLine = std::max<std::size_t>(itemsPerLine, 1);
    std::vector<std::string> lines;
    // Five items at four a line give two lines: the prefix with items 0 to 3 and the separator
    // after item 3, then item 4 with the suffix. With no items there are no lines at all, whereas
    // Text still gives prefix and suffix.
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
            // Drops one byte whatever it is, so the words of a further list must be non-empty and
            // end in a space.
            after.pop_back();
            line += after;
        }
        lines.push_back(line);
    }
    return lines;
}

// The order here, in DesignCheckRow::Cells and in DesignCheckHeaderHints must stay the same, as
// the three are matched by position.
std::vector<std::string> DesignCheckHeaders()
{
    return {"Участок", "ΔD, мм", "x, мм", "TD, мм", "Итог", "αN, °"};
}

// Counts findings, not notes. A check that found nothing is still listed, with 0, so the positions
// on the line do not shift from design to design.
std::string DesignCheckSummary(const std::vector<DesignCheckOutcome>& outcomes)
{
    std::string summary = "проверки: ";
    for (std::size_t k = 0; k < outcomes.size(); ++k)
        summary += (k ? ", " : "") + std::string(outcomes[k].summaryName) + " " +
                   std::to_string(outcomes[k].findings.size());
    return summary;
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

DesignCheckTexts DesignCheckTextsOf(const CalculationState& s, char sep)
{
    return DesignCheckTextsOf(s, CheckDesign(s), sep);
}

// The results must have been read from this same state, since the checks are handed both.
DesignCheckTexts DesignCheckTextsOf(const CalculationState& s, const DesignCheckResults& results,
                                    char sep)
{
    DesignCheckTexts texts;
    for (const SideClearance& side : results.clearances) {
        // Reach is tested before the cone is looked at: an unreachable cone has no ConeError and
        // would otherwise be labelled an arc.
        const ConeError* cone = ConeOf(results, side.segment);
        DesignCheckRow row = Contains(results.unreachable, side.segment) ? UnreachedRow(side.kind)
                             : cone                                      ? ConeRow(*cone, sep)
                                                                         : ArcRow();
        row.segment = std::to_string(side.segment);
        // a segment the cutter cannot cut has no clearance, as it has no cone error
        row.clearance = side.reached ? RealToText(Round2(side.clearance), sep) : Dash;
        row.small = side.IsSmall();
        texts.rows.push_back(row);
    }
    const DesignCheckInput input{s, results, sep};
    for (const DesignCheck& check : DesignCheckTable()) {
        DesignCheckOutcome outcome{check.id, check.summaryName, check.find(input)};
        // Keeps the promise of DesignCheck::notes, which is never called with nothing found.
        if (!outcome.findings.empty()) {
            const std::vector<DesignCheckNote> notes = check.notes(outcome.findings, input);
            texts.notes.insert(texts.notes.end(), notes.begin(), notes.end());
            texts.cutterWithheld = texts.cutterWithheld || check.withholdsCutter;
        }
        // Moved only after the notes have read its findings, and stored even when empty, for the
        // summary to count.
        texts.outcomes.push_back(std::move(outcome));
    }
    // the body's sizes, which the checks above weigh, and the extra edges
    const std::vector<DesignCheckNote> body = BodyNotes(results.body, results.undesignedBody, sep);
    // These notes belong to no outcome, so the summary does not count them.
    texts.notes.insert(texts.notes.end(), body.begin(), body.end());
    texts.summary = DesignCheckSummary(texts.outcomes);
    return texts;
}

std::vector<std::string> DesignCheckLines(const DesignCheckTexts& texts)
{
    // Notes can stand without rows: a profile of cylinders alone has no clearance readings, yet a
    // check or the body may have something to say.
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
