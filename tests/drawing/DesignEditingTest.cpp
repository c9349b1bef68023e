#include "core/DesignEditing.h"
#include "core/ToleranceClasses.h"
#include "drawing/DrawingRunView.h"
#include "support/DesignTexts.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using core::CellState;
using core::Design;
using core::DesignRow;
using core::EditedDesign;
using core::SegmentKind;
using design_texts::SteppedShaft;

// The road without windows, as the editor runs it after every edit.
EditedDesign RunEdited(const Design& design, const std::vector<DesignRow>& shown = {})
{
    return core::RunEditedDesign(
        design, shown, [](const Design& d, core::CalculationState& state, Design& record) {
            state = {};
            testing_support::RecordingCanvas sketch, cutter;
            drawing::DrawingRunView view(state, sketch, cutter);
            return core::RunDesign(d, state, view, '.', &record);
        });
}

const core::DesignCell& Cell(const EditedDesign& e, int segment, int step)
{
    return e.rows.at(static_cast<std::size_t>(segment) - 1)
        .cells.at(static_cast<std::size_t>(step) - 1);
}

constexpr int L = 1, D1 = 2, Es1 = 3, Ei1 = 4, D2 = 5, Es2 = 6, Ei2 = 7, R = 8, Dm = 9, Eim = 11;

TEST(DesignEditing, ShowsTakenValuesWithTheirSourceAndKeepsThemOutOfTheDesign)
{
    const EditedDesign e = RunEdited(SteppedShaft());
    ASSERT_FALSE(e.refusal);
    EXPECT_EQ(e.design, SteppedShaft());
    // the third segment continues the cone's right end
    EXPECT_EQ(Cell(e, 3, Es1), (core::DesignCell{CellState::Taken, "0", 2, 6}));
    EXPECT_EQ(Cell(e, 3, Ei1), (core::DesignCell{CellState::Taken, "-0.4", 2, 7}));
    EXPECT_EQ(Cell(e, 1, Ei1), (core::DesignCell{CellState::Given, "-0.05", 0}));
    EXPECT_EQ(Cell(e, 1, D2).state, CellState::Absent);
    EXPECT_EQ(Cell(e, 4, Eim).state, CellState::Given);
}

TEST(DesignEditing, TakenValuesFollowTheirSource)
{
    EditedDesign before = RunEdited(SteppedShaft());
    Design d = before.design;
    ASSERT_TRUE(core::SetSegmentField(d, 2, Ei2, "-0.3"));
    const EditedDesign after = RunEdited(d, before.rows);
    ASSERT_FALSE(after.refusal) << after.refusal->text;
    EXPECT_EQ(Cell(after, 3, Ei1), (core::DesignCell{CellState::Taken, "-0.3", 2, 7}));
    EXPECT_FALSE(after.design.segments[2].ei1);
}

TEST(DesignEditing, AValueGivenWhereTheInputNowTakesOneGivesWay)
{
    EditedDesign before = RunEdited(SteppedShaft());
    Design d = before.design;
    // the last cylinder's own tolerance differs from the arc's right end...
    ASSERT_TRUE(core::SetSegmentField(d, 5, Ei1, "-0.1"));
    before = RunEdited(d, before.rows);
    ASSERT_FALSE(before.refusal);
    // ...until it starts on that end's diameter: then it continues the arc's tolerance
    d = before.design;
    ASSERT_TRUE(core::SetSegmentField(d, 5, D1, "36"));
    const EditedDesign after = RunEdited(d, before.rows);
    ASSERT_FALSE(after.refusal) << after.refusal->text;
    EXPECT_EQ(Cell(after, 5, Ei1), (core::DesignCell{CellState::Taken, "-0.4", 4, 7}));
    EXPECT_FALSE(after.design.segments[4].ei1);
}

TEST(DesignEditing, AValueTakenBeforeAndAskedNowKeepsWhatWasShown)
{
    const EditedDesign before = RunEdited(SteppedShaft());
    Design d = before.design;
    // the third cylinder no longer starts on the cone's end: its tolerance is asked
    ASSERT_TRUE(core::SetSegmentField(d, 3, D1, "41"));
    const EditedDesign after = RunEdited(d, before.rows);
    ASSERT_FALSE(after.refusal) << after.refusal->text;
    EXPECT_EQ(after.design.segments[2].es1, "0");
    EXPECT_EQ(after.design.segments[2].ei1, "-0.4");
    EXPECT_EQ(Cell(after, 3, Ei1).state, CellState::Given);
}

