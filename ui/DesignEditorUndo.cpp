/*
 * Moves the editor between the states before and after one change. The first redo hands over the
 * result already computed; later redos and each undo patch copies of the editor's design and rows,
 * run them again and pass the outcome to Take.
 */
#include "ui/DesignEditorUndo.h"

#include <utility>

namespace ui {

// The change is compared while `done` is still whole; m_change is declared before m_done, so the
// move comes last.
DesignEditor::Step::Step(DesignEditor& editor, const std::string& name, core::EditedDesign done)
    : QUndoCommand(FromUtf8(name)), m_editor(editor),
      m_change(core::ChangeBetween(editor.m_design, editor.m_rows, done.design, done.rows)),
      m_done(std::make_unique<core::EditedDesign>(std::move(done)))
{}

void DesignEditor::Step::redo()
{
    // The exchange empties m_done, so later redos take the other branch.
    if (m_done) {
        m_editor.Take(std::move(*std::exchange(m_done, nullptr)));
    } else {
        core::Design design = m_editor.m_design;
        std::vector<core::DesignRow> rows = m_editor.m_rows;
        core::RedoChange(m_change, design, rows);
        m_editor.Take(m_editor.Run(design, rows));
    }
    emit m_editor.designChanged();
}

void DesignEditor::Step::undo()
{
    core::Design design = m_editor.m_design;
    std::vector<core::DesignRow> rows = m_editor.m_rows;
    core::UndoChange(m_change, design, rows);
    m_editor.Take(m_editor.Run(design, rows));
    emit m_editor.designChanged();
}

} // namespace ui
