#pragma once

#include "core/DesignRun.h"
#include "drawing/Canvas.h"

// A calculation run without windows: the part sketch and the cutter picture are drawn on the
// two canvases given, exactly as the profile window draws them; prompts, buttons and tables
// are nobody's to show. Error boxes are the run's to catch (RunDesign refuses with them).
namespace drawing {

class DrawingRunView final : public core::DesignRunView, private core::ProfileInputView
{
public:
    // The canvases are 525 x 345 surfaces; labels take decimalSeparator.
    DrawingRunView(const core::CalculationState& state, Canvas& sketch, Canvas& cutter,
                   char decimalSeparator = '.');

    core::ProfileInputView& Input() override { return *this; }
    void ClearDrawings() override;
    void SetupSketch() override;
    void ShowNodes(const core::TextTable&) override {}
    void DrawCutterPicture() override;
    void PrepareAxialTable(const core::TextRow&) override {}
    void ShowAxialWindow() override {}
    void ShowAxialRow(const core::AxialRowTexts&) override {}
    void PublishResults(const core::ResultsPages&) override {}

private:
    void SetPrompt(std::string_view) override {}
    void ShowError(std::string_view) override {}
    void SetKindButtonsEnabled(bool) override {}
    void SetResetEnabled(bool) override {}
    void SetNextVisible(bool) override {}
    void SetFieldOpen(bool) override {}
    void FocusField() override {}
    void ClearField() override {}
    void DrawCylinder(double D, double L) override;
    void DrawCone(double D1, double D2, double L) override;
    void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) override;
    void DrawConvexArc(double L, double D1, double D2, double Dm, double R) override;
    void EraseSketchFrom(int x) override;
    void DrawPartDimensions() override;

    const core::CalculationState& m_state;
    Canvas& m_sketch;
    Canvas& m_cutter;
    char m_separator;
};

} // namespace drawing
