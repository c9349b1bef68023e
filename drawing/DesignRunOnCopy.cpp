#include "drawing/DesignRunOnCopy.h"

#include "drawing/DrawingRunView.h"
#include "drawing/SketchSurface.h"

namespace drawing {

namespace {

// The pictures drawn on the outcome's recordings; the texts kept as the stages hand them over.
class KeepingRunView final : public core::DesignRunView
{
public:
    KeepingRunView(DesignRunOutcome& out, char separator)
        : m_out(out), m_drawing(out.state, out.sketch, out.cutter, separator)
    {}

    core::ProfileInputView& Input() override { return m_drawing.Input(); }
    void ClearDrawings() override
    {
        // the pictures start from the pen, brush and font a new calculation leaves, so that
        // they replay the same on any canvas
        m_out.sketch.Restart();
        m_out.cutter.Restart();
        m_drawing.ClearDrawings();
    }
    void SetupSketch() override { m_drawing.SetupSketch(); }
    void ShowNodes(const core::TextTable& nodes) override { m_out.nodes = nodes; }
    void DrawCutterPicture() override { m_drawing.DrawCutterPicture(); }
    void PrepareAxialTable(const core::TextRow& firstRowStart) override
    {
        m_out.axialFirstRowStart = firstRowStart;
    }
    void ShowAxialWindow() override {}
    void ShowAxialRow(const core::AxialRowTexts& texts) override
    {
        m_out.axialRows.push_back(texts);
    }
    void PublishResults(const core::ResultsPages& pages) override { m_out.pages = pages; }

private:
    DesignRunOutcome& m_out;
    DrawingRunView m_drawing;
};

} // namespace

DesignRunOutcome::DesignRunOutcome()
    : sketch(SurfaceWidth, SurfaceHeight), cutter(SurfaceWidth, SurfaceHeight)
{}

const CanvasRecording* DesignRunOutcome::Of(core::Picture picture) const
{
    return core::OfPicture(picture, &sketch, &cutter);
}

DesignRunOutcome RunDesignOnCopy(const core::Design& design, const core::CalculationState& start,
                                 char separator)
{
    DesignRunOutcome out;
    out.state = start;
    KeepingRunView view(out, separator);
    out.refusal = core::RunDesign(design, out.state, view, separator, &out.record, &out.warnings);
    return out;
}

} // namespace drawing
