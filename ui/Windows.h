#pragma once

#include "core/Design.h"
#include "core/DesignDocument.h"

#include <QString>

#include <memory>

class QWidget;

namespace core {
struct CalculationState;
struct DesignRefusal;
} // namespace core

namespace ui {

class CreationAfterFirstPaint;
class Dialogs;
class FontWarmUp;
class TForm9;
class TForm4;
class TForm5;
class TForm6;
class TForm3;
class TForm7;
class TForm8;
class TForm10;
class DesignEditor;

// The eight windows of the program, created in this order at start and kept until the end.
// Each is handed the one calculation state and this set, to show the next window.
struct Windows
{
    enum class Start
    {
        // all eight at once
        AllWindows,
        // the main window at once, its face resolved on a thread meanwhile (FontWarmUp);
        // the seven hidden ones as soon as it has painted itself, and in any case before the
        // first user action is handled, so that the start waits for the main window only
        HiddenWindowsAfterFirstPaint,
    };

    // The boxes and dialogs are the caller's and outlive the windows.
    Windows(core::CalculationState& state, Dialogs& dialogs, Start start = Start::AllWindows);
    ~Windows();

    // Shows the main window only, as at program start.
    void ShowMainWindow();

    // Creates the seven hidden windows, in order, unless they exist already. The main
    // window's handlers call it first: a screen reader presses a button without any input
    // event that would have created them.
    void CreateHiddenWindows();

    // What the first calculation would otherwise be the first to do, done at any time after
    // the hidden windows exist: the pictures' face found and its glyphs made, the axial
    // window's native window made and its controls polished. Nothing shows; the program
    // started by main queues it right after creating the hidden windows.
    void PrepareFirstCalculation();

    std::unique_ptr<TForm9> Form9;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm7> Form7;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm10> Form10;

    // Every box, question and file dialog of the windows, and the end of the program.
    Dialogs& dialogs;

    // "Редактор расчета" on the published design, made when first asked for; `from` hides
    // until the editor closes. Given a design the road refuses, the editor shows that one
    // instead, as the document.
    DesignEditor& OpenEditor(QWidget* from, const core::Design* refused = nullptr,
                             const core::DesignRefusal* why = nullptr);
    std::unique_ptr<DesignEditor> Editor;

    // The calculation as typed so far: what the windows accepted, field by field.
    core::Design Record;

    // The published design as a document: its file and whether it changed since. Every window
    // but the about window carries it in its title.
    const core::DesignDocument& Document() const { return m_document; }
    // The design of the document, whether it runs or not: the editor's while it holds it, else
    // the one published. Every save writes this one.
    const core::Design& DocumentDesign() const;
    // The file the design was opened from or saved to, with its folder; empty for none.
    const QString& DesignPath() const { return m_designPath; }
    void DesignPublished();
    // The editor's design changed in place (an edit, an undo, a redo): changed since the file
    // unless the editor's steps are back where the file was.
    void DesignChanged();
    void DesignInFile(const QString& path);

    // Before the design would be lost (the program ended, a new input, another design opened):
    // when it changed since it was saved, asks whether to save it, over the window given. True
    // when the caller may go on: saved, or not to be saved; false for "Отмена" or a save that
    // did not happen.
    bool MayLeaveDesign(QWidget* parent);

    // "Ввод исходных данных": what the calculation state, the record and the profile window's
    // surfaces held before it, for "Отмена" to give back.
    void KeepForCancel();
    // "Отмена" in the window given (the kind, a parameter or the profile window): the state, the
    // record and the surfaces as they were kept, the profile window ready for the next input,
    // and the main window back with its commands as they were.
    void CancelInput(QWidget& from);

private:
    void ShowDocumentInTitles();

    core::CalculationState& m_state;
    core::DesignDocument m_document;
    // whether the document counts as changed when the editor's undo steps are back at their
    // clean point: not after an opening or a save, yes after a calculation typed
    bool m_modifiedAtClean = false;
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    QString m_designPath;
    std::unique_ptr<FontWarmUp> m_fontWarmUp;
    std::unique_ptr<CreationAfterFirstPaint> m_hiddenWindowsCreation;
};

} // namespace ui
