#pragma once

#include "core/ResultsTexts.h"

#include "core/CalculationNote.h"
#include "core/CalculationState.h"
#include "core/Design.h"
#include "core/DesignCheckTexts.h"
#include "drawing/CanvasRecording.h"
#include "drawing/Report.h"
#include "files/QtReportPrinter.h"
#include "ui/Form.h"

#include <optional>
#include <vector>

class QImage;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {

class PictureBox;
class StringGrid;

// The results window: eight pages with what one calculation produced, written once by
// PublishResults and then shown and printed any number of times.
class TForm8 : public Form
{
    Q_OBJECT
public:
    TForm8(core::CalculationState& state, Windows& windows);

    QTabWidget* TabbedNotebook1; // pages "0" to "7"
    QPushButton* Button1;        // "Ok"
    QPushButton* Button2;        // "Сохранить расчет…"
    QPushButton* Button3;        // "Экспорт…"
    QPushButton* Button4;        // "Печать…"
    QPushButton* Button5;        // "Изменить расчет…"
    QPushButton* Button6;        // "Записка…"
    // page "0": the segments as entered
    QLabel* Label13;
    StringGrid* StringGrid4;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    PictureBox* Image1; // page "1": the part sketch
    // page "2": the symmetric diameters
    QLabel* Label1;
    StringGrid* StringGrid1;
    PictureBox* Image2; // page "3": the cutter drawing
    // page "4": the steps of part and cutter
    QLabel* Label2;
    StringGrid* StringGrid2;
    // page "5": the axial lengths
    QLabel* Label3;
    StringGrid* StringGrid3;
    // page "6": the places of the cutter's parameter lines, top to bottom, "Label4" on; a
    // place more for every line core forms past them
    const std::vector<QLabel*>& ParameterLabels() const { return m_parameterLabels; }
    // page "7": the design checks, a row per cone and arc, the notes below
    QLabel* Label18;
    StringGrid* StringGrid5;
    QLabel* Label19;
    QLabel* Label20; // page "5": the extra edges under the table
    QLabel* StatusLine;

    // Writes the pictures, the four tables and the parameter lines from the state. The page
    // the user last chose stays chosen.
    void PublishResults();
    // The same with the pages core formed.
    void PublishResults(const core::ResultsPages& pages);
    // "Ok": back to the main window.
    void Button1Click();
    // "Сохранить расчет…" (Ctrl+S): the document's design as typed (the editor's while it holds
    // it), into a design file chosen in a file dialog.
    void Button2Click();
    // The save dialog, proposing the design's own file; true when the design was written.
    bool SaveAs();
    // The same for a design of another window (the editor's), the dialog and boxes over it.
    bool SaveAs(const core::Design& design, QWidget* over);
    // The design into the file it came from or went to last, or where the save dialog says.
    bool SaveToItsFile();
    // The document's design into the file, confirmed in the status line; an error box when it
    // cannot be written.
    bool SaveDesign(const QString& path);
    bool SaveDesign(const core::Design& design, const QString& path, QWidget* over);
    // Ctrl+O: another design, its results shown here.
    void OpenCommand();
    // The document's design does not run (why, or empty when it does): the pages show the
    // last one that ran, and the status line says so.
    void ShowStale(const QString& why);
    const core::Design& PublishedDesign() const { return m_publishedDesign; }
    // "Экспорт…": the published results' files for other programs, into a folder chosen in a
    // folder dialog.
    void Button3Click();
    // The export of the published results into the folder, all files or none: a question first
    // when the folder holds files an earlier export wrote, an error box when they cannot be
    // written, the status line saying what was written where.
    bool ExportResults(const QString& folder);
    // Prints the published tables with the pictures and parameters of the state straight to the
    // default printer; its questions stand over the window given (this one when none).
    void PrintReport(QWidget* over = nullptr);
    // "Печать…" (Ctrl+P): the print preview of the page and the cutter's drawing, the print
    // dialog behind its print button.
    void Button4Click();
    // The printed page with the cutter's drawing after it, numbers with the desktop's separator.
    files::ReportContent PrintedPages() const;
    // "Записка…": the print preview of the published calculation's note, the print dialog
    // behind its print button.
    void Button6Click();
    // The note of the published calculation, numbers with the desktop's separator.
    core::CalculationNote PublishedNote() const;
    // "Изменить расчет…" (Ctrl+E): the design editor on the published calculation; this
    // window comes back, showing the editor's design, when the editor closes.
    void Button5Click();

    // The four tables as the report prints them: A page "0", B "2", C "4", D "5".
    drawing::ReportTables ReportTables() const;

    // The page of the published results: the calculation as it stood when it was published,
    // with the pictures this window took then. In every normal road that is the state itself;
    // but after a later calculation stopped on a fault the main window offers the earlier
    // results again, while the state and the profile window's surfaces hold the new
    // calculation's values and half-drawn pictures.
    files::ReportContent PublishedReport() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // the constructor's parts below the pages: the buttons and the status line; how the
    // controls follow the window's size; the editor's button and the keyboard's commands
    void MakeButtons();
    void FollowTheWindowsSize();
    void MakeCommands();
    void PlaceAnchored();
    void ShowStatus(const QString& text);
    void PublishParameterLines(const std::vector<std::string>& lines);
    // one more place of page "6", below the others
    void AddParameterPlace();
    void PublishDesignChecks(const core::DesignCheckTexts& texts);
    void PublishAxialNote(const std::string& note);

    // how each control follows the window's size from its default one
    enum class Grows
    {
        Both,
        Down,
        DownAndAcross,
        DownAndRight, // keeps to the bottom right corner
    };
    struct Anchored
    {
        QWidget* widget;
        QRect place;
        Grows grows;
    };
    std::vector<Anchored> m_anchored;
    std::vector<QLabel*> m_parameterLabels;

    core::CalculationState m_published;
    core::Design m_publishedDesign;
    QString m_stale;
    // the lines below the printed page's tables, formed with the published checks
    std::optional<std::vector<std::string>> m_publishedLines;
    bool m_cutterWithheld = false; // the published checks keep the cutter from being drawn
    // the drawings of the two pictures, for the printed page
    drawing::CanvasRecording m_sketchRecording;
    drawing::CanvasRecording m_cutterRecording;
};

// The profile window's surface holding the drawing the state names; null for none.
const QImage* ProfilePicture(Windows& windows, core::Picture picture);
// The recording of how that drawing was drawn; null for none.
const drawing::CanvasRecording* ProfileRecording(Windows& windows, core::Picture picture);

} // namespace ui
