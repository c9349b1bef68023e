#pragma once

#include "core/CalculationState.h"
#include "core/Design.h"
#include "core/DesignEditing.h"
#include "ui/DesignEditorPicture.h"
#include "ui/DesignEditorTable.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTableWidget;
class QTextBrowser;
class QUndoStack;
class QVBoxLayout;

namespace ui {

struct Windows;
class CutterBodyGroup;
class NumericEdit;

// "Редактор расчета": the whole design on one page, every value in place. Every accepted
// change runs the design through core at once and shows all its results here; the other
// windows follow as when a design file is opened. Each change is a named step of the undo
// stack, for as long as the program runs. The window is here; the table is SegmentGrid
// (DesignEditorTable), the edits and file commands DesignEditorCommands, the undo step
// DesignEditorUndo.
class DesignEditor : public QMainWindow, public SegmentColumns
{
    Q_OBJECT
public:
    DesignEditor(core::CalculationState& state, Windows& windows);
    ~DesignEditor() override;

    static constexpr const char* Caption = "Редактор расчета";

    // Shows the windows' current design, hiding `from`, which comes back when the editor
    // closes. The undo steps of an earlier opening stay while the design is the editor's.
    void Open(QWidget* from);
    // Shows `design`, which the road refuses, as the document of the file it was read from:
    // the reason where it arises, the results of whatever ran last, stale.
    void OpenRefused(const core::Design& design, const core::DesignRefusal* why, QWidget* from);

    // The design as the editor holds it: the last accepted change, taken values left out.
    const core::Design& CurrentDesign() const { return m_design; }
    // The road refuses the design as it stands (or it faults): the results shown are those of
    // the last design that ran.
    bool ResultsStale() const { return m_refusal.has_value(); }
    const std::optional<core::DesignRefusal>& Refusal() const { return m_refusal; }
    // Whether the editor's design is the document (it took the published design or a file's,
    // and no other calculation was published since).
    bool HoldsDocument() const { return m_holdsDocument; }
    // Another calculation was published: the editor's design is no longer the document.
    void LetGoOfDocument() { m_holdsDocument = false; }
    // The editor bringing the other windows to its design just now.
    bool BringingWindows() const { return m_bringing; }
    // Brings the other windows to the last design that ran, now rather than when the event
    // loop next turns.
    void UpdateWindows();
    QUndoStack& UndoStack() { return *m_undo; }

    QComboBox* CutterKind;
    std::array<NumericEdit*, 5> CutterFields; // by core::CutterField
    CutterBodyGroup* Body;                    // "Корпус резца"
    QCheckBox* LmaxPinned;                    // «задан»: Lmax does not follow the profile
    SegmentGrid* Segments;
    QTableWidget* Nodes;
    QLabel* Parameters; // Talfa, Tgamma, h, H, Th, TH: the lines of results page "6"
    QLabel* Checks;     // the design checks counted
    QLabel* Stale;      // why the results shown are not those of the design
    ZoomedPicture* Sketch;
    ZoomedPicture* Cutter;
    // the groups of the window, top to bottom; another group of fields joins `Groups`
    QVBoxLayout* Groups;
    QMenu* FileMenu;
    QMenu* EditMenu;
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* InsertAction;
    QAction* AppendAction;
    QAction* DuplicateAction;
    QAction* DeleteAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;
    QAction* OpenAction;   // Ctrl+O, as in the results window
    QAction* SaveAction;   // Ctrl+S: into the design's own file, asking for one only when none
    QAction* SaveAsAction; // Ctrl+Shift+S
    QAction* RevertAction; // «Вернуть сохраненный»
    QAction* ImportAction; // «Импорт профиля из DXF…»
    // A design imported from a drawing: the editor's whole design, as one step of the undo.
    bool TakeImportedDesign(const core::Design& design);
    QAction* PrintAction; // Ctrl+P
    QAction* ExportAction;
    QAction* PrintNoteAction; // the calculation note through the print preview
    QAction* CopyAction;      // Ctrl+C: the block of cells selected
    QAction* PasteAction;     // Ctrl+V: a spreadsheet's cells
    QAction* GuideAction;     // F1: the guide at the editor's section
    QAction* DrawingTextsAction; // «Чертеж…»: the drawing's designation, material, requirements
    QAction* PeopleAction; // «Подписи чертежа…»: the signers of every design, the settings'
    // the guide's window, once F1 opened it
    QWidget* GuideWindow() const;

    // Ctrl+S: the design as the editor holds it, whether it runs or not, into a file chosen as
    // the results window chooses it.
    bool SaveCommand();
    // Ctrl+O: the unsaved question, another design, the editor on it.
    void OpenCommand();
    // «Вернуть сохраненный»: the design's file read again, after a question.
    bool RevertCommand();
    // Ctrl+C and Ctrl+V on the segment table; a paste is one undo step, or is refused whole
    // with the row and column of the value not taken.
    void CopyCommand();
    bool PasteCommand();
    bool Paste(const QString& text);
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
    // The working drawing's own words, an undo step when they change.
    bool EditDrawingTexts(const core::DrawingTexts& texts);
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

    void MakeCutterRow(QWidget* central);
    void MakeSegmentTable(QWidget* central);
    void MakeResults(QWidget* central);
    void MakeCommands();
    void MakeFileMenu();
    void MakeTableCommands();
    // The editor on the document the windows hold now, as an opening leaves it.
    void TakeOpenedDocument();
    void ShowGuide();
    // The results' commands (print, export), on the last design that ran only when it is this one.
    bool ResultsAreCurrent();
    // the design's file name, empty while it has none
    std::string DesignFileName() const;
    void AcceptCutterField(core::CutterField field, NumericEdit& edit);

    // Runs `design` after an edit, `shown` being the rows as shown before it, rearranged like
    // the design's; nothing is kept.
    core::EditedDesign Run(const core::Design& design, const std::vector<core::DesignRow>& shown);
    // Makes the outcome of a run the editor's design and shows it; a design that ran becomes
    // the windows' too.
    void Take(core::EditedDesign edited);
    // A design not the editor's until now: its own undo steps from here.
    void TakeNewDocument(const core::Design& design);
    // An accepted change, named for the undo stack; Lmax follows the profile in the same step
    // when the edit may change the profile's length.
    bool Change(const std::string& name, core::Design design,
                const std::vector<core::DesignRow>& shown, bool lengthMayChange = false);
    // Refuses a typed value where it was typed.
    void RefuseTyped(int segment, const char* field, const QString& text, const std::string& why);
    // A typed value's design, the same typed again or an accepted undo step named `name`; a
    // design the road refuses at that field is marked in its cell instead.
    bool TakeTypedEdit(core::Design design, int segment, const char* field, const QString& text,
                       const std::string& name, bool lengthMayChange = false);
    // The text of a cell as a value, or why not, marked where it was typed.
    std::optional<std::string> EntryOf(int segment, const char* field, const QString& text);
    CellMark MarkOf(int segment, std::string_view field) const;
    void ShowDesign();
    void ShowCutter();
    void ShowResults();
    void ShowCurrentSegment();
    void SelectSegmentAt(double x);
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
    bool m_holdsDocument = false;
    QTextBrowser* m_guide = nullptr;
    bool m_bringing = false;
    bool m_showing = false; // filling the controls, whose signals are not edits then
    bool m_busy = false;    // running or showing a design
    bool Busy() const { return m_busy || m_showing; }
};

} // namespace ui
