/*
 * Builds the column of fields of a cutter parameter window and, on Ok, takes their texts through
 * core and moves on to the profile window. Derived classes supply the texts through Typed(), which
 * serves both the acceptance and the search for a refused field. The calculation state and the
 * windows' Record are shared with the windows that follow, so acceptance has to succeed before the
 * profile input is opened.
 */
#include "ui/ParameterDialog.h"

#include "core/CalculationSequence.h"
#include "core/CalculationState.h"
#include "core/CutterParameters.h"
#include "core/SegmentInput.h"
#include "files/Numbers.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/NumericEdit.h"
#include "ui/Unit3.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

ParameterDialog::ParameterDialog(core::CalculationState& state, Windows& windows,
                                 const Layout& layout, const std::vector<Field>& fields)
    : Form(state, windows, layout.size)
{
    const QFont font = MakeFont("MS Sans Serif", 16);
    for (const Field& f : fields) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), this);
        label->move(layout.labelLeft, f.labelTop);
        label->setFont(font);
        label->adjustSize();
        m_labels.push_back(label);
        auto* edit = new NumericEdit(this);
        edit->setGeometry(QRect(QPoint(layout.fieldLeft, f.fieldTop), layout.fieldSize));
        edit->setFont(font);
        label->setBuddy(edit);
        m_fields.push_back(edit);
    }
    Button1 = new QPushButton("Ok", this);
    Button1->setGeometry(layout.okPlace);
    Button1->setFont(font);
    const QRect ok = layout.okPlace;
    // QRect::right() is left + width - 1, so adding 9 leaves a gap of 8 pixels: an Ok at x = 100,
    // 80 wide, ends at 179, and the cancel button starts at 188.
    Button2 = MakeCancelButton(*this, windows, {ok.right() + 9, ok.top(), ok.width(), ok.height()});
    Button2->setFont(font);
    // The Enter chain ends on "Ok": one more Enter there presses it.
    Button1->setAutoDefault(true);
    for (std::size_t i = 0; i + 1 < m_fields.size(); ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);
    // back() needs at least one field, so a dialog must not be built with an empty list.
    setTabOrder(m_fields.back(), Button1);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        connect(m_fields[i], &NumericEdit::enterPressed, this,
                [this, i] { Edit1KeyPressEnter(static_cast<int>(i)); });
    connect(Button1, &QPushButton::clicked, this, &ParameterDialog::Button1Click);
    setEnabled(false);
}

void ParameterDialog::Edit1KeyPressEnter(int index)
{
    if (index + 1 < static_cast<int>(m_fields.size()))
        m_fields[static_cast<std::size_t>(index) + 1]->setFocus();
    else
        Button1->setFocus();
}

void ParameterDialog::Button1Click()
{
    // The first empty field takes the focus without a message, and nothing is passed to core.
    for (NumericEdit* field : m_fields)
        if (field->text().isEmpty()) {
            field->setFocus();
            return;
        }
    RunHandler(
        m_windows.dialogs,
        [this] {
            if (const std::optional<core::InputRefusal> refusal = core::AcceptCutterParameters(
                    m_state, Typed(), files::SystemDecimalSeparator(), &m_windows.Record)) {
                // A refusal leaves the handler here, with this dialog still open and the profile
                // window untouched.
                m_windows.dialogs.ShowErrorBox(QString::fromStdString(refusal->text), this);
                FocusField(refusal->field);
                return;
            }
            m_windows.Form3->SetupSketchCanvas();
            // a profile window left by an earlier calculation waits for its first segment again,
            // with its first prompt
            core::OpenProfileInput(m_state, m_windows.Form3->InputView());
            // Hiding comes after the calls above, so an exception from them leaves this dialog on
            // screen under the error box.
            hide();
            setEnabled(false);
            m_windows.Form3->PlaceOnScreen();
            m_windows.Form3->show();
            m_windows.Form3->setEnabled(true);
        },
        this);
}

void ParameterDialog::FocusField(std::string_view name)
{
    // Fields are matched by position: m_fields must be in the order core gives for this cutter
    // kind. A name found at index 2 focuses m_fields[2]; an unknown name leaves the focus where it
    // was.
    const std::vector<const char*> order = core::CutterFieldOrder(Typed().kind);
    for (std::size_t i = 0; i < order.size() && i < m_fields.size(); ++i)
        if (name == order[i]) {
            m_fields[i]->setFocus();
            m_fields[i]->selectAll();
            return;
        }
}

std::string ParameterDialog::TextOf(const NumericEdit& field)
{
    return field.text().toStdString();
}

void ParameterDialog::SetText(NumericEdit& field, const std::string& text)
{
    field.setText(QString::fromStdString(text));
}

} // namespace ui
