/*
 * Turns a typed shaft class such as h9 into the upper and lower deviation of a diameter, and keeps
 * a design segment's class and deviation texts in step. Typed text goes through
 * ReadToleranceClass, which yields a letter and a grade index, and then DeviationsOfClass, which
 * combines a grade tolerance with a deviation row of the ISO 286 tables. ClassOfCell chains the
 * two for the editor functions, which write a class and its deviations into the segment only after
 * it succeeds. Refusals travel as message texts in the results, and an empty refusal means
 * success.
 */
#include "core/ToleranceClasses.h"

#include "core/ArithmeticFault.h"
#include "core/EchoedText.h"
#include "core/Iso286Tables.h"
#include "core/NumericEntry.h"
#include "core/SegmentInput.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

namespace core {

namespace {

using iso286::DeviationRow;
using iso286::GradeCount;
using iso286::GradeRow;

// The index here, not the printed number, is the grade kept in ToleranceClass, the bit number in
// gradeMask and the column in a GradeRow. "01" is 0 and "0" is 1, so "9" is 10; the order must
// match those tables.
const char* const GradeNames[GradeCount] = {"01", "0",  "1",  "2",  "3",  "4",  "5",
                                            "6",  "7",  "8",  "9",  "10", "11", "12",
                                            "13", "14", "15", "16", "17", "18"};

// The Latin letter on the key that gives this Cyrillic one with the Russian layout on (ЙЦУКЕН
// over QWERTY), for the keys of the shaft letters.
struct LayoutKey
{
    std::string_view cyrillic;
    char latin;
};
// The keys of i, l, o, q and w have no entry, so their Cyrillic letters pass through unchanged and
// the letter check then refuses the class.
constexpr LayoutKey RussianLayout[] = {
    {"ф", 'a'}, {"и", 'b'}, {"с", 'c'}, {"в", 'd'}, {"у", 'e'}, {"а", 'f'}, {"п", 'g'},
    {"р", 'h'}, {"о", 'j'}, {"л", 'k'}, {"ь", 'm'}, {"т", 'n'}, {"з", 'p'}, {"к", 'r'},
    {"ы", 's'}, {"е", 't'}, {"г", 'u'}, {"м", 'v'}, {"ч", 'x'}, {"н", 'y'}, {"я", 'z'},
};
constexpr LayoutKey RussianLayoutUpper[] = {
    {"Ф", 'A'}, {"И", 'B'}, {"С", 'C'}, {"В", 'D'}, {"У", 'E'}, {"А", 'F'}, {"П", 'G'},
    {"Р", 'H'}, {"О", 'J'}, {"Л", 'K'}, {"Ь", 'M'}, {"Т", 'N'}, {"З", 'P'}, {"К", 'R'},
    {"Ы", 'S'}, {"Е", 'T'}, {"Г", 'U'}, {"М", 'V'}, {"Ч", 'X'}, {"Н", 'Y'}, {"Я", 'Z'},
};

// The typed text with Cyrillic letters replaced by the Latin ones of their keys; other
// characters kept. Upper case stays upper case, to be told apart from the shafts.
std::string ToLatinKeys(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        bool replaced = false;
        for (const auto* layout : {&RussianLayout, &RussianLayoutUpper})
            for (const LayoutKey& key : *layout)
                if (!replaced && text.starts_with(key.cyrillic)) {
                    out += key.latin;
                    text.remove_prefix(key.cyrillic.size());
                    replaced = true;
                }
        if (!replaced) {
            // One byte is copied at a time, so a multi-byte character without an entry comes out
            // whole over several passes. Its trailing bytes cannot match a key, because in UTF-8
            // they never look like the start of a letter.
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

// Strips spaces only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool IsShaftLetter(std::string_view letter)
{
    return std::any_of(iso286::Deviations.begin(), iso286::Deviations.end(),
                       [&](const DeviationRow& row) { return row.letter == letter; });
}

// The spelling must match exactly: "9" gives 10, while "09", "9a" and an empty text give -1.
int GradePlace(std::string_view digits)
{
    for (int p = 0; p < GradeCount; ++p)
        if (digits == GradeNames[p])
            return p;
    return -1;
}

std::string Mm(double x)
{
    return RealToText(x);
}

std::string Attention(const std::string& what)
{
    return "Внимание ошибка: " + what + "!";
}

std::string NotAClass(std::string_view typed)
{
    return Attention("«" + EchoedValue(typed) +
                     "» не класс допуска вала: буква от a до zc и квалитет 01, 0, 1 … 18, "
                     "например h9");
}

// The lower bound is excluded and the upper one included, so adjoining ranges never both claim a
// size: 30 belongs to the range ending at 30, not to the one starting there. A NaN is in no range.
bool Holds(double over, double upTo, double D)
{
    return D > over && D <= upTo;
}

bool HasGrade(const DeviationRow& row, int grade)
{
    return (row.gradeMask >> grade) & 1u;
}

// The sizes the standard gives shafts classes for: from over the lowest bound of the deviation
// table up to its highest one.
struct SizeSpan
{
    double over;
    double upTo;
};
SizeSpan ClassSizes()
{
    static const SizeSpan span = [] {
        // The bounds start inverted so that the first row sets both. The span is worked out on the
        // first call and kept.
        SizeSpan s{std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()};
        for (const DeviationRow& row : iso286::Deviations) {
            s.over = std::min(s.over, row.over);
            s.upTo = std::max(s.upTo, row.upTo);
        }
        return s;
    }();
    return span;
}

const GradeRow* GradeRowOf(double D)
{
    for (const GradeRow& row : iso286::Grades)
        if (Holds(row.over, row.upTo, D))
            return &row;
    return nullptr;
}

// Why the standard defines no deviation for the class at D, within 0 < D <= 500: the letter
// has no such grade, or its rows for the grade stop short of D on one side.
std::string Undefined(const ToleranceClass& fit, double D)
{
    const std::string name = ClassText(fit);
    // An inverted range marks that no row of the letter has the grade yet; it stays inverted only
    // if none is found.
    double from = std::numeric_limits<double>::infinity();
    double to = -from;
    std::string grades;
    std::uint32_t letterGrades = 0;
    for (const DeviationRow& row : iso286::Deviations) {
        if (row.letter != fit.letter)
            continue;
        // Grades are gathered over all size ranges of the letter, so the message can list each
        // grade it has at any size.
        letterGrades |= row.gradeMask;
        if (HasGrade(row, fit.grade)) {
            from = std::min(from, row.over);
            to = std::max(to, row.upTo);
        }
    }
    if (from > to) {
        for (int p = 0; p < GradeCount; ++p)
            if ((letterGrades >> p) & 1u)
                grades += (grades.empty() ? "" : ", ") + std::string(GradeNames[p]);
        return Attention("класс " + name + " не определен: у отклонения " + fit.letter +
                         " есть только квалитеты " + grades);
    }
    if (D <= from)
        return Attention("класс " + name + " не определен для диаметров до " + Mm(from) + " мм");
    if (D > to)
        return Attention("класс " + name + " не определен для диаметров свыше " + Mm(to) + " мм");
    // Reached when D lies within the outer bounds of the rows for this grade, for instance in a
    // gap between two of them.
    return Attention("класс " + name + " не определен для диаметра " + Mm(D) + " мм");
}

ClassDeviations Refused(std::string text)
{
    ClassDeviations out;
    out.refusal = std::move(text);
    return out;
}

// The value the input takes for the text a deviation is shown and typed as.
double AsTyped(double mm)
{
    return static_cast<double>(TextToReal(RealToText(mm)));
}

// Member pointers let one routine serve all three diameters. The order also decides which refusal
// RecomputeClassDeviations reports when several classes fail.
const ClassedDiameter Diameters[] = {
    {"D1", "fit1", "es1", "ei1", &DesignSegment::D1, &DesignSegment::fit1, &DesignSegment::es1,
     &DesignSegment::ei1, &CalculationState::D1, &CalculationState::Fit1},
    {"D2", "fit2", "es2", "ei2", &DesignSegment::D2, &DesignSegment::fit2, &DesignSegment::es2,
     &DesignSegment::ei2, &CalculationState::D2, &CalculationState::Fit2},
    {"Dm", "fitm", "esm", "eim", &DesignSegment::Dm, &DesignSegment::fitm, &DesignSegment::esm,
     &DesignSegment::eim, &CalculationState::Dm, &CalculationState::Fitm},
};

// The class and deviations a class cell's text gives the diameter's text, or the refusal.
struct CellResult
{
    ToleranceClass fit;
    ClassDeviations deviations;
};

// The checks run in a fixed order: the class text, the presence of the diameter, its number, then
// the class at that size; the first failure is the one reported. Callers deal with blank text
// beforehand, since it reads as no class without a refusal.
std::variant<CellResult, std::string> ClassOfCell(std::string_view typed,
                                                  const std::optional<std::string>& diameter,
                                                  const char* diameterName, char sep)
{
    const ClassReading reading = ReadToleranceClass(typed);
    if (!reading.refusal.empty())
        return reading.refusal;
    if (!diameter)
        return Attention(std::string("класс задается для введенного диаметра, а ") + diameterName +
                         " не введен");
    double D = 0;
    // Conversion and arithmetic errors become refusals here, so the editor functions can report
    // them like a wrong class instead of throwing.
    try {
        D = static_cast<double>(TextToReal(*diameter, sep));
    } catch (const ConversionError& error) {
        return std::string(error.what());
    } catch (const ArithmeticFault& fault) {
        return std::string(fault.what());
    }
    ClassDeviations deviations = DeviationsOfClass(reading.fit, D);
    if (!deviations.refusal.empty())
        return deviations.refusal;
    return CellResult{reading.fit, deviations};
}

void WriteClass(DesignSegment& segment, const ClassedDiameter& which, const CellResult& cell,
                char sep)
{
    // The class is stored in its normal spelling, not as typed: "р9" from the Russian layout
    // becomes "h9".
    segment.*which.fit = ClassText(cell.fit);
    segment.*which.es = cell.deviations.EsText(sep);
    segment.*which.ei = cell.deviations.EiText(sep);
}

} // namespace

std::string ClassText(const ToleranceClass& fit)
{
    // The range check guards the index into GradeNames; an unset class and a grade out of range
    // both give the empty text that DeviationsOfClass tests for.
    if (!fit.IsSet() || fit.grade < 0 || fit.grade >= GradeCount)
        return {};
    return std::string(fit.letter) + GradeNames[fit.grade];
}

ClassReading ReadToleranceClass(std::string_view typed)
{
    const std::string_view trimmed = Trimmed(typed);
    if (trimmed.empty())
        return {};
    const std::string latin = ToLatinKeys(trimmed);
    // The text splits at its first digit: "js12" gives "js" and "12", which is grade index 13.
    // Without a digit the whole text is the letter, and the empty digits fail the grade check.
    const std::size_t digitsAt = latin.find_first_of("0123456789");
    const std::string letter = latin.substr(0, digitsAt);
    const std::string digits = digitsAt == std::string::npos ? "" : latin.substr(digitsAt);
    const int grade = GradePlace(digits);
    std::string lower = letter;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (grade < 0 || !IsShaftLetter(lower))
        return {{}, NotAClass(trimmed)};
    // The letter is known once lowered but was typed with a capital, so "H9" gets its own message
    // suggesting "h9" instead of the general refusal.
    if (lower != letter)
        return {{},
                Attention("«" + EchoedValue(trimmed) +
                          "» - класс отверстия; диаметры профиля - "
                          "валы, их классы пишутся строчными буквами: «" +
                          lower + digits + "»")};
    ClassReading out;
    // IsShaftLetter has already limited the text to a letter of the table, which bounds the copied
    // length. No terminator is copied, and ClassText reads the letter as a C string, so the bytes
    // after it must already be zero.
    std::memcpy(out.fit.letter, lower.data(), lower.size());
    out.fit.grade = static_cast<std::int8_t>(grade);
    return out;
}

std::string ClassDeviations::EsText(char sep) const
{
    return RealToText(es, sep);
}

std::string ClassDeviations::EiText(char sep) const
{
    return RealToText(ei, sep);
}

ClassDeviations DeviationsOfClass(const ToleranceClass& fit, double D)
{
    const std::string name = ClassText(fit);
    // Must precede the lookups below, which use the grade as an index and a shift count.
    if (name.empty())
        return Refused(NotAClass(""));
    const SizeSpan sizes = ClassSizes();
    if (!Holds(sizes.over, sizes.upTo, D))
        return Refused(Attention("класс " + name + " не определен для диаметра " + Mm(D) +
                                 " мм: ISO 286-2 задает классы валов для диаметров свыше " +
                                 Mm(sizes.over) + " до " + Mm(sizes.upTo) + " мм"));
    const GradeRow* grades = GradeRowOf(D);
    // Either no size range holds D, or the range has no tolerance for this grade.
    if (!grades || !grades->grades[fit.grade])
        return Refused(Undefined(fit, D));
    const double IT = *grades->grades[fit.grade];
    for (const DeviationRow& row : iso286::Deviations) {
        if (row.letter != fit.letter || !HasGrade(row, fit.grade) || !Holds(row.over, row.upTo, D))
            continue;
        ClassDeviations out;
        // The table gives one limit and IT supplies the other. In micrometres, a given es of 0
        // with IT 52 makes ei -52; a given ei of 2 with IT 13 makes es 15; HalfGrade with IT 52
        // makes 26 and -26, ignoring the row's value.
        switch (row.given) {
        case iso286::Given::Es:
            out.esMicrometres = row.value;
            out.eiMicrometres = row.value - IT;
            break;
        case iso286::Given::Ei:
            out.eiMicrometres = row.value;
            out.esMicrometres = row.value + IT;
            break;
        case iso286::Given::HalfGrade:
            out.esMicrometres = IT / 2;
            out.eiMicrometres = -IT / 2;
            break;
        }
        // The millimetre values pass through their text, so they equal what the fields read back,
        // while the micrometre values stay unrounded.
        out.es = AsTyped(out.esMicrometres / 1000);
        out.ei = AsTyped(out.eiMicrometres / 1000);
        return out;
    }
    // The grade has a tolerance at this size, but no row of the letter covers both the grade and
    // D.
    return Refused(Undefined(fit, D));
}

bool ClassedDiameter::Of(SegmentKind kind) const
{
    // a diameter the kind's input asks for
    return KindAsksField(kind, StepOfField(diameterName));
}

std::span<const ClassedDiameter> ClassedDiameters()
{
    return Diameters;
}

std::optional<std::string> SetDiameterClass(DesignSegment& segment, const ClassedDiameter& which,
                                            std::string_view typed, char sep)
{
    if (Trimmed(typed).empty()) {
        (segment.*which.fit).reset();
        return std::nullopt;
    }
    auto cell = ClassOfCell(typed, segment.*which.diameter, which.diameterName, sep);
    if (auto* refusal = std::get_if<std::string>(&cell))
        return *refusal;
    WriteClass(segment, which, std::get<CellResult>(cell), sep);
    return std::nullopt;
}

void SetDeviationByHand(DesignSegment& segment, const ClassedDiameter& which, Deviation deviation,
                        std::string text)
{
    // Either limit typed by hand ends the class, because the pair need no longer be the one the
    // class gives.
    segment.*(deviation == Deviation::Es ? which.es : which.ei) = std::move(text);
    (segment.*which.fit).reset();
}

std::optional<std::string> RecomputeClassDeviations(DesignSegment& segment, char sep)
{
    // Results collect in a copy, so a refusal at a later diameter also drops the deviations
    // already computed for earlier ones.
    DesignSegment changed = segment;
    for (const ClassedDiameter& which : Diameters) {
        const std::optional<std::string>& fit = segment.*which.fit;
        // A diameter without a class keeps its deviation texts, which may have been typed by hand.
        if (!fit || Trimmed(*fit).empty())
            continue;
        auto cell = ClassOfCell(*fit, segment.*which.diameter, which.diameterName, sep);
        if (auto* refusal = std::get_if<std::string>(&cell))
            return *refusal;
        WriteClass(changed, which, std::get<CellResult>(cell), sep);
    }
    segment = std::move(changed);
    return std::nullopt;
}

std::string WithClass(const std::string& diameterText, const ToleranceClass& fit)
{
    const std::string name = ClassText(fit);
    return name.empty() ? diameterText : diameterText + " " + name;
}

} // namespace core
