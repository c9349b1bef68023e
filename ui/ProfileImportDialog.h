#pragma once

#include "core/Design.h"
#include "core/ProfileImport.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace ui {

class Dialogs;
class NumericEdit;
struct Windows;

// The drawing with the profile found in it drawn over it, segment by segment, and the number of
// each; the axis dash-dotted.
class DrawingPreview : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingPreview(QWidget* parent = nullptr);
    void Show(const core::PartDrawing* drawing, const core::FoundProfile* profile);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const core::PartDrawing* m_drawing = nullptr;
    const core::FoundProfile* m_profile = nullptr;
};

// "Импорт профиля из DXF": before anything is kept, the profile found in the drawing, its
// segments' table, the axis to measure from, the cutter's kind and angles and one tolerance for
// every diameter. Accepted, it gives the design those make; the designer completes it in the
// editor.
class ProfileImportDialog : public QDialog
{
    Q_OBJECT
public:
    ProfileImportDialog(core::PartDrawing drawing, const QString& fileName, Dialogs& dialogs,
                        QWidget* parent = nullptr);

    static constexpr const char* Title = "Импорт профиля из DXF";

    // The design of what the dialog shows now, or why none: the error box's text.
    std::variant<core::Design, std::string> DesignShown() const;
    // The design accepted, once the dialog is.
    const std::optional<core::Design>& Accepted() const { return m_accepted; }
    const core::FoundProfile& Profile() const { return m_profile; }

    DrawingPreview* Preview;
    QComboBox* Axis;
    QLabel* Refusal;
    QTableWidget* Segments;
    QComboBox* CutterKind;
    NumericEdit* Gamma;
    NumericEdit* Alfa;
    NumericEdit* Rmax;
    QRadioButton* ByClass;
    QLineEdit* Class;
    QRadioButton* ByDeviations;
    NumericEdit* Es;
    NumericEdit* Ei;
    QDialogButtonBox* Buttons;

    void accept() override;

private:
    void FindProfile();
    void ShowProfile();

    core::PartDrawing m_drawing;
    core::FoundProfile m_profile;
    std::vector<double> m_axes;
    Dialogs& m_dialogs;
    std::optional<core::Design> m_accepted;
};

// «Импорт профиля из DXF…»: a drawing chosen in the open dialog, read, shown in the preview;
// accepted, its design opens in the editor as one step of its undo. A drawing that cannot be
// read gets its error box. True when a design was taken.
bool ImportProfileFromDxf(Windows& windows, QWidget* parent);

} // namespace ui
