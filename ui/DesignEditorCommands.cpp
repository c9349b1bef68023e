// The design editor's commands: the edits the table and the fields make, the segment
// commands, the file commands and the menus that offer them.
#include "ui/DesignEditor.h"
#include "ui/DesignEditorUndo.h"

#include "core/DesignDocument.h"
#include "core/ToleranceClasses.h"
#include "drawing/SystemPictures.h"
#include "files/Numbers.h"
#include "ui/Dialogs.h"
#include "ui/DrawingDialogs.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/ProfileImportDialog.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>

namespace ui {

namespace {

// The name of a typed cell in the texts that refuse it: a segment's field as its column says,
// a cutter field by its label.
std::string CellName(int segment, std::string_view field)
{
    // Segments count from 1, so 0 here means a cutter field; EditCutterField passes that 0 through
    // EntryOf and TakeTypedEdit.
    if (segment > 0) {
        const std::span<const core::ClassedDiameter> classed = core::ClassedDiameters();
        for (std::size_t k = 0; k < classed.size(); ++k)
            if (field == classed[k].fitName)
                return core::ClassCellName(static_cast<int>(k));
        // A field that is no classed diameter's fit name goes into the text under its own name.
        return std::string(field);
    }
    for (core::CutterField which :
         {core::CutterField::Gamma, core::CutterField::Alfa, core::CutterField::Rmax,
          core::CutterField::Lmax, core::CutterField::Dmax})
        if (field == core::CutterFieldName(which))
            return core::CutterFieldLabel(which);
    return std::string(field);
}

} // namespace

// The order matters: EditMenu has to exist before MakeFileMenu, which inserts the file menu in
// front of it, and the segment actions before MakeTableCommands, which puts them into the table's
// context menu.
void DesignEditor::MakeCommands()
{
    EditMenu = menuBar()->addMenu(QString::fromUtf8("&Правка"));
    // The undo stack makes these two actions itself: it enables and disables them and adds the
    // current step's name after the given word, so no code here has to keep them up to date.
    UndoAction = m_undo->createUndoAction(this, QString::fromUtf8("Отменить"));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = m_undo->createRedoAction(this, QString::fromUtf8("Повторить"));
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    EditMenu->addAction(UndoAction);
    EditMenu->addAction(RedoAction);
    EditMenu->addSeparator();
    QToolBar* rows = addToolBar(QString::fromUtf8("Участки"));
    // Each segment command goes to the menu and the toolbar as one and the same action, so
    // enabling or disabling it acts on both.
    const auto command = [&](const char* text, QKeySequence keys, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setShortcut(keys);
        // The ampersand marks the menu's access key and would show as a plain character in a
        // tooltip, so it is taken out before the shortcut is added in brackets.
        action->setToolTip(QString::fromUtf8(text).remove(QChar('&')) + " (" +
                           keys.toString(QKeySequence::NativeText) + ")");
        connect(action, &QAction::triggered, this, handler);
        EditMenu->addAction(action);
        rows->addAction(action);
        return action;
    };
    // The new segment takes the current one's place; the floor of 1 puts it first when
    // CurrentSegment gives no segment.
    InsertAction = command("&Вставить участок", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                           [this] { InsertSegment(std::max(CurrentSegment(), 1)); });
    // One past the last: with 4 segments the new one becomes number 5.
    AppendAction = command("&Добавить участок в конец", QKeySequence(Qt::CTRL | Qt::Key_End),
                           [this] { InsertSegment(int(m_design.segments.size()) + 1); });
    DuplicateAction = command("Д&ублировать участок", QKeySequence(Qt::CTRL | Qt::Key_D),
                              [this] { DuplicateSegment(CurrentSegment()); });
    DeleteAction = command("&Удалить участок", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           [this] { DeleteSegment(CurrentSegment()); });
    // At the first segment the target is 0; the ends are not checked here but left to
    // core::MoveSegment, whose false makes the command do nothing.
    MoveUpAction = command("Переместить участок вв&ерх", QKeySequence(Qt::ALT | Qt::Key_Up),
                           [this] { MoveSegment(CurrentSegment(), CurrentSegment() - 1); });
    MoveDownAction = command("Переместить участок вн&из", QKeySequence(Qt::ALT | Qt::Key_Down),
                             [this] { MoveSegment(CurrentSegment(), CurrentSegment() + 1); });
    MakeFileMenu();
    MakeTableCommands();
    // Added to the window too, these actions keep their shortcuts independent of the menus that
    // show them. The loop stands last because MakeFileMenu creates five of the seven.
    for (QAction* action :
         {OpenAction, SaveAction, SaveAsAction, PrintAction, UndoAction, RedoAction, GuideAction})
        addAction(action);
}

void DesignEditor::MakeFileMenu()
{
    // the file commands of the results window, on the editor's design; another joins the menu
    // through FileMenu
    FileMenu = new QMenu(QString::fromUtf8("&Файл"), this);
    // Built after the edit menu but inserted before it, so it stands first in the menu bar.
    menuBar()->insertMenu(EditMenu->menuAction(), FileMenu);
    const auto command = [&](const char* text, QKeySequence keys, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        // An empty key sequence, passed as {}, leaves the command without a shortcut.
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        FileMenu->addAction(action);
        return action;
    };
    OpenAction = command("&Открыть расчет…", QKeySequence::Open, [this] { OpenCommand(); });
    SaveAction = command("&Сохранить расчет", QKeySequence::Save, [this] { SaveCommand(); });
    SaveAsAction =
        command("Сохранить расчет &как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
            // An entry still open in a cell or field is not yet in m_design, and the saved file
            // would lack it; so it is taken first.
            TakeWhatIsTyped();
            UpdateWindows();
            m_windows.Form8->SaveAs(m_design, this);
        });
    RevertAction = command("&Вернуть сохраненный", {}, [this] { RevertCommand(); });
    ImportAction =
        command("&Импорт профиля из DXF…", {}, [this] { ImportProfileFromDxf(m_windows, this); });
    FileMenu->addSeparator();
    // Button4Click gets no design from here, so ResultsAreCurrent must first take what is typed
    // and update the windows. When it returns false it has already told the user why, and nothing
    // is printed. The note and the export go the same way.
    PrintAction = command("&Печать…", QKeySequence::Print, [this] {
        if (ResultsAreCurrent())
            m_windows.Form8->Button4Click();
    });
    PrintNoteAction = command("Печать &записки…", {}, [this] {
        if (ResultsAreCurrent())
            m_windows.Form8->Button6Click();
    });
    ExportAction = command("&Экспорт…", {}, [this] {
        if (ResultsAreCurrent())
            m_windows.Form8->Button3Click();
    });
    QMenu* help = menuBar()->addMenu(QString::fromUtf8("&Справка"));
    GuideAction = new QAction(QString::fromUtf8("&Руководство: редактор расчета"), this);
    GuideAction->setShortcut(QKeySequence::HelpContents);
    connect(GuideAction, &QAction::triggered, this, [this] { ShowGuide(); });
    help->addAction(GuideAction);
}