TEST(DesignEditing, RowsRearrangedTakeTheirNewNeighboursTolerances)
{
    const EditedDesign before = RunEdited(SteppedShaft());
    Design d = before.design;
    std::vector<DesignRow> shown = before.rows;
    // without the cone the 40 mm cylinder follows the 30 mm one: its tolerance, taken from the
    // cone before, becomes its own
    ASSERT_TRUE(core::DeleteSegment(d, 2));
    core::DeleteRow(shown, 2);
    ASSERT_EQ(d.axial.size(), 4u);
    EXPECT_EQ(d.axial[1], core::DimensioningSystem::Enveloping);
    const EditedDesign after = RunEdited(d, shown);
    ASSERT_TRUE(after.refusal);
    EXPECT_TRUE(core::RefusesShortProfile(*after.refusal));
    EXPECT_EQ(after.design.segments[1].es1, "0");
    EXPECT_EQ(after.design.segments[1].ei1, "-0.4");

    // a duplicated cylinder continues the one it copies: its own tolerance gives way
    Design twice = SteppedShaft();
    std::vector<DesignRow> twiceShown = RunEdited(twice).rows;
    core::SetCutterField(twice, core::CutterField::Lmax, "70");
    ASSERT_TRUE(core::DuplicateSegment(twice, 5));
    core::DuplicateRow(twiceShown, 5);
    const EditedDesign duplicated = RunEdited(twice, twiceShown);
    ASSERT_FALSE(duplicated.refusal) << duplicated.refusal->text;
    EXPECT_EQ(Cell(duplicated, 6, Ei1), (core::DesignCell{CellState::Taken, "-0.4", 5, 4}));
    EXPECT_EQ(duplicated.design.axial.back(), core::DimensioningSystem::Enveloped);
}

TEST(DesignEditing, MovesAndLimits)
{
    struct Case
    {
        int from, to;
        std::vector<std::string> lengths;
    };
    for (const Case& c :
         {Case{1, 3, {"10", "14", "12", "14", "10"}}, Case{3, 1, {"14", "12", "10", "14", "10"}},
          Case{5, 5, {"12", "10", "14", "14", "10"}}}) {
        Design d = SteppedShaft();
        ASSERT_TRUE(core::MoveSegment(d, c.from, c.to));
        std::vector<std::string> lengths;
        for (const core::DesignSegment& s : d.segments)
            lengths.push_back(*s.L);
        EXPECT_EQ(lengths, c.lengths) << c.from << " -> " << c.to;
        // the system moves with its segment
        EXPECT_EQ(d.axial[static_cast<std::size_t>(c.to) - 1], SteppedShaft().axial[c.from - 1]);
    }
    Design d = SteppedShaft();
    EXPECT_FALSE(core::MoveSegment(d, 0, 2));
    EXPECT_FALSE(core::MoveSegment(d, 2, 6));
    EXPECT_FALSE(core::InsertSegment(d, 7, SegmentKind::Conical));
    while (d.segments.size() < core::MaxSegments)
        ASSERT_TRUE(core::InsertSegment(d, 1, SegmentKind::Cylindrical));
    EXPECT_FALSE(core::InsertSegment(d, 1, SegmentKind::Cylindrical));
    EXPECT_FALSE(core::DuplicateSegment(d, 1));
    EXPECT_EQ(d.axial.size(), d.segments.size());
    EXPECT_EQ(d.segments[15].L, "12");
}

TEST(DesignEditing, AChangeOfKindKeepsTheFieldsBothKindsHave)
{
    Design d = SteppedShaft();
    ASSERT_TRUE(core::SetSegmentKind(d, 4, SegmentKind::Conical));
    const core::DesignSegment& cone = d.segments[3];
    EXPECT_EQ(cone.L, "14");
    EXPECT_EQ(cone.D1, "40");
    EXPECT_EQ(cone.D2, "36");
    EXPECT_EQ(cone.ei2, "-0.4");
    EXPECT_FALSE(cone.R || cone.Dm || cone.esm || cone.eim);
    // the cone runs as one: the profile and its length are unchanged
    EXPECT_FALSE(RunEdited(d).refusal);

    ASSERT_TRUE(core::SetSegmentKind(d, 4, SegmentKind::ConvexArc));
    const EditedDesign arc = RunEdited(d);
    ASSERT_TRUE(arc.refusal);
    EXPECT_EQ(arc.refusal->segment, 4);
    EXPECT_EQ(arc.refusal->field, "R");
    EXPECT_EQ(Cell(arc, 4, R).state, CellState::Empty);
    EXPECT_EQ(Cell(arc, 4, Dm).state, CellState::Empty);

    Design prismatic = SteppedShaft();
    core::SetCutterKind(prismatic, core::CutterKind::Prismatic);
    EXPECT_FALSE(prismatic.cutter.Rmax);
    EXPECT_EQ(prismatic.cutter.gamma, "15");
    EXPECT_FALSE(RunEdited(prismatic).refusal);
    core::SetCutterKind(prismatic, core::CutterKind::Circular);
    const EditedDesign noRmax = RunEdited(prismatic);
    ASSERT_TRUE(noRmax.refusal);
    EXPECT_EQ(noRmax.refusal->field, "Rmax");
}

