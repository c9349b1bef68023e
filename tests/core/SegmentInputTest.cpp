/*
 * Plays the part of a user entering a shaft profile and checks both sides of it: what lands in the
 * CalculationState and what the window is told. StartSegment picks a kind, AcceptInputValue feeds
 * one typed text per Enter, and TakeBackSegment undoes the last finished segment, with one state
 * and one recording view passed to them all. Session opens such a pair at a known scale; where a
 * case must start from nothing, the test builds its own Session. Slots count from 1, and InputStep
 * is 0 when idle and 1 while the length is asked.
 */
#include "core/SegmentInput.h"

#include "core/Arithmetic.h"
#include "core/ArithmeticFault.h"
#include "core/CutterParameters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace core;

namespace {

// The profile window as the sequence sees it: what it was told last, and the drawings asked
// for, each with the SketchX it was asked at.
class FakeView : public ProfileInputView
{
public:
    // Holds a reference because Draw has to read SketchX as it stands at the moment of the call.
    // The state must therefore outlive the view.
    explicit FakeView(CalculationState& state) : m_state(state) {}

    void SetPrompt(std::string_view text) override { prompt = text; }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    void SetKindButtonsEnabled(bool enabled) override { kindButtons = enabled; }
    void SetResetEnabled(bool enabled) override { reset = enabled; }
    void SetNextVisible(bool visible) override { next = visible; }
    void SetFieldOpen(bool open) override { fieldOpen = open; }
    void FocusField() override { ++focus; }
    void ClearField() override { ++clears; }

    // The argument order depends on the shape: the length comes last for cylinders and cones but
    // first for arcs. A cylinder 10 mm long and 20 mm thick is recorded as Cylinder(20, 10), an
    // arc of that length as ConvexArc(10, 20, 20, 30, 10).
    void DrawCylinder(double D, double L) override { Draw("Cylinder", {D, L}); }
    void DrawCone(double D1, double D2, double L) override { Draw("Cone", {D1, D2, L}); }
    void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) override
    {
        Draw("ConcaveArc", {L, D1, D2, Dm, R});
    }
    void DrawConvexArc(double L, double D1, double D2, double Dm, double R) override
    {
        Draw("ConvexArc", {L, D1, D2, Dm, R});
    }
    void EraseSketchFrom(int x) override { erasedFrom.push_back(x); }
    void DrawPartDimensions() override { ++dimensions; }

    std::string prompt;
    // Error texts pile up in order for the life of the view, while prompt keeps just the latest
    // one. A test that reuses a view has to empty this list before it compares it again.
    std::vector<std::string> errors;
    // The flags start as the opposite of what an idle window shows. OpenProfileInput has to set
    // all four for the opening test to pass; defaults that already matched would hide a missing
    // call.
    bool kindButtons = false, reset = true, next = true, fieldOpen = true;
    int focus = 0, clears = 0, dimensions = 0;
    std::vector<std::string> drawn;
    std::vector<int> erasedFrom;
    std::vector<int> drawnAt; // SketchX of each drawing

private:
    void Draw(const char* what, std::initializer_list<double> args)
    {
        std::ostringstream out;
        // Default stream formatting drops trailing zeros, so 20.0 is written as 20 and the
        // expected strings can be typed as plain numbers. It keeps six significant digits, which
        // makes a drawing string too coarse to prove an exact value; the tests compare the slots
        // for that.
        out << what << "(";
        const char* sep = "";
        for (double a : args) {
            out << sep << a;
            sep = ", ";
        }
        out << ")";
        drawn.push_back(out.str());
        drawnAt.push_back(m_state.SketchX);
    }
    CalculationState& m_state;
};

// The expected texts are compared whole, so a change of wording or punctuation in the sequence has
// to be repeated here. A completed profile has no constant of its own: its prompt is the empty
// string.
const std::string ChooseKind = "Выберите форму";
const std::string AskLength = "Введите длину участка, мм";
const std::string AskDiameter = "Введите диаметр, мм";
const std::string AskLeftDiameter = "Введите левый диаметр, мм";
const std::string AskRightDiameter = "Введите правый диаметр, мм";
const std::string AskEs = "Введите es, мм";
const std::string AskEi = "Введите ei, мм";
const std::string AskRadius = "Введите радиус, мм";
const std::string AskMinimum = "Введите минимальный диаметр, мм";
const std::string AskMaximum = "Введите максимальный диаметр, мм";
const std::string NoSlotLeft = "Больше 20 участков ввести нельзя";

const std::string EiNotBelowEs = "Внимание вы ошиблись: ei не может быть больше или равно es!";
const std::string BeyondLmax =
    "Внимание ошибка: превышена заданная максимальная длина детали Lmax!";
const std::string NegativeLength = "Внимание ошибка: длина не может быть отрицательной!";
const std::string BeyondDmax =
    "Внимание ошибка: превышен заданный максимальный диаметр детали Dmax!";
const std::string NegativeDiameter = "Внимание ошибка: диаметр не может быть отрицательным!";
const std::string RadiusTooSmall = "Внимание ошибка:2*радиус не может быть меньше длины участка";
const std::string ConvexBelowEnd =
    "Внимание ошибка: максимальный диаметр не может быть меньше диаметра на торце участка!";
const std::string ConcaveAboveEnd =
    "Внимание ошибка: минимальный диаметр не может быть больше диаметра на торце участка!";
const std::string ArcCannotReach =
    "Внимание ошибка: дуга такого радиуса не достигает заданного диаметра!";

constexpr SegmentKind Cylinder = SegmentKind::Cylindrical;
constexpr SegmentKind Cone = SegmentKind::Conical;
constexpr SegmentKind Concave = SegmentKind::ConcaveArc;
constexpr SegmentKind Convex = SegmentKind::ConvexArc;