void DesignEditor::MakeTableCommands()
{
    CopyAction = new QAction(QString::fromUtf8("&Копировать"), this);
    CopyAction->setShortcut(QKeySequence::Copy);
    connect(CopyAction, &QAction::triggered, this, [this] { CopyCommand(); });
    PasteAction = new QAction(QString::fromUtf8("Вст&авить"), this);
    PasteAction->setShortcut(QKeySequence::Paste);
    connect(PasteAction, &QAction::triggered, this, [this] { PasteCommand(); });
    // These follow the segment commands because MakeCommands has filled the menu with those
    // already.
    EditMenu->addSeparator();
    EditMenu->addAction(CopyAction);
    EditMenu->addAction(PasteAction);
    EditMenu->addSeparator();
    DrawingTextsAction = new QAction(QString::fromUtf8("&Чертеж…"), this);
    connect(DrawingTextsAction, &QAction::triggered, this, [this] {
        const std::optional<core::DrawingTexts> texts =
            AskDrawingTexts(m_design.drawing, DesignFileName(), this);
        // No texts come back when the dialog gives no answer, and then neither the design nor the
        // undo stack changes.
        if (texts)
            EditDrawingTexts(*texts);
    });
    // the signers are the program's, not the design's: no undo step
    PeopleAction = new QAction(QString::fromUtf8("&Подписи чертежа…"), this);
    connect(PeopleAction, &QAction::triggered, this, [this] { EditDocumentPeople(this); });
    EditMenu->addAction(DrawingTextsAction);
    EditMenu->addAction(PeopleAction);
    // the table's own: a cell being typed in copies and pastes its text itself
    for (QAction* action : {CopyAction, PasteAction})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // the context menu holds the table's commands
    Segments->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    Segments->addActions({InsertAction, AppendAction, DuplicateAction, DeleteAction, MoveUpAction,
                          MoveDownAction, separator, CopyAction, PasteAction});
}

