#pragma once

#include "ui/Form.h"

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

    void Button1Click();

protected:
    // Converts and stores every field, in order; a failed conversion stops it there.
    virtual void StoreFields() = 0;
    // Runs after the limits were accepted and the sketch was set up.
    virtual void AfterSetup() {}

    std::vector<NumericEdit*> m_fields;
    std::vector<QLabel*> m_labels;

private:
    void Edit1KeyPressEnter(int index);
};

} // namespace ui