// A segment as typed: its kind, then one text per Enter.
struct Typed
{
    SegmentKind kind;
    // The list may stop early, which leaves the segment half entered; the step and refusal tests
    // rely on that. A full cylinder takes 4 texts, a cone 7 and an arc 11, fewer when the left
    // diameter continues the previous end or the arc is a quarter circle.
    std::vector<const char*> texts;
};

// Builds the label a failing case is traced with: {"10", "20"} gives "10 | 20". The separator
// depends on the result being empty so far, so an empty first text leaves no mark.
std::string Join(const std::vector<const char*>& texts)
{
    std::string out;
    for (const char* t : texts)
        out += std::string(out.empty() ? "" : " | ") + t;
    return out;
}

// One profile window over its own state. Lmax 100 mm and Dmax 50 mm give 4 pixels per mm, as
// the parameter dialog sets them.
struct Session
{
    Session()
    {
        // The scale belongs to these limits: 100 mm at 4 pixels per mm is 400 pixels. A test that
        // changes Lmax or Dmax afterwards has to set a matching SketchScale itself, unless the
        // mismatch is what it wants to try.
        state.Lmax = 100;
        state.Dmax = 50;
        state.SketchScale = 4;
        OpenProfileInput(state, view);
    }
    // Presses the kind button once and then Enter once per text. Nothing here checks that the
    // segment was finished or accepted, so a test has to look at SegmentCount or the errors
    // itself.
    void Enter(const Typed& segment)
    {
        StartSegment(state, view, segment.kind);
        for (const char* text : segment.texts)
            AcceptInputValue(state, view, text);
    }
    void Enter(const std::vector<Typed>& segments)
    {
        for (const Typed& t : segments)
            Enter(t);
    }

    CalculationState state;
    // The view is bound to the state beside it. A copied Session would have a view still reading
    // SketchX from the original, so sessions are built in place and not copied.
    FakeView view{state};
};

class SegmentInput : public ::testing::Test
{
protected:
    void Enter(const Typed& segment) { m_session.Enter(segment); }

    // Has to stay above the two references, which are bound to its members in declaration order.
    // GoogleTest makes a new fixture object for each test, so the tests share no segments.
    Session m_session;
    CalculationState& state = m_session.state;
    FakeView& view = m_session.view;
};

TEST_F(SegmentInput, OpensIdleAndAKindButtonAsksForTheLength)
{
    EXPECT_EQ(state.CurrentSegment, 1);
    EXPECT_EQ(state.InputStep, 0);
    EXPECT_EQ(view.prompt, ChooseKind);
    EXPECT_TRUE(view.kindButtons);
    EXPECT_FALSE(view.reset);
    EXPECT_FALSE(view.next);
    EXPECT_FALSE(view.fieldOpen);

    StartSegment(state, view, Convex);
    EXPECT_EQ(state.CurrentKind, Convex);
    EXPECT_EQ(state.InputStep, 1);
    EXPECT_EQ(view.prompt, AskLength);
    EXPECT_TRUE(view.fieldOpen);
    // A count of exactly one shows that the focus was asked for by the kind button and not already
    // on opening, when the field is still closed.
    EXPECT_EQ(view.focus, 1);
    // While a segment is being typed both the kind buttons and reset are off, so another kind
    // cannot be picked halfway through.
    EXPECT_FALSE(view.kindButtons);
    EXPECT_FALSE(view.reset);
}

struct FinishedCase
{
    const char* name;
    // Segments finished beforehand. They shift the checked slot to the right and supply the
    // previous right end that a continuing segment inherits its deviations from.
    std::vector<Typed> before;
    Typed last;
    // Each is given as value, es, ei. Dm is checked for kinds without an extreme diameter too: for
    // cylinders and cones it holds a copy of D1.
    ToleratedDiameter D1, D2, Dm;
    double R;
    std::string drawn;
};