namespace {

// The guide as the package installs it beside the program, else the sources' own.
QString GuidePath()
{
    const QString candidates[] = {QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/../" FORMCUTTER_INSTALLED_GUIDE),
                                  QStringLiteral(FORMCUTTER_SOURCE_GUIDE)};
    // The first candidate that is a file wins. The check comes before canonicalFilePath, which
    // gives an empty string for a path that does not exist and otherwise resolves the "/../" in
    // the first one. An empty result tells ShowGuide that there is no guide.
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
    return {};
}

} // namespace

void DesignEditor::ShowGuide()
{
    const QString path = GuidePath();
    if (path.isEmpty()) {
        statusBar()->showMessage(QString::fromUtf8("Руководство не найдено рядом с программой."));
        return;
    }
    // Built at the first call and kept for later ones. As a child of the editor it is destroyed
    // with it, while the Window flag makes it a window of its own.
    if (!m_guide) {
        m_guide = new QTextBrowser(this);
        m_guide->setWindowFlag(Qt::Window);
        m_guide->setWindowTitle(QString::fromUtf8("Руководство — ") + QString::fromUtf8(Caption));
        m_guide->resize(900, 700);
        m_guide->setOpenExternalLinks(true);
        m_guide->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    }
    m_guide->show();
    m_guide->raise();
    // the editor's section at the top
    QTextCursor section = m_guide->document()->find(QString::fromUtf8(core::EditorGuideSection));
    if (!section.isNull()) {
        // From the end of the text the view has to scroll up to reach the section and stops with
        // it at the top edge; from the beginning it would scroll down and stop with it at the
        // bottom edge.
        m_guide->moveCursor(QTextCursor::End);
        m_guide->setTextCursor(section);
        m_guide->ensureCursorVisible();
    }
}

QWidget* DesignEditor::GuideWindow() const
{
    // Null as long as ShowGuide has not built the window.
    return m_guide;
}

// The gate before printing and exporting. The order is needed: taking the typed text can set or
// clear m_refusal, so the refusal is tested after it, and the windows are updated only for a
// design that was not refused.
bool DesignEditor::ResultsAreCurrent()
{
    TakeWhatIsTyped();
    if (m_refusal) {
        statusBar()->showMessage(FromUtf8(core::StaleResultsText(*m_refusal)));
        return false;
    }
    UpdateWindows();
    return true;
}

void DesignEditor::CopyCommand()
{
    QGuiApplication::clipboard()->setText(Segments->SelectedText());
}

bool DesignEditor::PasteCommand()
{
    return Paste(QGuiApplication::clipboard()->text());
}

// Works on copies of the design and its rows, so a text that core::PasteText refuses halfway
// leaves m_design as it was; the reason goes to the status bar.
bool DesignEditor::Paste(const QString& text)
{
    if (Busy())
        return false;
    // Taking an open entry can itself push a step that changes m_design, so it must come before
    // the copies are made.
    TakeWhatIsTyped();
    core::Design design = m_design;
    std::vector<core::DesignRow> rows = m_rows;
    const std::array<std::string, 3> systems = drawing::SystemNames();
    // The table gives -1 when no cell is current; the block then starts at the top left cell.
    const int row = std::max(Segments->currentRow(), 0);
    const int column = std::max(Segments->currentColumn(), 0);
    if (std::optional<std::string> why =
            core::PasteText(design, rows, Segments->PasteColumns(), row, column, text.toStdString(),
                            systems, files::SystemDecimalSeparator())) {
        statusBar()->showMessage(FromUtf8(*why));
        return false;
    }
    // Pasting the values already there adds no undo step.
    if (design == m_design)
        return false;
    return Change(core::NameOfPaste(), design, rows, true);
}

