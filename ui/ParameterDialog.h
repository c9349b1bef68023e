#pragma once

#include "core/Design.h"
#include "ui/Form.h"

#include <string_view>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {

class NumericEdit;

// What the two cutter parameter dialogs share: a column of labelled numeric fields, Enter
// moving the focus one field down and from the last to "Ok", and an "Ok" that does nothing
// while a field is empty.
class ParameterDialog : public Form
{
    Q_OBJECT
public:
    struct Field
    {
        const char* caption;
        int labelTop;
        int fieldTop;
    };
    struct Layout
    {
        QSize size;
        int labelLeft;
        int fieldLeft;
        QSize fieldSize;
        QRect okPlace;
    };

    ParameterDialog(core::CalculationState& state, Windows& windows, const Layout& layout,
                    const std::vector<Field>& fields);

    QPushButton* Button1; // "Ok"
    QPushButton* Button2; // "Отмена"

    void Button1Click();

    // The texts of the fields, as the calculation takes them.
    virtual core::DesignCutter Typed() const = 0;
    // The fields showing a design's texts.
    virtual void ShowTyped(const core::DesignCutter& typed) = 0;

protected:
    static std::string TextOf(const NumericEdit& field);
    static void SetText(NumericEdit& field, const std::string& text);

    std::vector<NumericEdit*> m_fields;
    std::vector<QLabel*> m_labels;

private:
    void Edit1KeyPressEnter(int index);
    // The focus on the field a refusal names, its text selected to be typed over.
    void FocusField(std::string_view name);
};

} // namespace ui