// Each kind run to its end: what the slot holds, and which drawing it asked for.
TEST_F(SegmentInput, EachKindFinishesWithItsSlotFilled)
{
    // The texts follow the order of the questions: length, left diameter, its es and ei, then for
    // a cone the right diameter with its own es and ei. An arc goes on with the radius and the
    // extreme diameter with its two deviations.
    const Typed cylinder20 = {Cylinder, {"10", "20", "0.1", "-0.1"}};
    const Typed coneTo30 = {Cone, {"10", "20", "0.1", "-0.1", "30", "0.2", "0.1"}};
    // In the quarter arc cases L = 10 and the diameters are 20 and 40, so |20 - 40| / 2 = 10 = R
    // and the eighth text ends the entry. Dm then copies the larger end for a convex arc and the
    // smaller end for a concave one, deviations included. The plain convex case has equal ends, 0
    // against R = 10, so it still needs its extreme typed.
    const FinishedCase cases[] = {
        {"cylinder",
         {},
         cylinder20,
         {20, 0.1, -0.1},
         {20, 0.1, -0.1},
         {20, 0.1, -0.1},
         0,
         "Cylinder(20, 10)"},
        {"cone",
         {},
         coneTo30,
         {20, 0.1, -0.1},
         {30, 0.2, 0.1},
         {20, 0.1, -0.1},
         0,
         "Cone(20, 30, 10)"},
        // equal diameters make a cone that reads as a cylinder; its right end keeps its own
        // deviations
        {"cone of equal diameters",
         {},
         {Cone, {"10", "20", "0.1", "-0.1", "20", "0.2", "0.1"}},
         {20, 0.1, -0.1},
         {20, 0.2, 0.1},
         {20, 0.1, -0.1},
         0,
         "Cone(20, 20, 10)"},
        // a cylinder continuing the cone's right end is done after its diameter
        {"cylinder inheriting",
         {coneTo30},
         {Cylinder, {"5", "30"}},
         {30, 0.2, 0.1},
         {30, 0.2, 0.1},
         {30, 0.2, 0.1},
         0,
         "Cylinder(30, 5)"},
        // a cone continuing the previous end goes on with its right diameter
        {"cone inheriting",
         {cylinder20},
         {Cone, {"10", "20", "30", "0.3", "0.2"}},
         {20, 0.1, -0.1},
         {30, 0.3, 0.2},
         {20, 0.1, -0.1},
         0,
         "Cone(20, 30, 10)"},
        {"convex arc",
         {},
         {Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "10", "30", "0.2", "0"}},
         {20, 0.1, -0.1},
         {20, 0.1, -0.1},
         {30, 0.2, 0},
         10,
         "ConvexArc(10, 20, 20, 30, 10)"},
        {"concave arc",
         {},
         {Concave, {"10", "30", "0.1", "-0.1", "30", "0.1", "-0.1", "10", "20", "0.2", "0"}},
         {30, 0.1, -0.1},
         {30, 0.1, -0.1},
         {20, 0.2, 0},
         10,
         "ConcaveArc(10, 30, 30, 20, 10)"},
        // quarter arcs: R = L = |D1 - D2| / 2 finishes after the radius, Dm a copy of one end
        {"convex quarter rising",
         {},
         {Convex, {"10", "20", "0.1", "-0.1", "40", "0.2", "0.05", "10"}},
         {20, 0.1, -0.1},
         {40, 0.2, 0.05},
         {40, 0.2, 0.05},
         10,
         "ConvexArc(10, 20, 40, 40, 10)"},
        {"convex quarter falling",
         {},
         {Convex, {"10", "40", "0.1", "-0.1", "20", "0.2", "0.05", "10"}},
         {40, 0.1, -0.1},
         {20, 0.2, 0.05},
         {40, 0.1, -0.1},
         10,
         "ConvexArc(10, 40, 20, 40, 10)"},
        {"concave quarter rising",
         {},
         {Concave, {"10", "20", "0.1", "-0.1", "40", "0.2", "0.05", "10"}},
         {20, 0.1, -0.1},
         {40, 0.2, 0.05},
         {20, 0.1, -0.1},
         10,
         "ConcaveArc(10, 20, 40, 20, 10)"},
        {"concave quarter falling",
         {},
         {Concave, {"10", "40", "0.1", "-0.1", "20", "0.2", "0.05", "10"}},
         {40, 0.1, -0.1},
         {20, 0.2, 0.05},
         {20, 0.2, 0.05},
         10,
         "ConcaveArc(10, 40, 20, 20, 10)"},
        // R = 0 is no quarter arc here (L = 10) and passes check (i); Dm = D1 = D2 is drawable
        {"arc of radius 0 at its end diameter",
         {},
         {Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "0", "20", "0.1", "-0.1"}},
         {20, 0.1, -0.1},
         {20, 0.1, -0.1},
         {20, 0.1, -0.1},
         0,
         "ConvexArc(10, 20, 20, 20, 0)"},
    };
    for (const FinishedCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + Join(c.last.texts));
        Session session;
        CalculationState& fresh = session.state;
        FakeView& v = session.view;
        session.Enter(c.before);
        session.Enter(c.last);

        // Slots are numbered from 1, so with one segment entered before, the checked one is slot
        // 2.
        const int i = static_cast<int>(c.before.size()) + 1;
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(v.errors.empty()) << v.errors.front();
        EXPECT_EQ(fresh.SegmentCount, i);
        EXPECT_EQ(fresh.CurrentSegment, i + 1);
        EXPECT_EQ(fresh.CurrentKind, SegmentKind::None);
        EXPECT_EQ(fresh.InputStep, 0);
        // These are exact comparisons of doubles: a typed "0.1" has to give the same value as the
        // literal 0.1, with no tolerance.
        EXPECT_EQ(fresh.D1[i], c.D1);
        EXPECT_EQ(fresh.D2[i], c.D2);
        EXPECT_EQ(fresh.Dm[i], c.Dm);
        EXPECT_EQ(fresh.R[i], c.R);
        // Stops the test before back() could be called on an empty list. back() is used because
        // the segments entered beforehand have drawn too.
        ASSERT_FALSE(v.drawn.empty());
        EXPECT_EQ(v.drawn.back(), c.drawn);
        EXPECT_EQ(v.prompt, ChooseKind);
        EXPECT_TRUE(v.kindButtons);
        EXPECT_TRUE(v.reset);
        EXPECT_FALSE(v.fieldOpen);
        EXPECT_FALSE(v.next);
    }
}

struct RefusalCase
{
    const char* name;
    Typed typed;
    // The exact list of boxes in order; an empty list means that nothing typed so far was refused.
    std::vector<std::string> errors;
    std::string prompt;
    int step;
};