bool DesignEditor::RevertCommand()
{
    // Without a path the design has no saved file to go back to.
    if (Busy() || m_windows.DesignPath().isEmpty())
        return false;
    const QString path = m_windows.DesignPath();
    // The question comes before the file is opened; a no leaves the design and its undo steps
    // alone.
    if (!m_windows.dialogs.AskQuestion(
            FromUtf8(core::RevertQuestion(QFileInfo(path).fileName().toStdString())), this))
        return false;
    if (!OpenDesignFile(m_windows, m_state, path, this))
        return false;
    TakeOpenedDocument();
    return true;
}

void DesignEditor::TakeOpenedDocument()
{
    // the opened design's values, here where the command was given; steps back would bring
    // another file's design under this one's name
    m_windows.Form9->hide();
    // The design is read from what Form8 has published, so the file must have been opened before
    // this method is called.
    if (!m_holdsDocument)
        TakeNewDocument(m_windows.Form8->PublishedDesign());
    m_windowsBehind = false;
    raise();
    activateWindow();
    Segments->setFocus();
    // A table without rows has no cell to choose; otherwise typing can start at the first value of
    // the first segment.
    if (Segments->rowCount() > 0)
        Segments->setCurrentCell(0, ColumnOfStep(1));
}

bool DesignEditor::TakeImportedDesign(const core::Design& design)
{
    // The rows are passed empty instead of m_rows, which describe the segments the import
    // replaces.
    return Change("Импорт профиля из DXF", design, {});
}

// The common end of the edits that are not a typed value. The run is done before the step is made,
// so the step holds the finished result. Unlike TakeTypedEdit, a refusal by the run does not hold
// the step back: the design changes and the refusal goes with it.
bool DesignEditor::Change(const std::string& name, core::Design design,
                          const std::vector<core::DesignRow>& shown, bool lengthMayChange)
{
    // Lmax follows the profile unless the user has pinned it. This must precede Run, or the
    // results would belong to the old length.
    if (lengthMayChange && !LmaxPinned->isChecked())
        core::FollowProfileLength(design, files::SystemDecimalSeparator());
    // The undo stack takes ownership of the step and calls its redo at once, so the edit is in
    // force when push returns.
    m_undo->push(new Step(*this, name, Run(design, shown)));
    return true;
}

// The refused text is kept in m_typed beside the design, not in it: m_design stays as it was and
// no undo step is made. m_typed is set before ShowDesign so that the refreshed cells can show the
// text and the reason.
void DesignEditor::RefuseTyped(int segment, const char* field, const QString& text,
                               const std::string& why)
{
    m_typed =
        Typed{segment, field, text, core::TypedRefusalText(segment, CellName(segment, field), why)};
    ShowDesign();
    ShowRefusal();
}

// Gives the entry ready for the design, or nothing once the refusal has been shown, so callers
// have only to return false.
std::optional<std::string> DesignEditor::EntryOf(int segment, const char* field,
                                                 const QString& text)
{
    const char separator = files::SystemDecimalSeparator();
    std::string typed = text.toStdString();
    if (std::optional<std::string> why = core::RefuseEntry(typed, separator)) {
        RefuseTyped(segment, field, text, *why);
        return std::nullopt;
    }
    // a decimal comma pasted where the desktop writes a point means the point
    typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
    // "12,5" becomes "12.5" where the separator is a point and stays "12,5" where it is a comma.
    if (separator == '.')
        std::replace(typed.begin(), typed.end(), ',', '.');
    return typed;
}

bool DesignEditor::EditSegmentField(int segment, int step, const QString& text)
{
    if (Busy())
        return false;
    const char* field = core::FieldOfStep(step).name;
    // A step without a field name has nothing to edit.
    if (!field)
        return false;
    const std::optional<std::string> typed = EntryOf(segment, field, text);
    if (!typed)
        return false;
    core::Design design = m_design;
    // The value goes into a copy; when it cannot be set there, m_design has not been touched.
    if (!core::SetSegmentField(design, segment, step, *typed, files::SystemDecimalSeparator()))
        return false;
    // The last argument is lengthMayChange: of the segment fields only that of step 1 can move
    // Lmax.
    return TakeTypedEdit(std::move(design), segment, field, text,
                         core::NameOfFieldEdit(segment, step), step == 1);
}

