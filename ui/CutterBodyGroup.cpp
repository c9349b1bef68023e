/*
 * Builds the fields of the cutter's body and turns what a user types or picks into a bodyEdited
 * signal. The edit handlers leave m_body alone; Show replaces it from the design, so the next edit
 * builds on an accepted one only after Show has run again. SetDefaults merely stores the fallback
 * texts, so it belongs before the Show that is to display them.
 */
#include "ui/CutterBodyGroup.h"

#include "core/CutterBody.h"
#include "files/Numbers.h"
#include "ui/FieldMark.h"
#include "ui/NumericEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace ui {

namespace {

QString Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Both arrays follow the combo box's index, and Show relies on the pin hole being at 1.
constexpr core::BodyLock Locks[] = {core::BodyLock::Serrations, core::BodyLock::PinHole};
const char* const LockLabels[] = {"Рифления на торце", "Отверстие под штифт"};

} // namespace

CutterBodyGroup::CutterBodyGroup(QWidget* parent) : QGroupBox(QString::fromUtf8(Title), parent)
{
    // the kind's own fields three to a row, the lock first; the extra edges in a column of
    // their own. The two kinds' fields share the places, only one kind shows at a time.
    auto* grid = new QGridLayout(this);
    // A label and its field take two grid columns. k = 4 gives row 1, column 1, so grid columns 2
    // and 3; an edge field with k = 1 gives row 1, grid columns 6 and 7.
    const auto place = [grid](QLabel* label, QWidget* field, int k, bool edge) {
        const int row = edge ? k : k / 3, column = edge ? 3 : k % 3;
        grid->addWidget(label, row, column * 2, Qt::AlignRight);
        grid->addWidget(field, row, column * 2 + 1);
    };
    auto* lockLabel = new QLabel(QString::fromUtf8("Крепление:"), this);
    Lock = new QComboBox(this);
    for (const char* label : LockLabels)
        Lock->addItem(QString::fromUtf8(label));
    Lock->setAccessibleName(QString::fromUtf8("Крепление от поворота"));
    lockLabel->setBuddy(Lock);
    place(lockLabel, Lock, 0, false);
    m_labels.emplace(core::BodyLockField, lockLabel);
    connect(Lock, &QComboBox::activated, this, [this](int index) {
        if (m_showing)
            return;
        core::DesignBody body = m_body;
        body.lock = Locks[index];
        if (!(body == m_body))
            emit bodyEdited(body, QLatin1String(core::BodyLockField), Lock->currentText());
    });

    // Indexed by the value of BodyFieldKind, so the order here must match that enum. Circular
    // starts at 1 because the lock holds place 0.
    int placed[3] = {1, 0, 0}; // circular (after the lock), prismatic, both
    for (const core::BodyField& field : core::BodyFields()) {
        auto* label = new QLabel(QString::fromUtf8(field.label), this);
        auto* edit = new NumericEdit(this);
        edit->setMaximumWidth(80);
        edit->setAccessibleName(label->text());
        label->setBuddy(edit);
        const int group = static_cast<int>(field.of);
        place(label, edit, placed[group]++, field.of == core::BodyFieldKind::Both);
        m_fields.emplace(field.name, edit);
        m_labels.emplace(field.name, label);
        // The lambda keeps a reference to field, so the table behind BodyFields must live as long
        // as the group.
        const auto accept = [this, &field, edit] { Typed(field, *edit); };
        connect(edit, &NumericEdit::enterPressed, this, accept);
        connect(edit, &QLineEdit::editingFinished, this, accept);
    }
    setToolTip(QString::fromUtf8("Пустое поле берет значение, показанное серым; доп. кромки — "
                                 "фаска или припуск под отрезку за концами детали"));
}

// An emptied or blank field is sent as a body with that text unset; a typed one as the unchanged
// body with the raw text beside it. Texts are compared, not numbers: with "12" stored, "12" is
// dropped but "12.0" is sent.
void CutterBodyGroup::Typed(const core::BodyField& field, NumericEdit& edit)
{
    if (m_showing)
        return;
    core::DesignBody body = m_body;
    const bool emptied = edit.text().trimmed().isEmpty();
    if (emptied)
        body.*field.text = std::nullopt;
    // a text typed as it stands in the design is no edit; an emptied field is one when it held
    // a text
    if (emptied ? body == m_body : edit.text().toStdString() == (m_body.*field.text).value_or(""))
        return;
    emit bodyEdited(body, QLatin1String(field.name), edit.text());
}

// Without a computed body the previous defaults stay.
void CutterBodyGroup::SetDefaults(const core::CalculationState& state)
{
    // a run that stopped before the body has none to show
    if (state.Body.computed)
        m_defaults = core::DefaultBodyTexts(state, files::SystemDecimalSeparator());
}

void CutterBodyGroup::Show(const core::Design& design,
                           const std::function<CellMark(std::string_view field)>& markOf)
{
    // Hiding or disabling the field that has the focus can make it report editingFinished; the
    // flag keeps Typed from taking that for an edit.
    m_showing = true;
    m_body = design.body;
    const bool circular = design.cutter.kind == core::CutterKind::Circular;
    const core::BodyLock lock = m_body.lock.value_or(core::BodyLock::Serrations);
    Lock->setCurrentIndex(lock == core::BodyLock::PinHole ? 1 : 0);
    Lock->setVisible(circular);
    m_labels.find(core::BodyLockField)->second->setVisible(circular);
    for (const core::BodyField& field : core::BodyFields()) {
        // The lookup needs no check, as the constructor made a field for each entry of the same
        // table.
        NumericEdit& edit = *m_fields.find(field.name)->second;
        const bool shown = field.Of(circular);
        edit.setVisible(shown);
        m_labels.find(field.name)->second->setVisible(shown);
        const CellMark mark = markOf(field.name);
        const std::optional<std::string>& text = m_body.*field.text;
        // A typed text carried by the mark goes before the design's own; the placeholder shows
        // only while the field is empty.
        edit.setText(mark.typed ? *mark.typed : Text(text.value_or("")));
        const std::optional<std::string>& fallback = m_defaults.*field.text;
        edit.setPlaceholderText(Text(fallback.value_or("")));
        // a pin's diameter means nothing with serrations
        edit.setEnabled(field.text != &core::DesignBody::pinDiameter ||
                        lock == core::BodyLock::PinHole);
        MarkField(edit, mark.why);
    }
    m_showing = false;
}

// Returns null for a name without a numeric field.
NumericEdit* CutterBodyGroup::Field(std::string_view name) const
{
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? nullptr : found->second;
}

} // namespace ui
