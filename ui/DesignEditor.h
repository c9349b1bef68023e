#pragma once

#include "core/CalculationState.h"
#include "core/Design.h"
#include "core/DesignEditing.h"
#include "drawing/CanvasRecording.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QTableWidget;
class QUndoStack;

namespace ui {

struct Windows;
class CutterBodyGroup;
class NumericEdit;

// A picture kept as its drawing calls, drawn again at the size of its box: it grows with the
// window, the wheel zooms into it and "По размеру" fits it back. Stale, it is drawn greyed.
class ZoomedPicture : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZoomedPicture(const QString& name, QWidget* parent = nullptr);

    void SetRecording(const drawing::CanvasRecording& recording, bool stale);
    const drawing::CanvasRecording& Recording() const { return m_recording; }
    bool Stale() const { return m_stale; }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void Fit() { SetZoom(1); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Surface;
    void Place();

    Surface* m_surface;
    drawing::CanvasRecording m_recording;
    bool m_stale = false;
    double m_zoom = 1;
};

// "Редактор расчета": the whole design on one page, every value in place. Every accepted
// change runs the design through core at once and shows all its results here; the other
// windows follow as when a design file is opened. Each change is a named step of the undo
// stack, for as long as the program runs.
class DesignEditor : public QMainWindow
{
    Q_OBJECT
public:
    DesignEditor(core::CalculationState& state, Windows& windows);
    ~DesignEditor() override;

    static constexpr const char* Caption = "Редактор расчета";

    // Shows the windows' current design, hiding `from`, which comes back when the editor
    // closes. The undo steps of an earlier opening stay.
    void Open(QWidget* from);

    // The design as the editor holds it: the last accepted change, taken values left out.
    const core::Design& CurrentDesign() const { return m_design; }
    // The road refuses the design as it stands (or it faults): the results shown are those of
    // the last design that ran.
    bool ResultsStale() const { return m_refusal.has_value(); }
    // Brings the other windows to the last design that ran, now rather than when the event
    // loop next turns.
    void UpdateWindows();
    QUndoStack& UndoStack() { return *m_undo; }

    // The segment table's columns: the number, the kind, the fields by input step with each
    // diameter's class after its ei (D1's after ei1, D2's after ei2, Dm's after eim), and the
    // dimensioning system.
    static constexpr int NumberColumn = 0;
    static constexpr int KindColumn = 1;
    static constexpr int SystemColumn = core::LastInputStep + 5;
    static constexpr int ColumnOfStep(int step) { return step + 1 + (step > 4) + (step > 7); }
    // the class cell of D1 (0), D2 (1), Dm (2)
    static constexpr int ColumnOfClass(int diameter)
    {
        return ColumnOfStep(diameter == 0 ? 4 : diameter == 1 ? 7 : 11) + 1;
    }
    // the step or class of a column, 0 or -1 for none
    static int StepOfColumn(int column);
    static int ClassOfColumn(int column);

    QComboBox* CutterKind;
    std::array<NumericEdit*, 5> CutterFields; // by core::CutterField
    CutterBodyGroup* Body;                    // "Корпус резца"
    QTableWidget* Segments;
    QTableWidget* Nodes;
    QLabel* Parameters; // Talfa, Tgamma, h, H, Th, TH: the lines of results page "6"
    QLabel* Checks;     // the design checks counted
    QLabel* Stale;      // why the results shown are not those of the design
    ZoomedPicture* Sketch;
    ZoomedPicture* Cutter;
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* InsertAction;
    QAction* AppendAction;
    QAction* DuplicateAction;
    QAction* DeleteAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;
    QAction* OpenAction; // Ctrl+O, as in the results window
    QAction* SaveAction; // Ctrl+S: the editor's design

    // Ctrl+S: the design as the editor holds it, into a file chosen as the results window
    // chooses it; a design the road refuses is not saved, an error box says why.
    bool SaveCommand();
    // Ctrl+O: the unsaved question, another design, the editor on it.
    void OpenCommand();
    // The cell or field still being typed in, taken as Enter takes it, before a command reads
    // the design.
    void TakeWhatIsTyped();

    // The edits as the table and the fields make them. A text that is not a value, or a value
    // the input refuses, is marked where it was typed and leaves the design as it was; an
    // accepted change is one undo step. Return whether the change was accepted.
    bool EditSegmentField(int segment, int step, const QString& text);
    // A class typed into a diameter's class cell (0 D1, 1 D2, 2 Dm).
    bool EditSegmentClass(int segment, int diameter, const QString& text);
    bool EditCutterField(core::CutterField field, const QString& text);
    bool EditCutterKind(core::CutterKind kind);
    bool EditSegmentKind(int segment, core::SegmentKind kind);
    bool EditSystem(int segment, core::DimensioningSystem system);
    bool InsertSegment(int at);
    bool DuplicateSegment(int segment);
    bool DeleteSegment(int segment);
    bool MoveSegment(int segment, int to);

signals:
    // The design changed: an accepted edit, an undo or a redo.
    void designChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Drawings;
    struct Results;
    class Step;
    friend class Step;

    // Runs `design` after an edit, `shown` being the rows as shown before it, rearranged like
    // the design's; nothing is kept.
    core::EditedDesign Run(const core::Design& design, const std::vector<core::DesignRow>& shown);
    // Makes the outcome of a run the editor's design and shows it; a design that ran becomes
    // the windows' too.
    void Take(core::EditedDesign edited);
    // An accepted change, named for the undo stack.
    bool Change(const std::string& name, const core::Design& design,
                const std::vector<core::DesignRow>& shown);
    // Refuses a typed value where it was typed.
    void RefuseTyped(int segment, const char* field, const QString& text, const std::string& why);
    // A typed value's design, the same typed again or an accepted undo step named `name`; a
    // design the road refuses at that field is marked in its cell instead.
    bool TakeTypedEdit(const core::Design& design, int segment, const char* field,
                       const QString& text, const std::string& name);
    void ShowDesign();
    void ShowResults();
    void ShowRefusal();
    int CurrentSegment() const;
    void ScheduleWindowsUpdate();

    core::CalculationState& m_state;
    Windows& m_windows;
    QPointer<QWidget> m_from;
    std::unique_ptr<Drawings> m_drawings;
    std::unique_ptr<Results> m_results; // of the last design that ran
    QUndoStack* m_undo;

    core::Design m_design;
    std::vector<core::DesignRow> m_rows;
    std::optional<core::DesignRefusal> m_refusal;
    // a typed value refused: where, what was typed and why
    struct Typed
    {
        int segment;
        std::string field;
        QString text;
        std::string why;
    };
    std::optional<Typed> m_typed;
    // the boxes typing shows without stopping, met by the last run
    QStringList m_warnings;
    bool m_windowsBehind = false;
    bool m_showing = false; // filling the controls, whose signals are not edits then
    bool m_busy = false;    // running or showing a design
    bool Busy() const { return m_busy || m_showing; }
};

} // namespace ui
