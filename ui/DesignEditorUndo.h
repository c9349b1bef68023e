#pragma once

#include "core/DesignEditing.h"
#include "ui/DesignEditor.h"

#include <QUndoCommand>

#include <memory>
#include <string>

namespace ui {

// One accepted change. It keeps only what the change made different, in the design and in the
// rows shown with it, so a long session of edits holds little more than the edits themselves;
// undo and redo put that back into the editor's design and run it again.
class DesignEditor::Step final : public QUndoCommand
{
public:
    Step(DesignEditor& editor, const std::string& name, core::EditedDesign done);

    void redo() override;
    void undo() override;

private:
    DesignEditor& m_editor;
    core::DesignChange m_change;
    // the first redo's, run already; on the heap, so that the state it holds goes with it
    std::unique_ptr<core::EditedDesign> m_done;
};

} // namespace ui