TEST(DesignEditing, TellsARefusedValueFromADesignNotFinishedYet)
{
    struct Case
    {
        int segment, step;
        const char* text;
        bool refusesValue;
    };
    for (const Case& c :
         {Case{1, Ei1, "0.1", true}, Case{1, D1, "51", true}, Case{2, L, "-1", true},
          // es below ei is the same refusal as ei above es
          Case{1, 3, "-0.1", true},
          // the profile ends short of Lmax: one more segment may follow
          Case{5, L, "8", false},
          // the next segment starts beyond the part's length
          Case{1, L, "20", false}}) {
        Design d = SteppedShaft();
        ASSERT_TRUE(core::SetSegmentField(d, c.segment, c.step, c.text));
        const EditedDesign e = RunEdited(d);
        ASSERT_TRUE(e.refusal) << c.segment << " " << c.text;
        EXPECT_EQ(core::RefusesValue(*e.refusal, c.segment, core::FieldOfStep(c.step).name, d),
                  c.refusesValue)
            << c.segment << " " << c.text << ": " << e.refusal->text;
    }
    EXPECT_EQ(core::RefuseText("-0.03"), std::nullopt);
    EXPECT_TRUE(core::RefuseText("-0,0x3"));
    EXPECT_TRUE(core::RefuseText(""));
}

TEST(DesignEditing, TheWorkedChangeEqualsTheDesignTyped)
{
    const EditedDesign before = RunEdited(SteppedShaft());
    Design d = before.design;
    ASSERT_TRUE(core::SetSegmentField(d, 1, Ei1, "-0.03"));
    const EditedDesign after = RunEdited(d, before.rows);
    ASSERT_FALSE(after.refusal);
    Design typed = SteppedShaft();
    typed.segments[0].ei1 = "-0.03";
    EXPECT_EQ(after.design, typed);
    EXPECT_EQ(core::NameOfFieldEdit(1, Ei1), "Изменить ei1 участка 1");
}

} // namespace

namespace {

// A diameter given by a tolerance class: its deviations typed by hand are no longer the
// class's, and a new size takes the class's deviations for that size.
TEST(DesignEditing, ADiameterOfAClassKeepsItsDeviationsTrue)
{
    const core::ClassedDiameter& d1 = core::ClassedDiameters()[0];
    Design classed = SteppedShaft();
    ASSERT_EQ(core::SetDiameterClass(classed.segments[0], d1, "h9"), std::nullopt);
    ASSERT_FALSE(RunEdited(classed).refusal);

    Design byHand = classed;
    ASSERT_TRUE(core::SetSegmentField(byHand, 1, Ei1, "-0.03"));
    EXPECT_FALSE(byHand.segments[0].fit1);
    EXPECT_EQ(byHand.segments[0].ei1, "-0.03");
    EXPECT_FALSE(RunEdited(byHand).refusal);

    Design resized = classed;
    ASSERT_TRUE(core::SetSegmentField(resized, 1, D1, "31"));
    ASSERT_TRUE(core::SetSegmentField(resized, 2, D1, "31"));
    const core::ClassDeviations h9 =
        core::DeviationsOfClass(core::ReadToleranceClass("h9").fit, 31);
    EXPECT_EQ(resized.segments[0].fit1, "h9");
    EXPECT_EQ(resized.segments[0].ei1, h9.EiText());
    const EditedDesign run = RunEdited(resized);
    EXPECT_FALSE(run.refusal) << run.refusal->text;

    // a kind without the diameter drops its class
    Design arcToCylinder = classed;
    const core::ClassedDiameter& dm = core::ClassedDiameters()[2];
    ASSERT_EQ(core::SetDiameterClass(arcToCylinder.segments[3], dm, "h9"), std::nullopt);
    ASSERT_TRUE(core::SetSegmentKind(arcToCylinder, 4, SegmentKind::Cylindrical));
    EXPECT_FALSE(arcToCylinder.segments[3].fitm);
}

} // namespace

