/*
 * Two modal dialogs over plain data: one for the names and year used on documents, one for a
 * drawing's designation, material and requirements. Each constructor fills its fields from the
 * values given, and a const method reads them back, trimming the single-line ones. The free
 * functions at the end of each part run the dialog and take its values only when it was accepted.
 * The people are loaded from and saved to the settings here, while the drawing texts go back to
 * the caller.
 */
#include "ui/DrawingDialogs.h"

#include "files/DocumentPeopleSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QString Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One row of the people form. The constructor and People() both walk this table by index, so row
// k, Fields[k] and the member pointer must stay in step.
struct PersonLabel
{
    const char* label; // with its mnemonic
    const char* accessible;
    std::string core::DocumentPeople::*field;
};
// Отмена takes О: the organisation's mnemonic is another of its letters
constexpr std::array<PersonLabel, 7> PersonLabels{{
    {"&Разраб.:", "Разработал", &core::DocumentPeople::developer},
    {"&Пров.:", "Проверил", &core::DocumentPeople::checker},
    {"&Т. контр.:", "Технический контроль", &core::DocumentPeople::techControl},
    {"&Н. контр.:", "Нормоконтроль", &core::DocumentPeople::normControl},
    {"&Утв.:", "Утвердил", &core::DocumentPeople::approver},
    {"Организ&ация:", "Организация", &core::DocumentPeople::organisation},
    {"&Год:", "Год", &core::DocumentPeople::year},
}};

// The dialog is the parent of the buttons and so deletes them. The connections to accept and
// reject give exec() the result that the callers test.
QDialogButtonBox* OkCancel(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("&Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace

DocumentPeopleDialog::DocumentPeopleDialog(const core::DocumentPeople& people, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(Title));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QString::fromUtf8("Фамилии основной надписи чертежей и титульного "
                                              "листа записки, одни для всех расчетов."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (std::size_t k = 0; k < PersonLabels.size(); ++k) {
        auto* field = new QLineEdit(Text(people.*PersonLabels[k].field), this);
        field->setAccessibleName(QString::fromUtf8(PersonLabels[k].accessible));
        field->setMinimumWidth(260);
        auto* label = new QLabel(QString::fromUtf8(PersonLabels[k].label), this);
        // The buddy is what makes the label's mnemonic move the focus to the field.
        label->setBuddy(field);
        form->addRow(label, field);
        Fields[k] = field;
    }
    // 6 is the place of the year in PersonLabels; moving that row means changing this index too.
    Fields[6]->setPlaceholderText(QString::fromUtf8("год расчета"));
    Buttons = OkCancel(*this);
    layout->addWidget(Buttons);
}

// A field left blank or holding only spaces gives an empty string.
core::DocumentPeople DocumentPeopleDialog::People() const
{
    core::DocumentPeople people;
    for (std::size_t k = 0; k < PersonLabels.size(); ++k)
        people.*PersonLabels[k].field = Fields[k]->text().trimmed().toStdString();
    return people;
}

// Cancelling returns false and leaves the saved people as they were.
bool EditDocumentPeople(QWidget* parent)
{
    DocumentPeopleDialog dialog(files::SavedDocumentPeople(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files::SaveDocumentPeople(dialog.People());
    return true;
}

DrawingTextsDialog::DrawingTextsDialog(const core::DrawingTexts& texts, const std::string& fileName,
                                       QWidget* parent)
    : QDialog(parent), m_fileName(fileName)
{
    setWindowTitle(QString::fromUtf8(Title));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Designation = new QLineEdit(Text(texts.designation), this);
    Material = new QLineEdit(Text(texts.material), this);
    Requirements = new QPlainTextEdit(Text(core::TextOfRequirements(texts.requirements)), this);
    Requirements->setMinimumSize(520, 140);
    // Without this, Tab would put a tab character into the text instead of moving on to the next
    // field.
    Requirements->setTabChangesFocus(true);
    const std::pair<const char*, QWidget*> rows[] = {{"Обо&значение:", Designation},
                                                     {"&Материал:", Material},
                                                     {"&Технические требования:", Requirements}};
    for (const auto& [text, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(field);
        // The accessible name is the label without its mnemonic mark and last character:
        // "&Материал:" becomes "Материал". A label without the closing colon would lose a letter.
        field->setAccessibleName(label->text().remove(QChar('&')).chopped(1));
        form->addRow(label, field);
    }
    setToolTip(QString::fromUtf8("Пустое поле берет значение, показанное серым; требования — по "
                                 "одному в строке, чертеж нумерует их сам"));
    // Connected after the field got its first text, so the placeholders need the direct call
    // below. ShowDefaults reads all three fields, which must exist by then.
    connect(Material, &QLineEdit::textChanged, this, [this] { ShowDefaults(); });
    ShowDefaults();
    Buttons = OkCancel(*this);
    layout->addWidget(Buttons);
}

void DrawingTextsDialog::ShowDefaults()
{
    // the defaults as the drawing would take them with what is typed now
    core::DrawingTexts typed = Texts();
    // Typed requirements are left out, so the list shown comes from the defaults, while the typed
    // designation and material still take part.
    typed.requirements.clear();
    const core::DrawingTexts defaults = core::DrawingTextsOrDefaults(typed, m_fileName);
    // The designation and material placeholders start from empty texts, so they depend on the file
    // name alone and not on what is typed.
    const core::DrawingTexts none = core::DrawingTextsOrDefaults({}, m_fileName);
    Designation->setPlaceholderText(Text(none.designation));
    Material->setPlaceholderText(Text(none.material));
    QString numbered;
    // Numbers the lines from 1 with no line break before the first: two defaults A and B show as
    // "1. A" and, below it, "2. B".
    for (std::size_t k = 0; k < defaults.requirements.size(); ++k)
        numbered +=
            (k ? "\n" : "") + QString::number(k + 1) + ". " + Text(defaults.requirements[k]);
    Requirements->setPlaceholderText(numbered);
}

// Empty fields are returned empty; the defaults shown as placeholders are not filled in here.
core::DrawingTexts DrawingTextsDialog::Texts() const
{
    return {Designation->text().trimmed().toStdString(), Material->text().trimmed().toStdString(),
            core::RequirementsOfText(Requirements->toPlainText().toStdString())};
}

// No value means cancelled, which differs from accepting with all fields empty.
std::optional<core::DrawingTexts> AskDrawingTexts(const core::DrawingTexts& texts,
                                                  const std::string& fileName, QWidget* parent)
{
    DrawingTextsDialog dialog(texts, fileName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Texts();
}

} // namespace ui