// Where the sequence stands after the texts: the prompt and step it asks with next, and the
// error boxes on the way. The segment is never finished here.
TEST_F(SegmentInput, StepsAndChecksSetTheirPromptAndStep)
{
    // Length, left diameter, es and ei bring a cone or an arc to step 5, the right diameter. Arcs
    // share these questions with cones, which is why coneThen serves them as well.
    const std::vector<const char*> cone20 = {"10", "20", "0.1", "-0.1"};
    auto coneThen = [&](std::vector<const char*> more) {
        std::vector<const char*> t = cone20;
        t.insert(t.end(), more.begin(), more.end());
        return t;
    };
    // The steps run 1 length, 2 to 4 left diameter with es and ei, 5 to 7 right diameter, 8
    // radius, 9 and 10 extreme diameter and its es. A refused ei goes back to es, so 4 falls to 3
    // and 7 to 6, and both deviations are typed again. A refused diameter keeps its step but is
    // asked again with the general prompt, without naming left, right or extreme. The length has a
    // pixel of slack; the diameters have none, as 50.001 against 50 shows.
    const RefusalCase cases[] = {
        {"cylinder's length", {Cylinder, {"10"}}, {}, AskDiameter, 2},
        {"cone's length", {Cone, {"10"}}, {}, AskLeftDiameter, 2},
        {"first segment asks for es", {Cylinder, {"10", "20"}}, {}, AskEs, 3},
        {"es then ei", {Cylinder, {"10", "20", "0.1"}}, {}, AskEi, 4},
        {"ei equal to es", {Cylinder, {"10", "20", "0.1", "0.1"}}, {EiNotBelowEs}, AskEs, 3},
        {"ei above es", {Cylinder, {"10", "20", "0.1", "0.2"}}, {EiNotBelowEs}, AskEs, 3},
        {"cone's right diameter", {Cone, cone20}, {}, AskRightDiameter, 5},
        {"right ei equal to es", {Cone, coneThen({"30", "0", "0"})}, {EiNotBelowEs}, AskEs, 6},
        {"arc's radius", {Convex, coneThen({"30", "0.1", "0"})}, {}, AskRadius, 8},
        {"convex extreme", {Convex, coneThen({"30", "0.1", "0", "10"})}, {}, AskMaximum, 9},
        {"concave extreme", {Concave, coneThen({"30", "0.1", "0", "10"})}, {}, AskMinimum, 9},
        {"radius 0 asks for the extreme",
         {Convex, coneThen({"20", "0.1", "0", "0"})},
         {},
         AskMaximum,
         9},
        {"extreme ei equal to es",
         {Convex, coneThen({"30", "0.1", "0", "10", "32", "0.1", "0.1"})},
         {EiNotBelowEs},
         AskEs,
         10},
        // check (a) with one pixel of slack: -1/4 + 100.25 is not beyond 100 mm, 100.26 is
        {"length within the slack", {Cylinder, {"100.25"}}, {}, AskDiameter, 2},
        {"a: beyond Lmax", {Cylinder, {"100.26"}}, {BeyondLmax}, AskLength, 1},
        {"b: negative length", {Cone, {"-1"}}, {NegativeLength}, AskLength, 1},
        {"length 0 accepted", {Cone, {"0"}}, {}, AskLeftDiameter, 2},
        {"c: D1 beyond Dmax", {Cylinder, {"10", "50.001"}}, {BeyondDmax}, AskDiameter, 2},
        {"D1 at Dmax", {Cylinder, {"10", "50"}}, {}, AskEs, 3},
        {"d: negative D1", {Cone, {"10", "-1"}}, {NegativeDiameter}, AskDiameter, 2},
        {"e: negative D2", {Cone, coneThen({"-1"})}, {NegativeDiameter}, AskDiameter, 5},
        {"g: D2 beyond Dmax", {Cone, coneThen({"51"})}, {BeyondDmax}, AskDiameter, 5},
        {"f: negative Dm",
         {Convex, coneThen({"20", "0.1", "0", "10", "-1"})},
         {NegativeDiameter},
         AskDiameter,
         9},
        {"h: Dm beyond Dmax",
         {Concave, coneThen({"20", "0.1", "0", "10", "51"})},
         {BeyondDmax},
         AskDiameter,
         9},
        // a refused value stays stored until entered again: the next Enter is its step again
        {"re-entered after a refusal", {Cone, {"10", "60", "20"}}, {BeyondDmax}, AskEs, 3},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + Join(c.typed.texts));
        Session session;
        CalculationState& fresh = session.state;
        FakeView& v = session.view;
        session.Enter(c.typed);
        EXPECT_EQ(v.errors, c.errors);
        EXPECT_EQ(v.prompt, c.prompt);
        EXPECT_EQ(fresh.InputStep, c.step);
        // A refused value does not cancel the segment: the kind stays chosen and the field open.
        // The discarding check on the radius is tested separately.
        EXPECT_EQ(fresh.CurrentKind, c.typed.kind);
        EXPECT_EQ(fresh.SegmentCount, 0);
        EXPECT_TRUE(v.drawn.empty());
        EXPECT_TRUE(v.fieldOpen);
        // every converted value leaves the field empty for the next one
        EXPECT_EQ(v.clears, static_cast<int>(c.typed.texts.size()));
    }
}

TEST_F(SegmentInput, RefusedValuesStayStoredUntilEnteredAgain)
{
    // 60 is over the Dmax of 50, yet it is written to D2 before the check refuses it. Code that
    // reads a slot in mid-entry must expect values out of range.
    Enter({Cone, {"10", "20", "0.1", "-0.1", "60"}});
    EXPECT_EQ(state.D2[1].value, 60);
    EXPECT_EQ(state.SegmentLength[1], 10);
    // The outer parentheses are needed: without them the preprocessor would split the braces at
    // their commas into further macro arguments.
    EXPECT_EQ(state.D1[1], (ToleratedDiameter{20, 0.1, -0.1}));

    // A second session is used because the first is still waiting for its right diameter.
    Session other;
    other.Enter({Cylinder, {"10", "20", "0.1", "0.3"}});
    EXPECT_EQ(other.state.D1[1].ei, 0.3);
    EXPECT_EQ(other.state.InputStep, 3);
}

