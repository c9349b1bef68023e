/*
 * Owns the program's windows and moves control between them, while keeping track of whether the
 * design still matches its file. Windows are built in one go or after the main window's first
 * paint, and entry points that need the hidden ones call CreateHiddenWindows first. Changes arrive
 * through DesignPublished, DesignChanged and DesignInFile, which update m_document and
 * m_modifiedAtClean and then refresh the titles. The document's design comes from the editor while
 * it holds the document, otherwise from Form8. Cancelling an input restores the copy taken by
 * KeepForCancel.
 */
#include "ui/Windows.h"

#include "core/CalculationState.h"
#include "ui/CreationAfterFirstPaint.h"
#include "ui/DesignEditor.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/FontWarmUp.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

namespace ui {

// Full copies, so later input cannot alter them. KeepForCancel fills this by position, so the
// order of the fields matters.
struct Windows::Kept
{
    core::CalculationState state;
    core::Design record;
    TForm3::Surfaces surfaces;
};

Windows::Windows(core::CalculationState& state, Dialogs& dialogs, Start start)
    : dialogs(dialogs), m_state(state)
{
    if (start == Start::AllWindows) {
        Form9 = std::make_unique<TForm9>(state, *this);
        CreateHiddenWindows();
        return;
    }
    m_fontWarmUp = std::make_unique<FontWarmUp>();
    Form9 = std::make_unique<TForm9>(state, *this);
    // The timer is tied to Form9, so a queued preparation is dropped if that window is destroyed
    // first.
    m_hiddenWindowsCreation = std::make_unique<CreationAfterFirstPaint>(*Form9, [this] {
        CreateHiddenWindows();
        // after whatever the event loop holds now, the window's first picture included
        QTimer::singleShot(0, Form9.get(), [this] { PrepareFirstCalculation(); });
    });
}

Windows::~Windows()
{
    // Members die in reverse order of declaration, which would destroy m_document and m_designPath
    // before Editor. Resetting here ends the editor while they still exist.
    Editor.reset();
}

void Windows::CreateHiddenWindows()
{
    // Form4 is made first and stands for all seven, so repeated calls do nothing.
    if (Form4)
        return;
    Form4 = std::make_unique<TForm4>(m_state, *this);
    Form5 = std::make_unique<TForm5>(m_state, *this);
    Form6 = std::make_unique<TForm6>(m_state, *this);
    Form3 = std::make_unique<TForm3>(m_state, *this);
    Form7 = std::make_unique<TForm7>(m_state, *this);
    Form8 = std::make_unique<TForm8>(m_state, *this);
    Form10 = std::make_unique<TForm10>(m_state, *this);
    ShowDocumentInTitles();
}

void Windows::PrepareFirstCalculation()
{
    CreateHiddenWindows();
    Form3->PrepareCutterPicture();
    // The handle is not used: asking for it makes Qt create the native window.
    Form7->winId();
    Form7->ensurePolished();
}

DesignEditor& Windows::OpenEditor(QWidget* from, const core::Design* refused,
                                  const core::DesignRefusal* why)
{
    CreateHiddenWindows();
    if (!Editor) {
        Editor = std::make_unique<DesignEditor>(m_state, *this);
        // Connected once per editor. Index changes while the editor does not hold the document
        // leave the document's state alone.
        QObject::connect(&Editor->UndoStack(), &QUndoStack::indexChanged, Editor.get(), [this] {
            if (Editor->HoldsDocument())
                DesignChanged();
        });
        ShowDocumentInTitles();
    }
    if (refused) {
        Editor->OpenRefused(*refused, why, from);
        // what the editor set right on the way in is not in the file yet
        if (Editor->CurrentDesign() != *refused) {
            // Undoing back to the clean point must still count as changed, because the file holds
            // the refused design and not the corrected one.
            m_modifiedAtClean = true;
            core::MarkChanged(m_document);
            ShowDocumentInTitles();
        }
    } else
        Editor->Open(from);
    return *Editor;
}

const core::Design& Windows::DocumentDesign() const
{
    if (Editor && Editor->HoldsDocument())
        return Editor->CurrentDesign();
    // Needs Form8, so the hidden windows must exist unless the editor holds the document.
    return Form8->PublishedDesign();
}

void Windows::DesignPublished()
{
    // the input reached its end: nothing to give back any more
    m_kept.reset();
    // the editor bringing the windows to its design: the document is the editor's still
    if (!(Editor && Editor->BringingWindows())) {
        if (Editor)
            Editor->LetGoOfDocument();
        core::MarkPublished(m_document);
        m_modifiedAtClean = true;
    }
    ShowDocumentInTitles();
}

void Windows::DesignChanged()
{
    // After a save m_modifiedAtClean is false: one edit marks the document changed, and undoing it
    // returns to the clean index and clears the mark. With the flag true, the same undo leaves an
    // existing document marked changed.
    if (Editor && Editor->HoldsDocument() && Editor->UndoStack().isClean())
        m_document.modified = m_document.exists && m_modifiedAtClean;
    else
        core::MarkChanged(m_document);
    ShowDocumentInTitles();
}

void Windows::DesignInFile(const QString& path)
{
    m_designPath = path;
    // The document gets the bare file name; the folder stays only in m_designPath.
    core::MarkInFile(m_document, QFileInfo(path).fileName().toStdString());
    m_modifiedAtClean = false;
    // Moves the clean point to the present step, which DesignChanged later compares against.
    if (Editor)
        Editor->UndoStack().setClean();
    ShowDocumentInTitles();
}

bool Windows::MayLeaveDesign(QWidget* parent)
{
    // what is still being typed in the editor is part of the design
    if (Editor)
        Editor->TakeWhatIsTyped();
    // Asked only after the typed text is taken, since that can itself change the document.
    if (!core::AsksBeforeLeaving(m_document))
        return true;
    switch (dialogs.AskSaveChanges(QString::fromStdString(core::SaveChangesQuestion(m_document)),
                                   parent)) {
    case Dialogs::SaveChoice::Discard:
        return true;
    case Dialogs::SaveChoice::Cancel:
        return false;
    case Dialogs::SaveChoice::Save:
        break;
    }
    CreateHiddenWindows();
    return Form8->SaveToItsFile();
}

void Windows::KeepForCancel()
{
    CreateHiddenWindows();
    // Replaces any earlier snapshot, so only the latest input can be cancelled.
    m_kept = std::make_unique<Kept>(Kept{m_state, Record, Form3->KeepSurfaces()});
}

void Windows::CancelInput(QWidget& from)
{
    from.hide();
    if (m_kept) {
        // Assigns into the caller's object through the reference, so every window sharing that
        // state sees the restored values.
        m_state = m_kept->state;
        Record = m_kept->record;
        Form3->RestoreSurfaces(m_kept->surfaces);
        m_kept.reset();
    }
    // as the parameter dialogs and the profile window wait before their turn
    Form5->setEnabled(false);
    Form6->setEnabled(false);
    Form3->RestoreInputLayout();
    Form3->setEnabled(false);
    Form9->show();
}

void Windows::ShowDocumentInTitles()
{
    const QString title = QString::fromStdString(core::DocumentTitle(m_document, WindowCaption));
    // the about window paints its title along its rim: it keeps the caption alone
    QWidget* titled[] = {Form9.get(), Form4.get(), Form5.get(), Form6.get(),
                         Form3.get(), Form7.get(), Form8.get()};
    for (QWidget* window : titled) {
        // Titles are also refreshed before some windows exist, for example while a refused design
        // opens or during creation, so empty pointers are skipped.
        if (!window)
            continue;
        window->setWindowTitle(title);
        window->setWindowModified(m_document.modified);
    }
    // Runs on each refresh, so the text of a refusal that no longer applies is replaced by an
    // empty string.
    if (Form8)
        Form8->ShowStale(Editor && Editor->HoldsDocument() && Editor->Refusal()
                             ? QString::fromStdString(core::StaleResultsText(*Editor->Refusal()))
                             : QString());
    if (Editor) {
        Editor->setWindowTitle(
            QString::fromStdString(core::DocumentTitle(m_document, DesignEditor::Caption)));
        Editor->setWindowModified(m_document.modified);
    }
}

void Windows::ShowMainWindow()
{
    // Placed before showing, so the window first appears in its position.
    Form9->PlaceOnScreen();
    Form9->show();
}

} // namespace ui