bool DesignEditor::EditSegmentClass(int segment, int diameter, const QString& text)
{
    // The index is checked here because it is used on ClassedDiameters just below.
    if (Busy() || diameter < 0 || diameter >= int(core::ClassedDiameters().size()))
        return false;
    const char* field = core::ClassedDiameters()[static_cast<std::size_t>(diameter)].fitName;
    const char separator = files::SystemDecimalSeparator();
    core::Design design = m_design;
    // A class is not a number, so EntryOf is passed over and core::SetSegmentClass gives the
    // reason for a refusal itself. The fit name serves as the field's key, which CellName turns
    // into the column's title.
    if (std::optional<std::string> why =
            core::SetSegmentClass(design, segment, diameter, text.toStdString(), separator)) {
        RefuseTyped(segment, field, text, *why);
        return false;
    }
    return TakeTypedEdit(std::move(design), segment, field, text,
                         core::NameOfClassEdit(segment, diameter));
}

// The common end of typed edits. True means the value stands, even when it was the same as before;
// false means that it was refused and is shown as such.
bool DesignEditor::TakeTypedEdit(core::Design design, int segment, const char* field,
                                 const QString& text, const std::string& name, bool lengthMayChange)
{
    // Done before the comparison below, so that a changed Lmax counts as a change of the design as
    // well.
    if (lengthMayChange && !LmaxPinned->isChecked())
        core::FollowProfileLength(design, files::SystemDecimalSeparator());
    if (design == m_design) {
        // typed again as it was: nothing changes but a refusal shown over it
        if (m_typed) {
            m_typed.reset();
            ShowDesign();
            ShowRefusal();
        }
        return true;
    }
    core::EditedDesign edited = Run(design, m_rows);
    // Only a refusal that concerns this very value turns the entry away. When the run refuses the
    // design over another cell, the edit still becomes a step, so a design can be put right one
    // field after another.
    if (edited.refusal && core::RefusesValue(*edited.refusal, segment, field, design)) {
        RefuseTyped(segment, field, text, edited.refusal->text);
        return false;
    }
    m_undo->push(new Step(*this, name, std::move(edited)));
    return true;
}

// Makes an unfinished entry part of the design, or shows its refusal. Commands that read or
// replace the whole design call it first.
void DesignEditor::TakeWhatIsTyped()
{
    Segments->CommitOpenCell();
    // A field sends editingFinished itself on Enter or when it loses the focus, and a shortcut
    // causes neither, so the signal is sent for the field being typed in.
    for (NumericEdit* field : CutterFields)
        if (field->hasFocus())
            emit field->editingFinished();
}

bool DesignEditor::SaveCommand()
{
    if (Busy())
        return false;
    TakeWhatIsTyped();
    UpdateWindows();
    const QString path = m_windows.DesignPath();
    // A design that has no file yet is asked for a name through SaveAs.
    const bool saved = path.isEmpty() ? m_windows.Form8->SaveAs(m_design, this)
                                      : m_windows.Form8->SaveDesign(m_design, path, this);
    // The path is read again for the message, since SaveAs may just have given the design its
    // first one.
    if (saved)
        statusBar()->showMessage(
            FromUtf8(core::DesignSavedText(m_windows.DesignPath().toStdString())));
    return saved;
}

void DesignEditor::OpenCommand()
{
    if (Busy())
        return;
    // Taken first, so that a half-typed entry belongs to the design being left and not to the one
    // being opened.
    TakeWhatIsTyped();
    UpdateWindows();
    if (AskAndOpenDesignFile(m_windows, m_state, this))
        TakeOpenedDocument();
}

