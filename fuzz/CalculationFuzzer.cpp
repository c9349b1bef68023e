// Whole calculations over arbitrary profiles. The bytes are read as a user's session: the
// cutter kind and parameters, then kind buttons, typed values and "Сброс", each only where the
// profile window would offer it, then the cutter calculation and a dimensioning system per
// segment. Checks: no undefined behaviour (the sanitizers), the search ends (libFuzzer's
// timeout), and after a calculation without a fault no value the windows or the report show
// is anything but finite, and each has its text.
#include "core/ArithmeticFault.h"
#include "core/AxialTolerances.h"
#include "core/CalculationSequence.h"
#include "core/CalculationState.h"
#include "core/CutterParameters.h"
#include "core/CutterProfile.h"
#include "core/DesignCheckTexts.h"
#include "core/NumericEntry.h"
#include "core/ProfileNodes.h"
#include "core/SegmentInput.h"
#include "core/ToleranceSearch.h"
#include "drawing/CutterPicture.h"
#include "drawing/PartSketch.h"
#include "drawing/SketchDimensions.h"
#include "drawing/SketchSurface.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class NullCanvas : public drawing::Canvas
{
public:
    int Width() const override { return drawing::SurfaceWidth; }
    int Height() const override { return drawing::SurfaceHeight; }
    void SetPenColor(drawing::Color) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(drawing::PenStyle) override {}
    void SetBrushColor(drawing::Color) override {}
    void SetBrushStyle(drawing::BrushStyle) override {}
    void SetFont(const drawing::Font& font) override { m_font = font; }
    drawing::Font CurrentFont() const override { return m_font; }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Polygon(std::span<const drawing::Point>) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 8; }

private:
    drawing::Font m_font;
};

// The profile window as far as the input sequence sees it: which controls are offered.
class FuzzView : public core::ProfileInputView
{
public:
    explicit FuzzView(core::CalculationState& s) : m_state(s) {}

    bool kindButtons = true, reset = false, next = false, field = false;

    void SetPrompt(std::string_view) override {}
    void ShowError(std::string_view) override {}
    void SetKindButtonsEnabled(bool enabled) override { kindButtons = enabled; }
    void SetResetEnabled(bool enabled) override { reset = enabled; }
    void SetNextVisible(bool visible) override { next = visible; }
    void SetFieldOpen(bool open) override { field = open; }
    void FocusField() override {}
    void ClearField() override {}
    void DrawCylinder(double D, double L) override
    {
        drawing::DrawCylinder(m_state, m_canvas, D, L);
        reset = true;
    }
    void DrawCone(double D1, double D2, double L) override
    {
        drawing::DrawCone(m_state, m_canvas, D1, D2, L);
        reset = true;
    }
    void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) override
    {
        drawing::DrawConcaveArc(m_state, m_canvas, L, D1, D2, Dm, R);
        reset = true;
    }
    void DrawConvexArc(double L, double D1, double D2, double Dm, double R) override
    {
        drawing::DrawConvexArc(m_state, m_canvas, L, D1, D2, Dm, R);
        reset = true;
    }
    void EraseSketchFrom(int x) override { drawing::EraseSketchFrom(m_canvas, x); }
    void DrawPartDimensions() override { drawing::DrawPartDimensions(m_state, m_canvas); }

private:
    core::CalculationState& m_state;
    NullCanvas m_canvas;
};

// The second "Далее" as it shows on the windows: only the cutter picture draws anything.
class FuzzCutterView : public core::CutterDesignView
{
public:
    FuzzCutterView(const core::CalculationState& s, drawing::Canvas& canvas)
        : m_state(s), m_canvas(canvas)
    {}
    void DrawCutterPicture() override { drawing::DrawCutterPicture(m_state, m_canvas); }
    void PrepareAxialTable(const core::TextRow&) override {}
    void ShowAxialWindow() override {}

private:
    const core::CalculationState& m_state;
    drawing::Canvas& m_canvas;
};