// Deviations are inherited only on exact equality with the previous right end. Typing 20 here
// would finish the cylinder at once; 20.001 leaves it unfinished at step 3.
TEST_F(SegmentInput, ADiameterOffThePreviousEndByAnyAmountAsksForItsDeviations)
{
    Enter({Cylinder, {"10", "20", "0.1", "-0.1"}});
    Enter({Cylinder, {"10", "20.001"}});
    EXPECT_EQ(state.InputStep, 3);
    EXPECT_EQ(view.prompt, AskEs);
    EXPECT_EQ(state.SegmentCount, 1);
}

// Here 2R must not be less than the length: 2 x 4.9 = 9.8 is below 10, and -1 is caught by the
// same comparison without a message of its own. The arc starts at 30 and not at the previous 20,
// because an inherited end would skip two questions and the radius would no longer be the eighth
// text.
TEST_F(SegmentInput, CheckIDiscardsTheWholeArc)
{
    Enter({Cylinder, {"10", "20", "0.1", "-0.1"}});
    struct Case
    {
        const char* radius;
    } radii[] = {{"4.9"}, {"-1"}};
    // Both radii run in one session. The second round can reuse slot 2 only because the first
    // refusal left it empty and the sequence idle.
    for (const Case& c : radii) {
        SCOPED_TRACE(c.radius);
        view.errors.clear();
        Enter({Convex, {"10", "30", "0.1", "-0.1", "20", "0.1", "-0.1", c.radius}});
        EXPECT_EQ(view.errors, std::vector<std::string>{RadiusTooSmall});
        EXPECT_EQ(state.CurrentKind, SegmentKind::None);
        EXPECT_EQ(state.InputStep, 0);
        // Unlike a refused length or diameter, which stays stored, this refusal puts the slot back
        // to its defaults.
        EXPECT_EQ(state.SegmentLength[2], 0);
        EXPECT_EQ(state.R[2], 0);
        EXPECT_EQ(state.D1[2], ToleratedDiameter{});
        EXPECT_EQ(state.D2[2], ToleratedDiameter{});
        EXPECT_EQ(state.Dm[2], ToleratedDiameter{});
        EXPECT_EQ(view.prompt, ChooseKind);
        EXPECT_TRUE(view.kindButtons);
        EXPECT_FALSE(view.fieldOpen);
        EXPECT_TRUE(view.reset); // one segment is complete
        EXPECT_EQ(state.SegmentCount, 1);
        EXPECT_EQ(state.CurrentSegment, 2);
    }
}

TEST_F(SegmentInput, CheckIOnTheFirstSegmentLeavesResetDisabled)
{
    // 2 x 4 = 8 is less than the length of 10, so the arc is dropped. With no finished segment
    // behind it there is nothing to take back, and reset has to stay off.
    Enter({Concave, {"10", "30", "0.1", "-0.1", "20", "0.1", "-0.1", "4"}});
    EXPECT_EQ(view.errors, std::vector<std::string>{RadiusTooSmall});
    EXPECT_FALSE(view.reset);
    EXPECT_EQ(state.CurrentSegment, 1);
}

