/*
 * Runs whole designs through core::RunDesign with recording canvases in place of windows and
 * checks what comes back: nothing when the design is accepted, or a refusal naming a segment, a
 * field and a text. A run also fills a calculation state and a record, the design as typing would
 * have entered it, and comparing the record with the input shows which fields were asked for and
 * which were inherited. The refusal tests change a valid fixture in one respect and expect one
 * exact refusal. Two tests also feed values in one at a time, where a segment has to be started
 * before its values are accepted, and check that this path keeps the same state and record rules.
 */
#include "core/DesignRun.h"
#include "core/ArithmeticFault.h"
#include "core/NumericEntry.h"
#include "core/ToleranceClasses.h"
#include "drawing/DrawingRunView.h"
#include "support/DesignTexts.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::RecordingCanvas;

namespace core {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in core, the
// namespace of DesignRefusal. With it a failed comparison prints the segment, field and text
// instead of raw bytes.
void PrintTo(const DesignRefusal& r, std::ostream* out)
{
    *out << "{" << r.segment << ", " << r.field << ", " << r.text << "}";
}
} // namespace core

namespace {

using core::DesignRefusal;
using design_texts::ClassedShaft;
using design_texts::GroovedPin;
using design_texts::SteppedShaft;

// A design run without windows, on a state of its own and two recording canvases.
struct HeadlessRun
{
    // Declared ahead of view because members are initialised in declaration order and view is
    // built from the state and both canvases.
    core::CalculationState state;
    RecordingCanvas sketch, cutter;
    drawing::DrawingRunView view{state, sketch, cutter};
    // Passed to RunDesign by pointer, so after a call the tests can compare it with the design
    // that went in.
    core::Design record;

    // An empty result means the whole design ran. The state, canvases and record stay readable
    // afterwards, so a test can inspect them or go on typing into the same run.
    std::optional<DesignRefusal> operator()(const core::Design& design)
    {
        return core::RunDesign(design, state, view, '.', &record);
    }
};

// Takes the expected wording from the conversion itself, so the tables below need no copy of it.
// Should the text convert after all, the returned word "converts" matches no refusal and the case
// fails.
std::string ConversionText(const char* text)
{
    try {
        core::TextToReal(text);
    } catch (const core::ConversionError& error) {
        return error.what();
    }
    return "converts";
}

// Equality is refused too: a deviation pair of 0 and 0 leaves no tolerance, and two tests below
// rely on that boundary.
const std::string EiNotBelowEs = "Внимание вы ошиблись: ei не может быть больше или равно es!";
const std::string BeyondDmax =
    "Внимание ошибка: превышен заданный максимальный диаметр детали Dmax!";
const std::string MissingField = "Внимание ошибка: нет значения, которое запрашивает ввод участка!";
const std::string ContradictsInherited =
    "Внимание ошибка: значение не совпадает с тем, что ввод взял у предыдущего участка!";

TEST(DesignRun, RunsTheWholeCalculationAndRecordsTheDesignAsTyped)
{
    for (const core::Design& design : {SteppedShaft(), GroovedPin()}) {
        HeadlessRun run;
        EXPECT_EQ(run(design), std::nullopt);
        // Equality works both ways: a field asked for but not recorded fails, and so does an
        // inherited value that slipped into the record.
        EXPECT_EQ(run.record, design) << "the design's fields are exactly those typing asks";
        const core::CalculationState& s = run.state;
        EXPECT_EQ(s.SegmentCount, 5);
        // Rows count from 1, so after five segments have been given their systems the row stands
        // one past the last, at 6.
        EXPECT_EQ(s.AxialRow, 6) << "every segment has its system";
        EXPECT_EQ(s.PartSketchBitmap, core::Picture::PartSketch);
        EXPECT_EQ(s.CutterBitmap, core::Picture::CutterProfile);
        EXPECT_GT(s.Talfa, 0);
        // SketchX is in sketch units, so Lmax is scaled before the two are compared. The added 1
        // lets the drawn end fall up to one unit short and still count as complete.
        EXPECT_EQ(s.SketchX + 1 >= s.Lmax * s.SketchScale, true) << "the profile is complete";
        EXPECT_FALSE(run.sketch.Calls().empty());
        EXPECT_FALSE(run.cutter.CallsOf({"TextOut"}).empty()) << "the cutter picture's labels";
    }
}

// A design of today, without a body, gets the body's defaults; a body field set is the user's,
// kept in the record, and what cannot be made of it refuses the design at that field.
TEST(DesignRun, DesignsTheBodyFromItsFieldsAndRefusesWhatCannotBeMade)
{
    // With no body field set, the run still computes a body. The outer diameter of 80 found here
    // is also what the bore refused further down is measured against.
    HeadlessRun plain;
    ASSERT_EQ(plain(SteppedShaft()), std::nullopt);
    EXPECT_TRUE(plain.state.Body.computed);
    EXPECT_EQ(plain.state.Body.circle.outerDiameter, 80);

    core::Design pinned = SteppedShaft();
    pinned.body.lock = core::BodyLock::PinHole;
    pinned.body.rightEdgeWidth = "1.5";
    HeadlessRun run;
    ASSERT_EQ(run(pinned), std::nullopt);
    EXPECT_EQ(run.record, pinned);
    EXPECT_EQ(run.state.Body.circle.lock, core::BodyLock::PinHole);
    // The five lengths 12, 10, 14, 14 and 10 make 60, and the right edge of 1.5 brings the width
    // to 61.5.
    EXPECT_EQ(run.state.Body.overallWidth, 61.5);

    core::Design noWall = SteppedShaft();
    // Against the default outer diameter of 80, a bore of 79 leaves 0.5 mm on each side. The body
    // belongs to no segment, hence segment 0 in the refusal.
    noWall.body.bore = "79";
    HeadlessRun refused;
    const std::optional<DesignRefusal> refusal = refused(noWall);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->segment, 0);
    EXPECT_EQ(refusal->field, "bore");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message is left open.
    EXPECT_EQ(refusal->text.rfind("Внимание ошибка: отверстие d = 79 мм не оставляет стенки", 0),
              0u)
        << refusal->text;
}