class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    std::uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }

    // A typed number: mostly the small values a part has, sometimes extreme ones.
    std::string Number()
    {
        const std::uint8_t form = Next();
        const int magnitude = Next() | (Next() << 8);
        const bool negative = form & 0x80;
        char text[64];
        switch (form & 7) {
        case 0:
            std::snprintf(text, sizeof text, "%s%d", negative ? "-" : "", magnitude % 200);
            break;
        case 1:
        case 2:
            std::snprintf(text, sizeof text, "%s%d.%d", negative ? "-" : "", magnitude / 100 % 200,
                          magnitude % 100);
            break;
        case 3:
            std::snprintf(text, sizeof text, "%s0.%03d", negative ? "-" : "", magnitude % 1000);
            break;
        case 4:
            std::snprintf(text, sizeof text, "%s%de%d", negative ? "-" : "", magnitude % 10,
                          (form >> 3) % 32 * ((form & 0x40) ? -10 : 10));
            break;
        default:
            std::snprintf(text, sizeof text, "%s%d", negative ? "-" : "", magnitude);
            break;
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

[[noreturn]] void Fail(const char* what, double value)
{
    std::fprintf(stderr, "%s: %g\n", what, value);
    std::abort();
}

// A shown value: finite, and its text (after the rounding it is shown with) exists.
void Shown(const char* what, double value, double (*round)(double) = nullptr)
{
    if (!std::isfinite(value))
        Fail(what, value);
    try {
        const std::string text = core::RealToText(round ? round(value) : value);
        if (text.find_first_of("nNiI") != std::string::npos)
            Fail(what, value);
    } catch (const core::ArithmeticFault&) {
        // a finite value too large for the rounding's integer: reported, never shown
    }
}

void CheckShownResults(const core::CalculationState& s)
{
    using core::Round2;
    using core::Round3;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        for (const core::SegmentDiameters* d : {&s.EnteredD1, &s.EnteredD2, &s.EnteredDm}) {
            Shown("entered diameter", (*d)[i].value);
            Shown("entered es", (*d)[i].es);
            Shown("entered ei", (*d)[i].ei);
        }
        Shown("R", s.R[i]);
        Shown("segment length", s.SegmentLength[i], Round3);
        Shown("cutter length", s.CutterLength[i], Round3);
        Shown("part length tolerance", s.PartLengthTol[i], Round3);
        Shown("cutter length tolerance", s.CutterLengthTol[i], Round3);
    }
    for (int i = 1; i <= s.NodeCount; ++i) {
        Shown("node", s.Nodes[i].value);
        Shown("node es", s.Nodes[i].es);
        Shown("node ei", s.Nodes[i].ei);
    }
    for (int k = 1; k <= s.StepCount; ++k) {
        Shown("part step depth", s.PartStepDepth[k], Round3);
        Shown("part step tolerance", s.PartStepTol[k], Round3);
        Shown("cutter step depth", s.CutterStepDepth[k], Round3);
        Shown("cutter step tolerance", s.CutterStepTol[k], Round3);
    }
    Shown("alfa", s.alfa);
    Shown("gamma", s.gamma);
    Shown("Rmax", s.Rmax);
    Shown("Talfa", s.Talfa, Round2);
    Shown("Tgamma", s.Tgamma, Round2);
    Shown("h", s.h, Round3);
    Shown("H", s.H, Round3);
    Shown("Th", s.Th, Round3);
    Shown("TH", s.TH, Round3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    Bytes in(data, size);
    core::CalculationState s;
    NullCanvas cutterCanvas, dialogsSketch;
    FuzzView view(s);
    core::ResetState(s);
    try {
        // the cutter dialogs, their fields in their order
        core::DesignCutter cutter;
        cutter.kind = in.Next() & 1 ? core::CutterKind::Prismatic : core::CutterKind::Circular;
        cutter.gamma = in.Number();
        cutter.alfa = in.Number();
        if (cutter.kind == core::CutterKind::Circular)
            cutter.Rmax = in.Number();
        cutter.Lmax = in.Number();
        cutter.Dmax = in.Number();
        if (core::AcceptCutterParameters(s, cutter))
            return 0;
        drawing::SetupSketchCanvas(dialogsSketch);

        // the profile window, only through the controls it offers
        core::OpenProfileInput(s, view);
        while (!view.next && !in.Empty()) {
            const std::uint8_t action = in.Next();
            if (view.field && action < 200) {
                try {
                    core::AcceptInputValue(s, view, in.Number());
                } catch (const core::ConversionError&) {
                }
            } else if (view.kindButtons && action < 240) {
                core::StartSegment(s, view, static_cast<core::SegmentKind>(1 + action % 4));
            } else if (view.reset && !view.field) {
                core::TakeBackSegment(s, view);
            }
        }
        if (!view.next)
            return 0;

        // the two "Далее"
        core::ComputeProfileNodes(s);
        FuzzCutterView cutterView(s, cutterCanvas);
        core::DesignCutterProfile(s, cutterView);

        // the axial window, one system per segment
        while (s.AxialRow <= s.SegmentCount)
            core::ApplyDimensioningSystem(s, static_cast<core::DimensioningSystem>(in.Next() % 3));
    } catch (const core::ArithmeticFault&) {
        return 0; // reported to the user with the standard error box
    }
    CheckShownResults(s);
    // the design checks of the results window read every segment, arcs as they are drawn: a
    // fault is the standard box, anything else is a defect
    try {
        (void)core::DesignCheckTextsOf(s);
    } catch (const core::ArithmeticFault&) {
    }
    return 0;
}
