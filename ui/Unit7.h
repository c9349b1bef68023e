#pragma once

#include "core/ResultsTexts.h"

#include "core/AxialTolerances.h"
#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {

class PictureBox;
class StringGrid;

// The axial tolerance window: one dimensioning system per segment, top to bottom, with the
// lengths and tolerances of part and cutter in the table as they are computed.
class TForm7 : public Form
{
    Q_OBJECT
public:
    TForm7(core::CalculationState& state, Windows& windows);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BitBtn1; // "Открытая"
    QPushButton* BitBtn2; // "Охватывающая"
    QPushButton* BitBtn3; // "Охватываемая"
    StringGrid* StringGrid1;
    PictureBox* Image1;   // a copy of the part sketch
    QPushButton* Button1; // "Сброс"
    QPushButton* Button2; // "Далее"

    // Headers and the first row's start as core formed it, and a copy of the part sketch.
    void PrepareAxialTable(const core::TextRow& firstRowStart);
    // The same with the first row formed here from the state.
    void PrepareAxialTable();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // "Сброс": one row back.
    void Button1Click();
    // "Далее": publishes the results and brings the main window back.
    void Button2Click();

    // The window's parts of a calculation that does not go through its buttons: a row just
    // computed, the buttons following it, then its texts as core formed them; "Далее"'s
    // publication of the pages core formed.
    void ShowRow(const core::AxialRowTexts& texts);
    // The main window comes back unless the publication is one the user did not ask of this
    // window (an edit in the design editor).
    void Publish(const core::ResultsPages& pages, bool showMainWindow = true);

private:
    void ApplySystem(core::DimensioningSystem system);
    // As first created: system buttons enabled, "Сброс" disabled, "Далее" hidden.
    void ResetButtons();
    void SetSystemButtonsEnabled(bool enabled);
    void FollowComputedRow();
    void WriteRow(const core::AxialRowTexts& texts);
    void WriteRowStart(int row, const core::TextRow& start);
};

} // namespace ui