// Arc data for which no circle of radius R through the left end has its extreme point on Dm
// is refused after the extreme diameter, and the radius is asked again.
TEST_F(SegmentInput, ImpossibleArcsAreRefusedAndTheRadiusAskedAgain)
{
    struct Case
    {
        const char* name;
        Typed typed;
        std::string error; // empty: accepted
    } cases[] = {
        {"convex Dm below the right end",
         {Convex, {"10", "20", "0.1", "-0.1", "30", "0.1", "-0.1", "10", "25", "0.1", "0"}},
         ConvexBelowEnd},
        {"convex Dm below the left end",
         {Convex, {"10", "30", "0.1", "-0.1", "20", "0.1", "-0.1", "10", "25", "0.1", "0"}},
         ConvexBelowEnd},
        {"concave Dm above an end",
         {Concave, {"10", "20", "0.1", "-0.1", "30", "0.1", "-0.1", "10", "25", "0.1", "0"}},
         ConcaveAboveEnd},
        // the extreme point more than the circle's diameter (2R = 10 mm) above the left end
        {"convex too high for its radius",
         {Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "5", "41", "0.1", "0"}},
         ArcCannotReach},
        {"concave too deep for its radius",
         {Concave, {"10", "41", "0.1", "-0.1", "41", "0.1", "-0.1", "5", "20", "0.1", "0"}},
         ArcCannotReach},
        {"radius 0 with an extreme of its own",
         {Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "0", "25", "0.1", "0"}},
         ArcCannotReach},
        // exactly the circle's diameter: the left end at the bottom of the circle
        {"convex at the limit",
         {Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "5", "40", "0.1", "0"}},
         ""},
        {"concave at the limit",
         {Concave, {"10", "40", "0.1", "-0.1", "40", "0.1", "-0.1", "5", "20", "0.1", "0"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        CalculationState& fresh = session.state;
        FakeView& v = session.view;
        session.Enter(c.typed);
        if (c.error.empty()) {
            EXPECT_TRUE(v.errors.empty());
            EXPECT_EQ(fresh.SegmentCount, 1);
            continue;
        }
        // A single error also fixes the moment of the check: it comes with the eleventh text. Were
        // the arc refused at Dm already, the following 0.1 would be taken as a new radius and add
        // a second error.
        EXPECT_EQ(v.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(fresh.SegmentCount, 0);
        EXPECT_TRUE(v.drawn.empty());
        // The sequence returns to the radius and not to Dm, so the radius, the extreme diameter
        // and both its deviations are typed again, while the two ends are kept.
        EXPECT_EQ(fresh.InputStep, 8);
        EXPECT_EQ(v.prompt, AskRadius);
        EXPECT_EQ(fresh.CurrentKind, c.typed.kind);
        EXPECT_TRUE(v.fieldOpen);
    }
}

TEST_F(SegmentInput, AfterARefusedArcALargerRadiusCompletesIt)
{
    // R = 5 reaches 10 mm, short of the 10.5 mm that Dm 41 needs. R = 6 reaches 12 mm and also
    // satisfies 2R >= 10, so the same Dm is then accepted.
    Enter({Convex, {"10", "20", "0.1", "-0.1", "20", "0.1", "-0.1", "5", "41", "0.1", "0"}});
    ASSERT_EQ(state.InputStep, 8);
    for (const char* text : {"6", "41", "0.1", "0"})
        AcceptInputValue(state, view, text);
    // The one error is left from the first attempt; the second attempt adds none.
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(state.SegmentCount, 1);
    EXPECT_EQ(state.R[1], 6);
    EXPECT_EQ(state.Dm[1], (ToleratedDiameter{41, 0.1, 0}));
}

TEST_F(SegmentInput, TheProfileIsCompleteOnceTheDrawnLengthPlusOnePixelReachesLmax)
{
    struct Case
    {
        const char* length;
        int sketchX;
        bool complete;
    } cases[] = {
        {"99.75", 399, true}, // (399 + 1) / 4 = 100
        {"99.6", 398, false}, // 398.4 rounds to 398: 99.75 < 100
        {"100", 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Session session;
        CalculationState& fresh = session.state;
        FakeView& v = session.view;
        session.Enter({Cylinder, {c.length, "20", "0.1", "-0.1"}});
        EXPECT_TRUE(v.errors.empty());
        EXPECT_EQ(fresh.SketchX, c.sketchX);
        // Completion is one change of several parts: Next appears, the kind buttons go off, the
        // prompt is emptied, the dimensions are drawn once and the sketch becomes the part's
        // picture. Reset stays on so the last segment can still be taken back.
        EXPECT_EQ(v.next, c.complete);
        EXPECT_EQ(v.dimensions, c.complete ? 1 : 0);
        EXPECT_EQ(v.kindButtons, !c.complete);
        EXPECT_FALSE(v.fieldOpen);
        EXPECT_EQ(v.prompt, c.complete ? "" : ChooseKind);
        EXPECT_EQ(fresh.PartSketchBitmap, c.complete ? Picture::PartSketch : Picture::None);
        EXPECT_TRUE(v.reset);
    }
}

// Lmax 30 gives 400 / 30 pixels per mm: three segments of 10 mm draw 133 pixels each, and
// 399 + 1 pixels are 30 mm again only when the quotient is taken in double.
TEST_F(SegmentInput, EqualThirdsOfLmaxCompleteTheProfile)
{
    state.Lmax = 30;
    state.Dmax = 10;
    // 400.0 keeps the division in double; 400 / 30 in integers would give 13 pixels per mm. The
    // diameters alternate below because a repeated 6 would inherit its deviations and end the
    // entry two texts early.
    state.SketchScale = 400.0 / 30;
    Enter({Cylinder, {"10", "6", "0.1", "-0.1"}});
    Enter({Cylinder, {"10", "8", "0.1", "-0.1"}});
    // Two thirds draw 266 pixels, and 267 pixels are about 20 mm, well short of 30.
    EXPECT_FALSE(view.next);
    Enter({Cylinder, {"10", "6", "0.1", "-0.1"}});
    EXPECT_EQ(state.SketchX, 399);
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(view.next);
    EXPECT_EQ(view.dimensions, 1);
}

// Lmax 99.9 at 4 pixels per mm: 100.14 mm is accepted (-1/4 + 100.14 <= 99.9) but draws
// round(400.56) = 401 pixels, more than a pixel past Lmax. The next slot's check (a) says so
// once, and the profile is complete all the same.
TEST_F(SegmentInput, RoundingPastLmaxIsReportedOnceAndCompletesTheProfile)
{
    // Only Lmax changes and the scale stays at 4. From 401 pixels the next slot would begin at
    // (401 - 1) / 4 = 100 mm, already past 99.9 before any length is typed.
    state.Lmax = 99.9;
    Enter({Cylinder, {"100.14", "20", "0.1", "-0.1"}});
    EXPECT_EQ(state.SketchX, 401);
    EXPECT_EQ(view.errors, std::vector<std::string>{BeyondLmax});
    EXPECT_EQ(state.InputStep, 1);
    EXPECT_TRUE(view.next);
    EXPECT_EQ(view.prompt, "");
    EXPECT_EQ(view.dimensions, 1);
}

// The sketch rounds every segment to whole pixels, so lengths that add up to Lmax exactly can
// draw up to a pixel short of it or past it: the millimetres decide then. 4 x 10 mm at Dmax 112
// draw 4 x 22 pixels of 2.23 a millimetre, (88 + 1) / 2.23 = 39.9 mm short of 40; 5 x 10 mm at
// Dmax 115 draw 5 x 22 pixels of 2.17, and the fifth starts past (88 - 1) / 2.17 = 40.02 mm.
TEST_F(SegmentInput, LengthsThatAddUpToLmaxCompleteTheProfileAndAreNeverRefused)
{
    struct Case
    {
        const char* name;
        double Lmax, Dmax;
        std::vector<const char*> lengths;
    };
    // The lengths of a case add up to its Lmax, for example 12.3 + 7.7 + 0.01 + 17.49 = 37.5. Dmax
    // is there to set a scale at which the rounded pixels miss that sum.
    const Case cases[] = {
        {"four tens drawn short", 40, 112, {"10", "10", "10", "10"}},
        {"five tens drawn long", 50, 115, {"10", "10", "10", "10", "10"}},
        {"decimals drawn long", 1, 0.66, {"0.1", "0.2", "0.3", "0.4"}},
        {"unequal lengths drawn long", 37.5, 116, {"12.3", "7.7", "0.01", "17.49"}},
        {"unequal lengths drawn short", 37.5, 117, {"12.3", "7.7", "0.01", "17.49"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.state.Lmax = c.Lmax;
        session.state.Dmax = c.Dmax;
        session.state.SketchScale = SketchScaleFor(c.Dmax, c.Lmax);
        for (std::size_t k = 0; k < c.lengths.size(); ++k) {
            // Looked at before each segment, so a profile that completes too early fails just as
            // one that does not complete at all.
            EXPECT_FALSE(session.view.next) << "complete before segment " << k + 1;
            // The diameters alternate between 0.3 and 0.4 so that no segment inherits its
            // deviations and all four texts are used. Both lie below the smallest Dmax of the
            // table, 0.66.
            session.Enter({Cylinder, {c.lengths[k], k % 2 ? "0.4" : "0.3", "0.01", "-0.01"}});
        }
        EXPECT_TRUE(session.view.errors.empty()) << session.view.errors.front();
        EXPECT_EQ(session.state.SegmentCount, static_cast<int>(c.lengths.size()));
        EXPECT_TRUE(session.view.next);
        EXPECT_EQ(session.view.dimensions, 1);
    }
}

// The same over many scales: every profile of equal lengths that add up to Lmax completes with
// its last segment, unrefused, and a length past Lmax by more than the pixel's slack is still
// refused.
TEST_F(SegmentInput, EveryScaleCompletesAProfileOfExactlyLmax)
{
    for (int segments = 2; segments <= 7; ++segments) {
        // The odd step of 0.7 gives about 170 different scales per segment count, with the pixel
        // rounding falling differently. The ASSERT checks inside end the test at the first scale
        // that fails.
        for (double Dmax = 40; Dmax <= 160; Dmax += 0.7) {
            SCOPED_TRACE(std::to_string(segments) + " segments, Dmax " + std::to_string(Dmax));
            Session session;
            session.state.Lmax = 10.0 * segments;
            session.state.Dmax = Dmax;
            session.state.SketchScale = SketchScaleFor(Dmax, session.state.Lmax);
            for (int k = 1; k < segments; ++k)
                session.Enter({Cylinder, {"10", k % 2 ? "20" : "30", "0.1", "-0.1"}});
            ASSERT_FALSE(session.view.next);
            // 3 mm past Lmax is more than the slack and the rounding of six segments at these
            // scales (4 pixels of 1.56 a millimetre at most)
            session.Enter({Cylinder, {"13"}});
            ASSERT_EQ(session.view.errors, std::vector<std::string>{BeyondLmax});
            session.view.errors.clear();
            // No kind button is pressed again: the refused 13 left the cylinder open at its
            // length, so 10 simply replaces it. The diameter 25 differs from both 20 and 30, so
            // the deviations are asked for whatever the previous segment was.
            AcceptInputValue(session.state, session.view, "10");
            for (const char* text : {"25", "0.1", "-0.1"})
                AcceptInputValue(session.state, session.view, text);
            ASSERT_TRUE(session.view.errors.empty()) << session.view.errors.front();
            ASSERT_TRUE(session.view.next);
        }
    }
}

// With Dmax >= 250 Lmax one pixel already reaches Lmax; the profile still needs a segment.
TEST_F(SegmentInput, AnEmptyProfileIsNeverComplete)
{
    // At one pixel per mm, (0 + 1) / 1 already equals Lmax with nothing drawn. The profile must
    // not complete while the first segment is still being typed; once 0.5 mm is finished it does,
    // whichever way the half pixel is rounded.
    state.Lmax = 1;
    state.Dmax = 250;
    state.SketchScale = 1;
    Enter({Cylinder, {"0.5"}});
    EXPECT_FALSE(view.next);
    EXPECT_EQ(view.dimensions, 0);
    EXPECT_EQ(state.InputStep, 2);
    EXPECT_TRUE(view.fieldOpen);
    EXPECT_EQ(view.prompt, AskDiameter);
    for (const char* text : {"20", "0.1", "-0.1"})
        AcceptInputValue(state, view, text);
    EXPECT_TRUE(view.next);
    EXPECT_EQ(view.dimensions, 1);
}

TEST_F(SegmentInput, ResetTakesBackTheLastSegmentAndErasesFromItsLeftEnd)
{
    Enter({Cylinder, {"10", "20", "0.1", "-0.1"}});
    Enter({Cone, {"10.1", "20", "30", "0.1", "0"}});
    // 10.1 mm is 40.4 pixels and draws 40, so the two segments end at 80. Taking the second back
    // has to remove the rounded 40 pixels to land on 40 again.
    ASSERT_EQ(state.SketchX, 80);

    TakeBackSegment(state, view);
    EXPECT_EQ(state.SketchX, 40);
    EXPECT_EQ(state.SegmentCount, 1);
    EXPECT_EQ(state.CurrentSegment, 2);
    EXPECT_EQ(state.SegmentLength[2], 0);
    EXPECT_EQ(state.D1[2], ToleratedDiameter{});
    EXPECT_EQ(state.D2[2], ToleratedDiameter{});
    EXPECT_EQ(state.Dm[2], ToleratedDiameter{});
    // The erased area starts 63 pixels to the right of SketchX: 40 + 63 = 103 here, and 0 + 63 =
    // 63 for the first segment. SketchX must be moved back before the position is worked out.
    EXPECT_EQ(view.erasedFrom, std::vector<int>{103});
    EXPECT_TRUE(view.reset);
    EXPECT_TRUE(view.kindButtons);
    EXPECT_EQ(view.prompt, ChooseKind);

    TakeBackSegment(state, view);
    EXPECT_EQ(state.SketchX, 0);
    EXPECT_EQ(state.CurrentSegment, 1);
    EXPECT_EQ(view.erasedFrom, (std::vector<int>{103, 63}));
    EXPECT_FALSE(view.reset);

    // nothing left to take back
    TakeBackSegment(state, view);
    // With no finished segment the call changes nothing: the slot stays at 1 and no further erase
    // is asked for.
    EXPECT_EQ(state.CurrentSegment, 1);
    EXPECT_EQ(view.erasedFrom.size(), 2u);
}

TEST_F(SegmentInput, ResetAfterCompletionHidesNextAndReopensTheSlot)
{
    Enter({Cylinder, {"50", "20", "0.1", "-0.1"}});
    Enter({Cylinder, {"50", "30", "0.1", "-0.1"}});
    ASSERT_TRUE(view.next);
    ASSERT_FALSE(view.kindButtons);

    TakeBackSegment(state, view);
    EXPECT_FALSE(view.next);
    EXPECT_TRUE(view.kindButtons);
    EXPECT_FALSE(view.fieldOpen);
    EXPECT_EQ(view.prompt, ChooseKind);
    EXPECT_EQ(state.CurrentSegment, 2);
    // 50 mm at 4 pixels per mm is 200, plus the offset of 63.
    EXPECT_EQ(view.erasedFrom, std::vector<int>{263});

    // completing again dimensions the sketch again
    Enter({Cylinder, {"50", "25", "0.1", "-0.1"}});
    EXPECT_TRUE(view.next);
    EXPECT_EQ(view.dimensions, 2);
    EXPECT_EQ(state.D1[2].value, 25);
}

TEST_F(SegmentInput, TextThatIsNoNumberLeavesEverythingAsItWas)
{
    Enter({Cone, {"10", "20"}});
    // A copy from before the bad texts, with the clear count beside it. The conversion has to
    // throw before anything is stored, cleared or advanced, so the same question can be answered
    // again.
    const CalculationState before = state;
    const int clears = view.clears;
    for (const char* text : {"", "-", ".", "1-2", "+-1"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_THROW(AcceptInputValue(state, view, text), ConversionError);
        EXPECT_EQ(state.InputStep, 3);
        EXPECT_EQ(view.prompt, AskEs);
        EXPECT_EQ(view.clears, clears); // the typed text stays in the field
        EXPECT_TRUE(view.errors.empty());
        EXPECT_EQ(state.D1[1], before.D1[1]);
    }
    // and the sequence goes on from there
    AcceptInputValue(state, view, "0.1");
    EXPECT_EQ(state.InputStep, 4);
}

// Twenty segments of length 0 leave the drawn length at 0; a 21st has no slot.
TEST_F(SegmentInput, TheTwentyFirstSegmentIsRefused)
{
    // The first segment has no previous end and is asked for its deviations. The later ones
    // continue its diameter of 20 and need just two texts.
    Enter({Cylinder, {"0", "20", "0.1", "-0.1"}});
    for (int i = 2; i <= MaxSegments; ++i)
        Enter({Cylinder, {"0", "20"}});
    ASSERT_TRUE(view.errors.empty());
    EXPECT_EQ(state.SegmentCount, 20);
    // CurrentSegment now stands one past the last slot, so it must not be used as a slot number
    // without a check.
    EXPECT_EQ(state.CurrentSegment, 21);
    EXPECT_FALSE(view.kindButtons);
    EXPECT_EQ(view.prompt, NoSlotLeft);
    EXPECT_TRUE(view.reset);
    EXPECT_FALSE(view.next);

    // The call is refused even when it does not come through the disabled buttons. The sequence
    // stays idle, and a text entered then is ignored without an exception.
    StartSegment(state, view, Cylinder);
    EXPECT_EQ(state.CurrentKind, SegmentKind::None);
    EXPECT_EQ(state.InputStep, 0);
    EXPECT_FALSE(view.fieldOpen);
    EXPECT_NO_THROW(AcceptInputValue(state, view, "5"));
    EXPECT_EQ(state.SegmentCount, 20);
    EXPECT_EQ(view.drawn.size(), 20u);

    TakeBackSegment(state, view);
    EXPECT_EQ(state.SegmentCount, 19);
    EXPECT_TRUE(view.kindButtons);
    EXPECT_EQ(view.prompt, ChooseKind);
    // Slot 20 was emptied by the take-back but slot 19 was not, so the deviations are inherited
    // again and two texts are enough.
    Enter({Cylinder, {"0", "20"}});
    EXPECT_EQ(state.SegmentCount, 20);
    EXPECT_FALSE(view.kindButtons);
}

TEST_F(SegmentInput, TheTwentiethSegmentCanCompleteTheProfile)
{
    Enter({Cylinder, {"0", "20", "0.1", "-0.1"}});
    for (int i = 2; i < MaxSegments; ++i)
        Enter({Cylinder, {"0", "20"}});
    // Nineteen segments of length 0 come first, so this one fills the last slot and reaches Lmax
    // together. Completion takes precedence: the prompt is empty and does not say that the slots
    // have run out.
    Enter({Cylinder, {"100", "20"}});
    EXPECT_EQ(state.SegmentCount, 20);
    EXPECT_TRUE(view.next);
    EXPECT_EQ(view.prompt, "");
    EXPECT_TRUE(view.errors.empty());
}

} // namespace
