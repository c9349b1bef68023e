#pragma once

#include "core/DocumentPeople.h"
#include "core/DrawingTexts.h"

#include <QDialog>

#include <array>
#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

// «Подписи чертежа»: the people who sign every design's drawings and its calculation note, typed
// once and kept in the program's settings.
class DocumentPeopleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentPeopleDialog(const core::DocumentPeople& people, QWidget* parent = nullptr);

    static constexpr const char* Title = "Подписи чертежа";

    core::DocumentPeople People() const;

    // in the order of core::DocumentPeople: Разраб., Пров., Т. контр., Н. контр., Утв., the
    // organisation, the year
    std::array<QLineEdit*, 7> Fields;
    QDialogButtonBox* Buttons;
};

// The dialog over `parent` on the saved people; OK saves what it shows, Отмена nothing. Whether
// it saved.
bool EditDocumentPeople(QWidget* parent);

// «Чертеж»: the design's designation, material and technical requirements, each empty one showing
// in grey the default the drawing takes.
class DrawingTextsDialog : public QDialog
{
    Q_OBJECT
public:
    DrawingTextsDialog(const core::DrawingTexts& texts, const std::string& fileName,
                       QWidget* parent = nullptr);

    static constexpr const char* Title = "Чертеж";

    core::DrawingTexts Texts() const;

    QLineEdit* Designation;
    QLineEdit* Material;
    QPlainTextEdit* Requirements; // one to a line
    QDialogButtonBox* Buttons;

private:
    void ShowDefaults();

    std::string m_fileName;
};

// The dialog over `parent`: the texts accepted, or none when the user gave it up.
std::optional<core::DrawingTexts> AskDrawingTexts(const core::DrawingTexts& texts,
                                                  const std::string& fileName, QWidget* parent);

} // namespace ui