// A field the input takes itself may be given, when it says the same: an inherited es and
// ei, the extreme diameter of a quarter arc. It is not recorded, as typing never typed it.
TEST(DesignRun, FieldsTheInputTakesItselfMayBeGivenAlike)
{
    // The first segment ends with es 0 and ei -0.2, so these are the values the second inherits.
    // They agree, so the run accepts them; a differing es1 of 0.1 is refused in the next test.
    core::Design design = GroovedPin();
    design.segments[1].es1 = "0";
    design.segments[1].ei1 = "-0.2";
    design.segments[3].Dm = "40";
    design.segments[3].esm = "0";
    design.segments[3].eim = "-0.2";
    HeadlessRun run;
    EXPECT_EQ(run(design), std::nullopt);
    // Compared with a fresh fixture and not with design, because the five fields set above must be
    // absent from the record.
    EXPECT_EQ(run.record, GroovedPin());
}

// Each row makes one change to a fresh GroovedPin, so the refusal can come only from that change.
// Several rows sit on the edge of a rule: removing the last segment leaves the profile short and
// is refused at segment 4, while repeating it is refused at segment 6, where the part is already
// complete.
TEST(DesignRun, RefusalsNameTheSegmentAndTheField)
{
    using Change = std::function<void(core::Design&)>;
    struct Case
    {
        const char* name;
        Change change;
        // Segments count from 1 here but from 0 in the change: segments[1] is refused as segment
        // 2. Segment 0 stands for the cutter, or for a design with no segments.
        DesignRefusal refusal;
    } cases[] = {
        {"a field asked for is missing",
         [](core::Design& d) { d.segments[0].ei1.reset(); },
         {1, "ei1", MissingField}},
        {"a field against what was inherited",
         [](core::Design& d) { d.segments[1].es1 = "0.1"; },
         {2, "es1", ContradictsInherited}},
        {"an extreme diameter against the quarter arc's end",
         [](core::Design& d) { d.segments[3].Dm = "30"; },
         {4, "Dm",
          "Внимание ошибка: значение не совпадает с диаметром торца, который ввод взял для "
          "четверти дуги!"}},
        {"a field the kind has not",
         [](core::Design& d) { d.segments[0].R = "5"; },
         {1, "R", "Внимание ошибка: ввод этого участка не запрашивает это значение!"}},
        {"a text that is not a number",
         [](core::Design& d) { d.segments[1].L = "1x"; },
         {2, "L", ConversionText("1x")}},
        {"a check of the input",
         [](core::Design& d) { d.segments[1].D2 = "60"; },
         {2, "D2", BeyondDmax}},
        {"ei not below es",
         [](core::Design& d) { d.segments[0].ei1 = "0"; },
         {1, "ei1", EiNotBelowEs}},
        {"an arc too short in radius is discarded",
         [](core::Design& d) { d.segments[1].R = "10"; },
         {2, "R", "Внимание ошибка:2*радиус не может быть меньше длины участка"}},
        {"no kind",
         [](core::Design& d) { d.segments[1].kind = core::SegmentKind::None; },
         {2, "kind", "Внимание ошибка: не задан вид участка!"}},
        {"a segment after the complete profile",
         [](core::Design& d) { d.segments.push_back(d.segments.back()); },
         {6, "kind", "Внимание ошибка: профиль детали уже закончен, участок лишний!"}},
        {"a profile short of Lmax",
         [](core::Design& d) { d.segments.pop_back(); },
         {4, "L", "Внимание ошибка: участки не доходят до заданной длины детали Lmax!"}},
        {"no segment at all",
         [](core::Design& d) { d.segments.clear(); },
         {0, "segments", "Внимание ошибка: участки не доходят до заданной длины детали Lmax!"}},
        {"a missing cutter field",
         [](core::Design& d) { d.cutter.alfa.clear(); },
         {0, "alfa", "Внимание ошибка: нет значения параметра резца!"}},
        {"Rmax of a prismatic cutter",
         [](core::Design& d) { d.cutter.Rmax = "40"; },
         {0, "Rmax", "Внимание ошибка: радиус Rmax задается только для круглого резца!"}},
        {"a cutter text that is not a number",
         [](core::Design& d) { d.cutter.gamma = "ten"; },
         {0, "gamma", ConversionText("ten")}},
        {"limits no part can have",
         [](core::Design& d) { d.cutter.Lmax = "0"; },
         {0, "Lmax", "Внимание ошибка: длина детали Lmax должна быть больше нуля!"}},
        {"a system missing",
         [](core::Design& d) { d.axial.pop_back(); },
         {5, "axial", "Внимание ошибка: не выбрана система простановки размеров участка!"}},
        {"a system too many",
         [](core::Design& d) { d.axial.push_back(core::DimensioningSystem::Open); },
         {6, "axial",
          "Внимание ошибка: система простановки размеров задана для участка, которого нет!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Design design = GroovedPin();
        c.change(design);
        // Built inside the loop so that no case starts from the state or record another one left
        // behind.
        HeadlessRun run;
        EXPECT_EQ(run(design), c.refusal);
    }
}

// Gives the classes of the left end, right end and extreme diameter in that order, with i counted
// from 1 as in the state. A diameter without a class leaves its place empty, so "//" means none of
// the three has one.
std::string Classes(const core::CalculationState& s, int i)
{
    return core::ClassText(s.Fit1[i]) + "/" + core::ClassText(s.Fit2[i]) + "/" +
           core::ClassText(s.Fitm[i]);
}

// A class travels with its deviations wherever the input takes them from another diameter: an
// inherited left end, the ends a cylinder or a cone copies, a quarter arc's extreme. The record
// keeps it beside the deviations it asked for, as a file writes them.
TEST(DesignRun, ClassesTravelWithTheirDeviations)
{
    const core::Design design = ClassedShaft();
    HeadlessRun run;
    ASSERT_EQ(run(design), std::nullopt);
    // Read along the shaft: the second segment starts with the h9 the first ended with and ends in
    // js12, which the third carries through to the fourth. The fifth starts on a diameter of its
    // own, so f7 owes nothing to the k6 before it.
    const std::vector<std::string> expected{"h9/h9/h9", "h9/js12/h9", "js12/js12/js12",
                                            "js12/k6/h11", "f7/f7/f7"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Classes(run.state, i), expected[static_cast<std::size_t>(i) - 1]) << i;
    EXPECT_EQ(run.record, design);
    // At 40 mm js12 spreads a tolerance of 0.25 evenly about zero, which gives es 0.125. The third
    // segment has this without its design stating it.
    EXPECT_EQ(run.state.D1[3].es, 0.125) << "the inherited deviations themselves";

    core::Design pin = GroovedPin();
    pin.segments[3].fit2 = "h11"; // the quarter arc's right end, its extreme diameter
    // The class and its deviation must change together, since a mismatch is refused: at 40 mm h11
    // gives ei -0.16, not the -0.2 the fixture uses elsewhere.
    pin.segments[3].ei2 = "-0.16";
    HeadlessRun quarter;
    ASSERT_EQ(quarter(pin), std::nullopt);
    // The left end inherited deviations without a class and stays empty, while the extreme
    // diameter takes h11 from the right end. The cylinder that follows inherits h11 and uses it
    // for all three places.
    EXPECT_EQ(Classes(quarter.state, 4), "/h11/h11");
    EXPECT_EQ(Classes(quarter.state, 5), "h11/h11/h11");
    EXPECT_EQ(quarter.record, pin);
}

TEST(DesignRun, DeviationsTypedByHandHaveNoClass)
{
    HeadlessRun run;
    ASSERT_EQ(run(ClassedShaft()), std::nullopt);
    // the last cylinder taken back and typed again with the deviations of its class
    core::ProfileInputView& input = run.view.Input();
    // Frees the fifth slot, so the count of 5 checked below shows a replacement and not an
    // addition.
    core::TakeBackSegment(run.state, input);
    core::StartSegment(run.state, input, core::SegmentKind::Cylindrical);
    // Length, diameter, es and ei, in the order the input asks for them. The diameter of 32 does
    // not continue the previous end, so both deviations have to be typed.
    for (const char* text : {"10", "32", "-0.025", "-0.05"})
        core::AcceptInputValue(run.state, input, text);
    EXPECT_EQ(run.state.SegmentCount, 5);
    EXPECT_EQ(run.state.D1[5].ei, -0.05);
    // The numbers equal those f7 gave a moment ago, yet no class is deduced from them, and none is
    // left over from the segment taken back.
    EXPECT_EQ(Classes(run.state, 5), "//");
}

// Deviations are held to the class exactly, with no rounding allowance: h9 at 30 mm gives -0.052,
// so -0.05 is refused. The message quotes both values, so the expected texts depend on the
// fixture's diameters as well as on its classes.
TEST(DesignRun, ClassesRefusedNameBothValues)
{
    using Change = std::function<void(core::Design&)>;
    struct Case
    {
        const char* name;
        Change change;
        DesignRefusal refusal;
    } cases[] = {
        {"a deviation other than the class gives",
         [](core::Design& d) { d.segments[0].ei1 = "-0.05"; },
         {1, "ei1",
          "Внимание ошибка: ei -0.05 расходится с классом h9: для диаметра 30 мм он дает ei "
          "-0.052!"}},
        {"an upper one",
         [](core::Design& d) { d.segments[1].es2 = "0.12"; },
         {2, "es2",
          "Внимание ошибка: es 0.12 расходится с классом js12: для диаметра 40 мм он дает es "
          "0.125!"}},
        {"a class against the one inherited",
         [](core::Design& d) { d.segments[2].fit1 = "js11"; },
         {3, "fit1",
          "Внимание ошибка: класс не совпадает с тем, что ввод взял вместе с отклонениями: js11 "
          "вместо js12!"}},
        {"a class for deviations inherited without one",
         [](core::Design& d) {
             // Dropping the class keeps the first segment's deviations, so the second inherits the
             // same numbers without a class. Naming h9 for them is then refused although the
             // numbers would fit.
             d.segments[0].fit1.reset();
             d.segments[1].fit1 = "h9";
         },
         {2, "fit1",
          "Внимание ошибка: класс не совпадает с тем, что ввод взял вместе с отклонениями: h9 "
          "вместо отклонений без класса!"}},
        {"a class the size has not",
         [](core::Design& d) { d.segments[0].fit1 = "cd9"; },
         {1, "fit1", "Внимание ошибка: класс cd9 не определен для диаметров свыше 10 мм!"}},
        {"a class of a diameter the kind has not",
         [](core::Design& d) { d.segments[2].fit2 = "js12"; },
         {3, "fit2", "Внимание ошибка: ввод этого участка не запрашивает это значение!"}},
        {"no class at all",
         [](core::Design& d) { d.segments[4].fit1 = "F7"; },
         {5, "fit1",
          "Внимание ошибка: «F7» - класс отверстия; диаметры профиля - валы, их классы пишутся "
          "строчными буквами: «f7»!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Design design = ClassedShaft();
        c.change(design);
        HeadlessRun run;
        EXPECT_EQ(run(design), c.refusal);
    }
    // the inherited class may be repeated
    core::Design repeated = ClassedShaft();
    // Accepted because it equals the inherited class, but not recorded: the record must match the
    // fixture, which leaves this field unset.
    repeated.segments[2].fit1 = "js12";
    HeadlessRun run;
    EXPECT_EQ(run(repeated), std::nullopt);
    EXPECT_EQ(run.record, ClassedShaft());
}

// More than 20 segments: zero-length ones never complete the part, so the 21st is refused
// for the slots, as the kind buttons refuse it.
TEST(DesignRun, ATwentyFirstSegmentIsRefused)
{
    core::Design design = GroovedPin();
    design.segments.assign(1, design.segments[0]);
    design.segments[0].L = "0";
    // Starts at the 40 mm where the one before it ended, so es1 and ei1 are inherited and stay
    // unset here.
    core::DesignSegment continued;
    continued.kind = core::SegmentKind::Cylindrical;
    continued.L = "0";
    continued.D1 = "40";
    // Adds 20 copies to the one segment kept, 21 in all. With no length anywhere the part is never
    // complete, so the refusal for a segment after a finished profile cannot come first.
    design.segments.resize(21, continued);
    HeadlessRun run;
    EXPECT_EQ(run(design),
              (DesignRefusal{21, "kind", "Внимание ошибка: больше 20 участков ввести нельзя!"}));
}

// A calculation that faults refuses with the fault's own text and no segment or field.
// A cutter whose angles sum to 90° has no edge: refused at alfa, as the dialog's "Ok" refuses
// it, with nothing of the profile run.
TEST(DesignRun, AnglesLeavingNoEdgeAreRefusedAtAlfa)
{
    core::Design design = GroovedPin();
    // 45 and 45 make exactly 90, the first sum refused, since the angles must total less than 90.
    design.cutter.gamma = "45";
    design.cutter.alfa = "45";
    HeadlessRun run;
    const std::optional<DesignRefusal> refusal = run(design);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->segment, 0);
    EXPECT_EQ(refusal->field, "alfa");
    EXPECT_EQ(refusal->text, "Внимание ошибка: сумма заднего угла alfa и переднего угла gamma "
                             "должна быть меньше 90°: такой резец не режет!");
    EXPECT_EQ(run.state.SegmentCount, 0);
}

TEST(DesignRun, AFaultGivesItsOwnText)
{
    core::Design design = GroovedPin();
    // The text is a valid number and lies above ei, so it passes the input checks and the trouble
    // shows only once the steps calculate with it.
    design.segments[0].es1 = "1e300"; // its tolerance overflows in the steps
    HeadlessRun run;
    const std::optional<DesignRefusal> refusal = run(design);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->segment, 0);
    EXPECT_EQ(refusal->field, "");
    // The test does not fix which of the three faults is met first, only that the refusal carries
    // the text of one of them unchanged.
    const std::string faults[] = {core::FaultText(core::FaultKind::DivisionByZero),
                                  core::FaultText(core::FaultKind::InvalidOperation),
                                  core::FaultText(core::FaultKind::Overflow)};
    EXPECT_NE(std::find(std::begin(faults), std::end(faults), refusal->text), std::end(faults))
        << refusal->text;
}

// Covers the four combinations of a segment or 0 with a field or an empty name; whichever is
// missing drops out of the sentence together with its punctuation.
TEST(DesignRun, DescribesARefusalByItsSegmentAndField)
{
    EXPECT_EQ(core::DescribeRefusal({2, "es1", "Текст"}), "Участок 2, поле «es1»: Текст");
    EXPECT_EQ(core::DescribeRefusal({0, "gamma", "Текст"}), "Поле «gamma»: Текст");
    EXPECT_EQ(core::DescribeRefusal({3, "", "Текст"}), "Участок 3: Текст");
    EXPECT_EQ(core::DescribeRefusal({0, "", "Текст"}), "Текст");
}

// Typing records what it accepts: a value retyped after a refusal replaces the refused one, a
// discarded segment and one taken back leave the record, inherited deviations are not typed.
TEST(DesignRun, TypingRecordsWhatItAccepts)
{
    core::CalculationState s;
    RecordingCanvas sketch, cutter;
    drawing::DrawingRunView view(s, sketch, cutter);
    core::Design record;
    // The same record goes to each call that types, chooses or takes back, since the calls write
    // their changes into it as they go.
    core::StartCalculation(s, &record);
    ASSERT_EQ(core::AcceptCutterParameters(s, GroovedPin().cutter, '.', &record), std::nullopt);
    core::ProfileInputView& input = view.Input();
    // Does not look at whether a value was accepted, so a list may hold a refused value followed
    // by its replacement.
    const auto type = [&](std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            core::AcceptInputValue(s, input, text, '.', &record);
    };
    core::StartSegment(s, input, core::SegmentKind::Cylindrical, &record);
    // 60 is refused and 40 takes its place as D1; of the deviations, 0 and -0.2 are what remains
    // in the record.
    type({"20", "60", "40", "0", "0", "0", "-0.2"}); // Dmax exceeded, then ei equal to es
    core::StartSegment(s, input, core::SegmentKind::ConvexArc, &record);
    // The arc starts on the first segment's 40 mm, so es1 and ei1 are not asked and 0.1 and -0.1
    // belong to D2. Twice the radius is 20, below the length of 30, and the whole segment goes,
    // not just its radius.
    type({"30", "40", "40", "0.1", "-0.1", "10"}); // 2 R below the length: discarded
    core::StartSegment(s, input, core::SegmentKind::Cylindrical, &record);
    type({"10", "40"}); // continues the first: inherits es and ei
    core::StartSegment(s, input, core::SegmentKind::Cylindrical, &record);
    // 30 differs from the 40 before it, so this cylinder is asked for its own deviations: four
    // values where the previous one needed two.
    type({"10", "30", "0", "-0.1"});
    core::TakeBackSegment(s, input, &record);

    core::Design expected;
    expected.cutter = GroovedPin().cutter;
    expected.segments = {
        design_texts::Segment(core::SegmentKind::Cylindrical,
                              {{"L", "20"}, {"D1", "40"}, {"es1", "0"}, {"ei1", "-0.2"}}),
        design_texts::Segment(core::SegmentKind::Cylindrical, {{"L", "10"}, {"D1", "40"}}),
    };
    EXPECT_EQ(record, expected);

    // the axial systems as they are chosen, a row chosen again replacing its system
    s.AxialRow = 1;
    core::ChooseDimensioningSystem(s, core::DimensioningSystem::Enveloping, &record);
    // Stepping back is not given the record, so the first choice is still in it until the next
    // call overwrites that row. A single entry at the end shows it was replaced and not appended
    // to.
    core::StepBackAxialRow(s);
    core::ChooseDimensioningSystem(s, core::DimensioningSystem::Open, &record);
    EXPECT_EQ(record.axial, std::vector{core::DimensioningSystem::Open});
}

} // namespace