namespace {

// A text a numeric field's key filter would change, or that is no number, is refused with its
// reason; a value as it stands is taken, with spaces and one decimal comma or point.
TEST(DesignEditing, ACellTakesATextByTheEntryRulesOfANumericField)
{
    const struct
    {
        const char* text;
        const char* why; // none: taken
    } cases[] = {
        {"12.5", nullptr},
        {" -0,5 ", nullptr},
        {"+3", nullptr},
        {"", "пустое значение: введите число"},
        {"   ", "пустое значение: введите число"},
        {"1e308", "знак «e» в число не вводится: только цифры, «+», «-» и один десятичный "
                  "разделитель"},
        {"1,2,3", "в числе уже есть десятичный разделитель «,»: второй не вводится"},
        {"1.2.3", "в числе уже есть десятичный разделитель «.»: второй не вводится"},
        {"5мм", "знак «м» в число не вводится: только цифры, «+», «-» и один десятичный "
                "разделитель"},
        {"1-", "«1-» — не число"},
        {".", "«.» — не число"},
        {"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999",
         "число слишком велико"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> why = core::RefuseEntry(c.text, ',');
        if (c.why)
            EXPECT_EQ(why.value_or("(taken)"), c.why);
        else
            EXPECT_FALSE(why) << *why;
    }
}

// An undo step keeps what an edit changed and nothing else, and gives each side back whole.
TEST(DesignEditing, AChangeKeepsOnlyWhatAnEditChanged)
{
    const EditedDesign before = RunEdited(SteppedShaft());
    const auto edited = [&](auto edit, auto arrange) {
        Design d = before.design;
        edit(d);
        std::vector<DesignRow> rows = before.rows;
        arrange(rows);
        return RunEdited(d, rows);
    };
    const auto asShown = [](std::vector<DesignRow>&) {};
    const struct
    {
        const char* name;
        EditedDesign after;
        std::size_t segmentsKept, rowsKept; // at most, on each side (rows or cells of rows)
        bool frame;
    } cases[] = {
        {"one cell", edited([](Design& d) { d.segments[0].ei1 = "-0.04"; }, asShown), 1, 2, false},
        // the cylinder after the cone asks for its deviations now: it changes too
        {"a segment deleted",
         edited([](Design& d) { core::DeleteSegment(d, 2); },
                [](std::vector<DesignRow>& rows) { core::DeleteRow(rows, 2); }),
         2, 3, false},
        {"Lmax", edited([](Design& d) { d.cutter.Lmax = "64"; }, asShown), 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::DesignChange change =
            core::ChangeBetween(before.design, before.rows, c.after.design, c.after.rows);
        EXPECT_LE(change.segments.before.size(), c.segmentsKept);
        EXPECT_LE(change.segments.after.size(), c.segmentsKept);
        EXPECT_LE(change.rows.before.size() + change.cells.size(), c.rowsKept);
        EXPECT_LE(change.rows.after.size() + change.cells.size(), c.rowsKept);
        EXPECT_EQ(change.frame.has_value(), c.frame);
        Design design = c.after.design;
        std::vector<DesignRow> rows = c.after.rows;
        core::UndoChange(change, design, rows);
        EXPECT_EQ(design, before.design);
        EXPECT_EQ(rows, before.rows);
        core::RedoChange(change, design, rows);
        EXPECT_EQ(design, c.after.design);
        EXPECT_EQ(rows, c.after.rows);
    }
}

// Lmax becomes the sum of the lengths when every length is a value.
TEST(DesignEditing, LmaxFollowsTheSumOfTheLengths)
{
    Design d = SteppedShaft();
    EXPECT_FALSE(core::FollowProfileLength(d)) << "60 already";
    d.segments[4].L = "10.25";
    EXPECT_TRUE(core::FollowProfileLength(d));
    EXPECT_EQ(d.cutter.Lmax, "60.25");
    d.segments[2].L.reset();
    EXPECT_FALSE(core::FollowProfileLength(d)) << "a length missing";
    EXPECT_EQ(d.cutter.Lmax, "60.25");
}

} // namespace
