#pragma once

#include "core/CalculationState.h"
#include "core/DocumentPeople.h"
#include "core/ResultsTexts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The calculation note: every formula the calculation used, each with its symbols, with the
// design's own numbers put in and with its result, stage by stage in the order the calculation
// runs them, and the results' tables and drawings after them. A document model only: the files
// layer sets it as a PDF or an editable text. Texts are UTF-8.
namespace core {

// A number of the note: the calculation's own double and the decimals it is shown with.
struct NoteNumber
{
    double value = 0;
    int places = AsHeld; // decimals shown

    // shown as the calculation holds it: RealToText's fifteen significant digits, unrounded
    static constexpr int AsHeld = -1;

    double Shown() const;
    std::string Text(char decimalSeparator) const;
};

// Indices and powers of a formula: a run of text set on the line, below it or above it.
enum class NoteScript : std::uint8_t
{
    Normal,
    Sub,
    Super,
};

struct NoteRun
{
    std::string text;
    NoteScript script = NoteScript::Normal;

    friend bool operator==(const NoteRun&, const NoteRun&) = default;
};
using NoteText = std::vector<NoteRun>;

// "C_{k} = √(r_{k}^{2} − b^{2})": "_" sets the next letter, or the braced group after it, as
// an index, "^" as a power. Everything else is the text itself.
NoteText ParseNoteMarkup(std::string_view markup);
// The runs' letters without their setting, as a search of the document reads them.
std::string PlainText(const NoteText& text);

// Which formula a line computes: what a reader who checks the note by hand works out from the
// numbers put in, in the order the line shows them.
enum class NoteFormula : std::uint8_t
{
    Stated,             // a value the calculation found (a search, a table): no formula
    SymmetricDiameter,  // d' = ((d + es) + (d + ei))/2 of d, es, ei
    HalfDifference,     // (x − y)/2 of x, y
    Minimum,            // the smallest of the inputs
    Half,               // x/2
    CosProduct,         // x·cos y°
    SinProduct,         // x·sin y°
    AngleSum,           // x + y
    RakeAngle,          // arcsin(b/(d/2)) of b, d, in degrees
    RakeDistance,       // √((d/2)² − b²) − a of d, b, a
    PrismaticDepth,     // C·cos ε° of C, ε
    CutterRadius,       // √((x − C)² + y²) of x, C, y
    Difference,         // x − y
    AbsDifference,      // |x − y|
    HalfAbsDifference,  // |x − y|/2
    HalfMinimum,        // min(x, y)/2
    CutterAngle,        // arcsin(y/R) of y, R, in degrees
    LargerCutterRadius, // Rmax − min(p, Pоп) of Rmax, p, Pоп
    Lever,              // (r·cos γ° + ΔC)/(r + ΔR) of r, γ, ΔC, ΔR
    AlfaSensitivity,    // K·ΔC·r·sin γ°/(r + ΔR) of K, ΔC, r, γ, ΔR
    GammaPrismatic, // ΔC·(L·K/tg(90° − ε) − K·r·sin γ/(r + ΔR)) of ΔC, L, K, ε, r, γ, ΔR
    GammaCircular, // ΔC·(L·K·Rc·cos(90° − ε)/(Rc·sin(90° − ε) − ΔC) − K·r·sin γ/(r + ΔR))
                   // of ΔC, L, K, Rc, ε, r, γ, ΔR
    DepthPrismatic,  // L/sin(90° − ε) of L, ε
    DepthCircular,   // L·(Rc − P)/(Rc·sin(90° − ε) − C) of L, Rc, P, ε, C
    Shrunk,          // x·0.95ⁿ of x, n
    SearchError,     // √((Sγ·TG)² + (Sα·TA)²) + Sd·TD − B of Sγ, TG, Sα, TA, Sd, TD, B
    AngularError,    // √((Sγ·Tγ)² + (Sα·Tα)²) of Sγ, Tγ, Sα, Tα
    StepTolerance,   // (x − A)/Sd of x, A, Sd
    HeightTolerance, // cos α°·(T·Rmax)/114.6 of α, T, Rmax
    SharpeningTolerance, // sin(90° − α − γ)·(T·Rmax)/114.6 of α, γ, T, Rmax
    Same,                // x
    Negated,             // −x
    Third,               // x/3
    NegatedThird,        // (−x)/3
    TwoThirdsPlus,       // x·2/3 + y
    ConeInclination,     // arctg(|D2 − D1|/(2L)) of D1, D2, L, in degrees
    NormalClearance,     // arctg(tg α·cos κ) of α, κ, in degrees
    EdgeDepth,           // x + w·tg a° of x, w, a
    Sum,                 // the sum of the inputs
    Maximum,             // the largest of the inputs
    Twice,               // 2·x
    TwoDifferences,      // x − y − z
    HalfLast,            // x − y − z/2
};

// One line of a formula: its result's symbol, the formula in symbols, the same with the numbers
// put in ("$0", "$1" … stand for inputs[0], inputs[1] …; a negative number is set in
// brackets), and the result with its unit.
struct NoteLine
{
    std::string label; // what the line is about ("Ступень 3"), or empty
    NoteFormula formula = NoteFormula::Stated;
    std::string symbol;  // markup
    std::string symbols; // markup; empty for a stated value
    std::string numbers; // markup with the inputs' places; empty for a stated value
    std::vector<NoteNumber> inputs;
    NoteNumber result;
    std::string unit;

    // "C_{3} = √(…) − a = √(…) − 7.7274 = 1.2345 мм" as runs
    NoteText Text(char decimalSeparator) const;
    // The numbers put in, as the line shows them.
    std::string InputText(std::size_t input, char decimalSeparator) const;
};

enum class NoteBlockKind : std::uint8_t
{
    Paragraph,
    Formula,
    Table,
    Picture,
    // A place kept in the document for a part of the calculation the note does not describe yet.
    Placeholder,
};

struct NoteBlock
{
    NoteBlockKind kind = NoteBlockKind::Paragraph;
    std::string text; // markup of a paragraph or a placeholder; a table's or a picture's caption
    NoteLine line;
    TextTable table; // header row first
    Picture picture = Picture::None;
};

struct NoteSection
{
    std::string title;
    std::vector<NoteBlock> blocks;
};

// The title sheet: the same fields the working drawing's title block names.
struct NoteTitle
{
    std::string documentName = "Расчет фасонного резца";
    std::string designName; // the design's file name, "без имени" when it has none
    std::string cutterKind; // "Фасонный круглый резец" or "Фасонный призматический резец"
    DocumentPeople people;
};

struct CalculationNote
{
    NoteTitle title;
    std::vector<NoteSection> sections; // numbered 1, 2 … in this order
    char decimalSeparator = '.';       // of every number the note shows
};

// The section the cutter's body and its extra edges are described in, between the axial
// tolerances and the design checks; a calculation whose body was not designed keeps its place.
constexpr const char* CutterBodySectionTitle = "Корпус резца и дополнительные кромки";

// Said in the results in place of the working drawing when the design checks keep the cutter
// from being drawn.
constexpr const char* WithheldDrawingText =
    "Рабочий чертеж резца не приводится: ширина резца не больше нуля (см. проверки, страница 7).";

// The note of a finished calculation, formed from the state the calculation left and the pages
// the results window shows, numbers written with the separator given.
CalculationNote BuildCalculationNote(const CalculationState& state, const ResultsPages& pages,
                                     const std::string& designName, const DocumentPeople& people,
                                     char decimalSeparator = '.');

} // namespace core
