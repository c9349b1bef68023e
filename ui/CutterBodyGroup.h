#pragma once

#include "core/Design.h"
#include "core/DesignRun.h"
#include "ui/DesignEditorTable.h"

#include <QGroupBox>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;

namespace ui {

class NumericEdit;

// "Корпус резца" of the design editor: the body's fields of the design's kind of cutter, each
// empty one showing the default it takes in grey. A field typed (Enter, or leaving it) or the
// lock chosen asks the editor to run the design with the body changed; the editor refuses or
// accepts it as any other value.
class CutterBodyGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit CutterBodyGroup(QWidget* parent = nullptr);

    static constexpr const char* Title = "Корпус резца";

    // The defaults of the last finished run, shown in the fields left empty.
    void SetDefaults(const core::CalculationState& state);
    // The design's body, each field with the mark the editor gives it (a refusal, or a text
    // typed and refused, shown in place of the design's).
    void Show(const core::Design& design,
              const std::function<CellMark(std::string_view field)>& markOf);

    NumericEdit* Field(std::string_view name) const;
    QComboBox* Lock;

signals:
    // The body as it would be with the change (a field emptied back to its default, the lock
    // chosen): `field` the name files give it, `text` what was typed, which the editor reads as
    // it reads every value.
    void bodyEdited(const core::DesignBody& body, const QString& field, const QString& text);

private:
    void Typed(const core::BodyField& field, NumericEdit& edit);

    core::DesignBody m_body;
    core::DesignBody m_defaults;
    std::map<std::string, NumericEdit*, std::less<>> m_fields;
    std::map<std::string, QLabel*, std::less<>> m_labels;
    bool m_showing = false;
};

} // namespace ui