bool DesignEditor::EditCutterField(core::CutterField field, const QString& text)
{
    if (Busy())
        return false;
    const char* name = core::CutterFieldName(field);
    // The 0 says that the field is the cutter's and not a segment's.
    const std::optional<std::string> typed = EntryOf(0, name, text);
    if (!typed)
        return false;
    core::Design design = m_design;
    core::SetCutterField(design, field, *typed);
    // a length typed by hand is the user's: the profile no longer moves it
    if (field == core::CutterField::Lmax && design != m_design)
        LmaxPinned->setChecked(true);
    return TakeTypedEdit(std::move(design), 0, name, text, core::NameOfCutterFieldEdit(field));
}

std::string DesignEditor::DesignFileName() const
{
    const QString path = m_windows.DesignPath();
    // Empty for a design without a file.
    return path.isEmpty() ? std::string() : QFileInfo(path).fileName().toStdString();
}

bool DesignEditor::EditDrawingTexts(const core::DrawingTexts& texts)
{
    if (Busy())
        return false;
    // Has to precede the copy: a step pushed by the open entry would otherwise be undone by the
    // older copy.
    TakeWhatIsTyped();
    core::Design design = m_design;
    design.drawing = texts;
    // Texts confirmed unchanged leave no undo step.
    if (design == m_design)
        return false;
    return Change(core::NameOfDrawingTextsEdit, design, m_rows);
}

bool DesignEditor::EditCutterKind(core::CutterKind kind)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    core::SetCutterKind(design, kind);
    // Choosing the kind that is already set is not an edit, and the same holds for the segment's
    // kind and system below.
    if (design == m_design)
        return false;
    return Change(core::NameOfCutterKindEdit(), design, m_rows);
}

bool DesignEditor::EditSegmentKind(int segment, core::SegmentKind kind)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    // A change that core refuses and one that alters nothing end alike: false, and no step.
    if (!core::SetSegmentKind(design, segment, kind) || design == m_design)
        return false;
    return Change(core::NameOfKindEdit(segment), design, m_rows);
}

bool DesignEditor::EditSystem(int segment, core::DimensioningSystem system)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::SetSystem(design, segment, system) || design == m_design)
        return false;
    return Change(core::NameOfSystemEdit(segment), design, m_rows);
}

// Here `at` is the number the new segment will have, counted from 1. The design and the shown rows
// are changed side by side, since row r has to describe segment r + 1; a row missing here would
// shift the rows after it against their segments.
bool DesignEditor::InsertSegment(int at)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::InsertSegment(design, at, core::SegmentKind::Cylindrical))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::InsertRow(rows, at);
    // The cell is chosen after Change, in the table as the step leaves it. Segment 3 is row 2,
    // hence at - 1 below.
    Change(core::NameOfInsert(at), design, rows, true);
    // the new segment's kind first: a digit there chooses it and goes on to its values
    Segments->setCurrentCell(at - 1, KindColumn);
    return true;
}

bool DesignEditor::DuplicateSegment(int segment)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    if (!core::DuplicateSegment(design, segment))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::DuplicateRow(rows, segment);
    Change(core::NameOfDuplicate(segment), design, rows, true);
    // The copy follows its original: duplicating segment 2 makes segment 3, which is row 2, so the
    // segment's number serves as the row. The column stays, or becomes the first when no cell was
    // current.
    Segments->setCurrentCell(segment, std::max(Segments->currentColumn(), 0));
    return true;
}

bool DesignEditor::DeleteSegment(int segment)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    // When core refuses to delete, neither the rows nor the undo stack are touched.
    if (!core::DeleteSegment(design, segment))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::DeleteRow(rows, segment);
    return Change(core::NameOfDelete(segment), design, rows, true);
}

bool DesignEditor::MoveSegment(int segment, int to)
{
    if (Busy())
        return false;
    core::Design design = m_design;
    // A move to its own place is no edit; testing it first also spares the call.
    if (segment == to || !core::MoveSegment(design, segment, to))
        return false;
    std::vector<core::DesignRow> rows = m_rows;
    core::MoveRow(rows, segment, to);
    // Read before Change, which shows the table anew, so that the user stays in the same column.
    const int column = std::max(Segments->currentColumn(), 0);
    // Insert, duplicate and delete pass true for lengthMayChange; a move does not, as it only puts
    // the same segments in another order.
    Change(core::NameOfMove(segment, to), design, rows);
    Segments->setCurrentCell(to - 1, column);
    return true;
}

} // namespace ui
