#pragma once

#include "core/CalculationSequence.h"
#include "core/SegmentInput.h"
#include "drawing/CanvasRecording.h"
#include "files/QtCanvas.h"
#include "ui/Form.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {

class NumericEdit;
class PictureBox;
class StringGrid;

// The profile window: the segment input with its sketch, then the two steps of the cutter
// calculation. It owns the two drawing surfaces, the part sketch and the cutter picture. The
// input sequence and the calculation are core's; this window is their view.
class TForm3 : public Form, private core::ProfileInputView, private core::CutterDesignView
{
    Q_OBJECT
public:
    TForm3(core::CalculationState& state, Windows& windows);

    QPushButton* BitBtn1; // cylinder
    QPushButton* BitBtn2; // cone
    QPushButton* BitBtn4; // concave arc
    QPushButton* BitBtn3; // convex arc
    QPushButton* BitBtn5; // "Сброс"
    PictureBox* Image1;   // the part sketch
    QLabel* Label1;       // the prompt line, the label of Edit1
    NumericEdit* Edit1;
    QPushButton* Button1; // first "Далее"
    PictureBox* Image2;   // the cutter picture
    StringGrid* StringGrid1;
    QPushButton* Button2; // second "Далее"

    // The kind buttons: start a cylinder, a cone, a concave and a convex arc.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn3Click();
    // "Сброс": takes back the last completed segment.
    void BitBtn5Click();
    // Enter in Edit1: the next step of the segment input for the typed value.
    void Edit1KeyPressEnter();

    // The first "Далее": symmetric diameters and the node grid.
    void Button1Click();
    // The second "Далее": reference nodes, steps, the cutter picture, the tolerance search and
    // the axial tolerance window.
    void Button2Click();

    // The white sketch with its centre line and the white cutter picture of a new calculation.
    void ClearDrawingSurfaces();
    // The sketch's pen for the segments, once the cutter parameters are accepted.
    void SetupSketchCanvas();
    // Both pictures drawn again from the calls a run made on its own copies, as they were
    // drawn there; the surfaces' recordings then hold the same calls.
    void ShowDrawings(const drawing::CanvasRecording& sketch,
                      const drawing::CanvasRecording& cutter);
    // Every text the cutter picture can write made ready on its canvas, so that the first
    // picture finds the face, its glyphs and the texts' pixels ready. The surface stays as it is.
    void PrepareCutterPicture();

    // The window's parts of the calculation, for a run that does not go through its buttons:
    // the segment input; the first "Далее"'s layout and its node grid; the second "Далее"'s
    // layout and its stages; the input layout the second "Далее" leaves for the next one.
    core::ProfileInputView& InputView() { return *this; }
    core::CutterDesignView& CutterView() { return *this; }
    void ShowNodesLayout();
    void ShowNodes(const core::TextTable& nodes);
    void ShowCutterLayout();
    void RestoreInputLayout();

    // The two surfaces with what was drawn on them, to be given back as they were.
    struct Surfaces
    {
        QImage sketch;
        QImage cutter;
        drawing::CanvasRecording sketchRecording;
        drawing::CanvasRecording cutterRecording;
    };
    Surfaces KeepSurfaces() const;
    void RestoreSurfaces(const Surfaces& kept);

    // "Отмена" (also Esc): the input given up, back to the main window as it was before it.
    QPushButton* CancelButton;

    QImage& SketchSurface() { return m_sketch; }
    QImage& CutterSurface() { return m_cutter; }
    drawing::Canvas& SketchCanvas() { return m_sketchCanvas; }
    drawing::Canvas& CutterCanvas() { return m_cutterCanvas; }
    // What was drawn on each surface since it was last cleared, for pictures at other scales.
    const drawing::CanvasRecording& SketchRecording() const { return m_sketchRecording; }
    const drawing::CanvasRecording& CutterRecording() const { return m_cutterRecording; }

private:
    void FormCreate();
    void StartSegment(core::SegmentKind kind);

    // core::ProfileInputView
    void SetPrompt(std::string_view text) override;
    void ShowError(std::string_view text) override;
    void SetKindButtonsEnabled(bool enabled) override;
    void SetResetEnabled(bool enabled) override;
    void SetNextVisible(bool visible) override;
    void SetFieldOpen(bool open) override;
    void FocusField() override;
    void ClearField() override;
    void DrawCylinder(double D, double L) override;
    void DrawCone(double D1, double D2, double L) override;
    void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) override;
    void DrawConvexArc(double L, double D1, double D2, double Dm, double R) override;
    void EraseSketchFrom(int x) override;
    void DrawPartDimensions() override;

    // core::CutterDesignView
    void DrawCutterPicture() override;
    void PrepareAxialTable(const core::TextRow& firstRowStart) override;
    void ShowAxialWindow() override;

    // Image1's layout during input, kept while the first "Далее" shows the sketch reduced
    int SavedImageLeft = 0;
    int SavedImageWidth = 0;
    int SavedImageHeight = 0;

    // The fitted size of every prompt shown so far: the prompts are a handful of fixed texts,
    // and fitting the label to one lays the text out anew each time.
    QHash<QString, QSize> m_promptSizes;

    QImage m_sketch;
    QImage m_cutter;
    files::QtCanvas m_sketchPixels;
    files::QtCanvas m_cutterPixels;
    drawing::CanvasRecording m_sketchRecording;
    drawing::CanvasRecording m_cutterRecording;
    // every drawing goes to the pixels and into the recording alike
    drawing::RecordingTee m_sketchCanvas;
    drawing::RecordingTee m_cutterCanvas;
};

} // namespace ui
