/*
 * Shows a finished calculation on eight tabbed pages and lets the user save, export and print it.
 * PublishResults copies the state, the report lines, the pictures and their recordings into this
 * window and fills the tables. Exports and prints take their calculated content from those copies
 * and tables, so a later change of the shared state reaches them only with the next publication.
 * Saving goes another way and writes the design that Windows holds as the document. Widgets are
 * laid out for the least window size, and PlaceAnchored derives their places at larger sizes from
 * that layout.
 */
#include "ui/Unit8.h"

#include "core/DesignDocument.h"
#include "core/ProfileCoordinates.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "drawing/TemplateSheets.h"
#include "files/DesignFile.h"
#include "files/DocumentPeopleSettings.h"
#include "files/Numbers.h"
#include "files/ResultsExport.h"
#include "ui/DesignEditor.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/OpenDesign.h"
#include "ui/PictureBox.h"
#include "ui/ReportPrinting.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

namespace {

// The room the note under page "5"'s table takes from it.
constexpr int AxialNoteHeight = 22;

// The size is taken last because adjustSize measures the text in the font just set. A label made
// with an empty text has to be adjusted again once it gets one, as the publishing methods do.
QLabel* MakeLabel(QWidget* parent, const char* text, QPoint at, const QFont& font,
                  const char* colour)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    SetTextColour(label, QColor(QLatin1String(colour)));
    label->move(at);
    label->adjustSize();
    return label;
}

// Each table starts 50 pixels down its page, below the title. A height of 263 ends it at 313; the
// height of 167 ends it at 217, above the legends and notes that start at 224.
StringGrid* MakeGrid(QWidget* page, drawing::GridShape shape, int height)
{
    auto* grid = new StringGrid(shape.columns, shape.columnWidth, page);
    grid->setGeometry(0, 50, 473, height);
    return grid;
}

// Setting a header empties its column first, so nothing of an earlier calculation stays.
void FillGrid(StringGrid& grid, const core::TextTable& table)
{
    // The first row of the table holds the headers, so a table needs at least that row even when
    // there is no data.
    for (std::size_t c = 0; c < table.front().size(); ++c)
        grid.SetHeader(static_cast<int>(c), QString::fromStdString(table.front()[c]));
    // Both counts include the header row, so row r of the table lands in row r of the grid and the
    // data starts at 1.
    grid.SetRowCount(static_cast<int>(table.size()));
    for (std::size_t r = 1; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            grid.SetCell(static_cast<int>(c), static_cast<int>(r),
                         QString::fromStdString(table[r][c]));
}

// Reads a table back from the grid, so that a report carries the texts the page shows. The cells
// are indexed by column first and row second, the other way round from the core::TextTable that
// FillGrid takes, which is why the outer vector is sized by the columns and the rows are appended.
drawing::ReportTable TableOf(const StringGrid& grid)
{
    drawing::ReportTable table;
    table.columns = grid.columnCount();
    table.columnWidth = grid.ColumnWidth();
    table.rowHeight = StringGrid::RowHeight;
    table.rows = grid.rowCount();
    table.cells.resize(table.columns);
    for (int j = 0; j < table.columns; ++j)
        for (int k = 0; k < table.rows; ++k)
            table.cells[j].push_back(grid.Cell(j, k).toStdString());
    return table;
}

} // namespace

// The order of the steps counts. The pages and buttons need their first geometry before
// FollowTheWindowsSize records it, and Label18 must exist before StringGrid5 is named by it. The
// two recordings start empty, in the size of the drawing surfaces, until the first publication
// replaces them.
TForm8::TForm8(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(488, 413)),
      m_sketchRecording(drawing::SurfaceWidth, drawing::SurfaceHeight),
      m_cutterRecording(drawing::SurfaceWidth, drawing::SurfaceHeight)
{
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setGeometry(0, 0, 480, 341);
    TabbedNotebook1->tabBar()->setFont(MakeFont("MS Sans Serif", 11));
    // the tabs show digits; a screen reader says what each page holds
    const char* pageNames[] = {"Исходные данные",
                               "Эскиз детали",
                               "Пересчет диаметров на симметричные",
                               "Профиль резца",
                               "Ступени детали и инструмента",
                               "Допуски на длину",
                               "Параметры резца",
                               "Проверки"};
    QWidget* pages[8];
    for (int i = 0; i < 8; ++i) {
        // The page needs no parent here: addTab hands it to the notebook, which then owns it.
        pages[i] = new QWidget;
        TabbedNotebook1->addTab(pages[i], QString::number(i));
        TabbedNotebook1->tabBar()->setAccessibleTabName(i, QString::fromUtf8(pageNames[i]));
        TabbedNotebook1->setTabToolTip(i, QString::fromUtf8(pageNames[i]));
        pages[i]->setAccessibleName(QString::fromUtf8(pageNames[i]));
    }

    const QFont title = MakeFont("Times New Roman", 21);
    const QFont legend = MakeFont("MS Sans Serif", 11);
    Label13 = MakeLabel(pages[0], "Исходные данные:", {153, 12}, title, "navy");
    StringGrid4 = MakeGrid(pages[0], drawing::EnteredSegmentsGrid, 167);
    Label14 = MakeLabel(pages[0], "D1-Левый диаметр участка или диаметр цилиндрического участка",
                        {4, 224}, legend, "black");
    Label15 = MakeLabel(pages[0], "D2-Правый диаметр участка", {4, 244}, legend, "black");
    Label16 = MakeLabel(pages[0], "Dm-max/min диаметр участка (для выпуклых/вогнутых участков)",
                        {4, 264}, legend, "black");
    Label17 = MakeLabel(pages[0], "R-радиус выпуклых/вогнутых участков", {4, 284}, legend, "black");

    Image1 = new PictureBox(pages[1]);
    Image1->setGeometry(0, 0, 470, 312);
    NameAsPartSketch(*Image1);

    Label1 = MakeLabel(pages[2], "Пересчет диаметров на симметричные: ", {61, 8}, title, "navy");
    StringGrid1 = MakeGrid(pages[2], drawing::SymmetricDiametersGrid, 263);

    Image2 = new PictureBox(pages[3]);
    Image2->setGeometry(0, 0, 470, 312);
    NameAsCutterProfile(*Image2);

    Label2 = MakeLabel(pages[4], "Ступени детали и инструмента:", {101, 8}, title, "navy");
    StringGrid2 = MakeGrid(pages[4], drawing::StepsGrid, 263);

    Label3 = MakeLabel(pages[5], "Допуски на длину:", {154, 12}, title, "navy");
    StringGrid3 = MakeGrid(pages[5], drawing::AxialLengthsGrid, 263);
    // The top is 50 + 263 - 22 + 4 = 295. With a note shown, the table is shortened to 241 and
    // ends at 291, which leaves a gap of 4 pixels.
    Label20 = MakeLabel(pages[5], "", {4, 50 + 263 - AxialNoteHeight + 4}, legend, "black");
    Label20->hide();

    // AddParameterPlace takes the number of labels so far as its place, so this makes the places
    // from 0 up in order. PublishParameterLines adds more when a calculation needs them.
    for (int place = 0; place < drawing::ParameterPlaces; ++place)
        AddParameterPlace();

    Label18 = MakeLabel(pages[7], core::DesignChecksTitle, {183, 12}, title, "navy");
    // the notes stand under the table as the legends of page "0" do
    StringGrid5 = MakeGrid(pages[7], {6, 78}, 167);
    const std::vector<std::string> hints = core::DesignCheckHeaderHints();
    for (std::size_t j = 0; j < hints.size(); ++j)
        StringGrid5->SetHeaderHint(static_cast<int>(j), QString::fromStdString(hints[j]));
    StringGrid4->NameByLabel(*Label13);
    StringGrid1->NameByLabel(*Label1);
    StringGrid2->NameByLabel(*Label2);
    StringGrid3->NameByLabel(*Label3);
    StringGrid5->NameByLabel(*Label18);
    Label19 = MakeLabel(pages[7], "", {4, 224}, legend, "black");
    // With the width fixed and wrapping on, long notes grow downwards only; PlaceAnchored works
    // out the height.
    Label19->setWordWrap(true);
    Label19->setFixedWidth(465);

    MakeButtons();
    FollowTheWindowsSize();
    MakeCommands();
}

void TForm8::MakeButtons()
{
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(202, 348, 75, 25);
    Button1->setFont(MakeFont("Times New Roman", 16));
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);

    Button2 = new QPushButton(QString::fromUtf8("Сохранить расчет…"), this);
    Button2->setGeometry(300, 348, 160, 25);
    Button2->setFont(MakeFont("Times New Roman", 16));
    Button2->setShortcut(QKeySequence::Save);
    Button2->setToolTip(QString::fromUtf8("Сохранить расчет в файл (Ctrl+S)"));
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);

    Button3 = new QPushButton(QString::fromUtf8("Экспорт…"), this);
    Button3->setGeometry(8, 348, 96, 25);
    Button3->setFont(MakeFont("Times New Roman", 16));
    Button3->setToolTip(QString::fromUtf8(
        "Таблицы, тексты и числа результатов, отчет PDF, координаты и чертежи DXF профиля — в "
        "папку"));
    connect(Button3, &QPushButton::clicked, this, &TForm8::Button3Click);

    Button4 = new QPushButton(QString::fromUtf8("Печать…"), this);
    Button4->setGeometry(108, 348, 90, 25);
    Button4->setFont(MakeFont("Times New Roman", 16));
    Button4->setShortcut(QKeySequence::Print);
    Button4->setToolTip(
        QString::fromUtf8("Отчет и чертеж резца на принтер, с просмотром (Ctrl+P)"));
    connect(Button4, &QPushButton::clicked, this, &TForm8::Button4Click);

    Button6 = new QPushButton(QString::fromUtf8("Записка…"), this);
    Button6->setGeometry(384, 380, 100, 25);
    Button6->setFont(MakeFont("Times New Roman", 16));
    Button6->setToolTip(QString::fromUtf8(
        "Расчетная записка: все формулы расчета с числами — на принтер, с просмотром"));
    connect(Button6, &QPushButton::clicked, this, &TForm8::Button6Click);

    // what the last save or export wrote, where
    StatusLine = new QLabel(this);
    StatusLine->setGeometry(4, 382, 376, 22);
    StatusLine->setFont(MakeFont("MS Sans Serif", 11));
    StatusLine->setAccessibleName(QString::fromUtf8("Строка состояния"));
}

// Records each anchored widget with its present geometry, the base for every later placement. It
// has to run while the window still has its default size, which becomes the minimum that
// PlaceAnchored measures growth from.
void TForm8::FollowTheWindowsSize()
{
    // page "7" reads across: its columns as wide as their texts, the segment's number in sight
    StringGrid5->FreezeFirstColumn();

    // The window grows and is maximised; its default size is its least. The tables and the
    // notebook grow with it, the legends and the buttons keep to its bottom; the pictures keep
    // their size, pixel for pixel.
    setMinimumSize(size());
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so this lifts any maximum set before.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The geometry is relative to the widget's own parent, a page for the tables and the window
    // for the buttons. The same growth fits both, because the notebook and its pages grow by as
    // much as the window does.
    const auto anchor = [this](QWidget* w, Grows grows) {
        m_anchored.push_back({w, w->geometry(), grows});
    };
    anchor(TabbedNotebook1, Grows::Both);
    for (QWidget* grid : {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5})
        anchor(grid, Grows::Both);
    for (QWidget* legend : {Label14, Label15, Label16, Label17})
        anchor(legend, Grows::Down);
    anchor(Label19, Grows::DownAndAcross);
    anchor(Label20, Grows::Down);
    for (QWidget* button : {Button1, Button2, Button3})
        anchor(button, Grows::Down);
    anchor(Button6, Grows::DownAndRight);
    anchor(StatusLine, Grows::DownAndAcross);
}

void TForm8::MakeCommands()
{
    // the tabs leave room at their right for the editor of the results' design
    Button5 = new QPushButton(QString::fromUtf8("Изменить расчет…"), this);
    Button5->setFont(MakeFont("MS Sans Serif", 11));
    Button5->setToolTip(QString::fromUtf8("Изменить значения расчета на месте (Ctrl+E)"));
    // The notebook places its corner widget itself, so this button needs no anchor.
    TabbedNotebook1->setCornerWidget(Button5, Qt::TopRightCorner);
    connect(Button5, &QPushButton::clicked, this, &TForm8::Button5Click);
    auto* edit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(edit, &QShortcut::activated, this, &TForm8::Button5Click);

    // Escape does the same as "Ok": this window is hidden and the main window shown, with the
    // publication kept.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &TForm8::Button1Click);
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &TForm8::OpenCommand);
}

// A resize that arrives before the anchors are recorded moves nothing, as the list is still empty.
void TForm8::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    PlaceAnchored();
}

// Every place is worked out from the recorded geometry, never from the current one, so repeated
// calls do not add up. Taking the least size as 488 by 413, a window of 588 by 463 gives dw = 100
// and dh = 50: the notebook grows from 480 by 341 to 580 by 391, "Ok" moves from y 348 to 398, and
// the status line widens from 376 to 476.
void TForm8::PlaceAnchored()
{
    const int dw = width() - minimumWidth();
    const int dh = height() - minimumHeight();
    for (const Anchored& a : m_anchored) {
        QRect place = a.place;
        switch (a.grows) {
        case Grows::Both:
            place.adjust(0, 0, dw, dh);
            break;
        case Grows::Down:
            place.translate(0, dh);
            break;
        case Grows::DownAndAcross:
            place.translate(0, dh);
            place.setWidth(place.width() + dw);
            break;
        case Grows::DownAndRight:
            place.translate(dw, dh);
            break;
        }
        // The width of this label was fixed in the constructor, so setGeometry alone could not
        // widen it; the fixed width has to change first. The recorded height is not used, since it
        // depends on the current text.
        if (a.widget == Label19) {
            // the notes wrap anew in their width, and take the height that needs
            Label19->setFixedWidth(place.width());
            place.setHeight(Label19->heightForWidth(place.width()));
        }
        a.widget->setGeometry(place);
    }
}

void TForm8::Button5Click()
{
    m_windows.OpenEditor(this);
}

void TForm8::AddParameterPlace()
{
    // The number of labels is the next free place. With seven labels the new one gets place 7,
    // seven place heights below the top, and the object name Label11. The parameter page must
    // already be in the notebook as widget 6.
    const int place = static_cast<int>(m_parameterLabels.size());
    QLabel* label = MakeLabel(TabbedNotebook1->widget(6), "",
                              {drawing::ParameterLinesLeft,
                               drawing::ParameterPlacesTop + drawing::ParameterPlaceHeight * place},
                              MakeFont("Times New Roman", 19), "navy");
    // the designer's names go on from the page's first line, Label4
    label->setObjectName(QStringLiteral("Label%1").arg(4 + place));
    m_parameterLabels.push_back(label);
}

void TForm8::PublishResults()
{
    // first, so that a fault in them leaves the earlier publication whole
    PublishResults(core::BuildResultsPages(m_state, files::SystemDecimalSeparator()));
}

void TForm8::PublishResults(const core::ResultsPages& pages)
{
    const core::CalculationState& s = m_state;
    // The lines are formed in a local before any member changes, so a fault in forming them leaves
    // the earlier publication whole.
    std::vector<std::string> reportLines = drawing::ReportLines(pages.parameterLines, pages.checks);
    m_published = s;
    m_publishedLines = std::move(reportLines);
    // PrintedPages reads this later to leave the drawing sheets out.
    m_cutterWithheld = pages.checks.cutterWithheld;
    m_publishedDesign = m_windows.Record;

    // The state only says which picture belongs to it; the pixels are on the profile window's
    // surfaces. Without a picture the box is given an empty image, so that the one of an earlier
    // calculation does not stay.
    const QImage* sketch = ProfilePicture(m_windows, s.PartSketchBitmap);
    Image1->SetPicture(sketch ? *sketch : QImage());
    const QImage* cutter = ProfilePicture(m_windows, s.CutterBitmap);
    Image2->SetPicture(cutter ? *cutter : QImage());
    const auto copyOf = [](const drawing::CanvasRecording* recording) {
        return recording ? *recording
                         : drawing::CanvasRecording(drawing::SurfaceWidth, drawing::SurfaceHeight);
    };
    // Copies are kept because the profile window's recordings start afresh when its surfaces are
    // cleared for a new calculation, while a report may still be printed from these results.
    m_sketchRecording = copyOf(ProfileRecording(m_windows, s.PartSketchBitmap));
    m_cutterRecording = copyOf(ProfileRecording(m_windows, s.CutterBitmap));

    FillGrid(*StringGrid1, pages.symmetricDiameters);
    FillGrid(*StringGrid2, pages.steps);
    FillGrid(*StringGrid3, pages.axialLengths);
    PublishAxialNote(pages.axialNote);
    FillGrid(*StringGrid4, pages.enteredSegments);
    // a diameter with its class is longer than the column: every text is shown whole
    StringGrid4->WidenColumnsToTheirTexts();
    PublishParameterLines(pages.parameterLines);
    PublishDesignChecks(pages.checks);
    // what the line said was written belongs to the design shown before
    ShowStatus(QString());
}

void TForm8::PublishAxialNote(const std::string& note)
{
    // the table gives the note its last line's room only while there is a note
    Label20->setText(QString::fromStdString(note));
    Label20->adjustSize();
    Label20->setVisible(!note.empty());
    // The recorded height is changed, not the grid's own, because PlaceAnchored sets the grid from
    // the record and would undo a direct resize. It becomes 241 with a note and 263 without, plus
    // whatever the window has grown.
    for (Anchored& a : m_anchored)
        if (a.widget == StringGrid3)
            a.place.setHeight(note.empty() ? 263 : 263 - AxialNoteHeight);
    PlaceAnchored();
}

void TForm8::PublishDesignChecks(const core::DesignCheckTexts& texts)
{
    const std::vector<std::string> headers = core::DesignCheckHeaders();
    for (std::size_t j = 0; j < headers.size(); ++j)
        StringGrid5->SetHeader(static_cast<int>(j), QString::fromStdString(headers[j]));
    // The extra row is the header: check k is written to row k + 1, and no checks at all leave the
    // header alone.
    StringGrid5->SetRowCount(static_cast<int>(texts.rows.size()) + 1);
    for (std::size_t k = 0; k < texts.rows.size(); ++k) {
        const std::vector<std::string> cells = texts.rows[k].Cells();
        for (std::size_t j = 0; j < cells.size(); ++j)
            StringGrid5->SetCell(static_cast<int>(j), static_cast<int>(k) + 1,
                                 QString::fromStdString(cells[j]));
    }
    QStringList notes;
    for (const core::DesignCheckNote& note : texts.notes)
        notes << QString::fromStdString(note.Text());
    Label19->setText(notes.join(QChar('\n')));
    Label19->adjustSize();
    // The height of the notes follows from their text and the current width, so the label has to
    // be placed again after each new text, not only on a resize.
    PlaceAnchored();
    StringGrid5->WidenColumnsToTheirTexts();
}

void TForm8::PublishParameterLines(const std::vector<std::string>& lines)
{
    // the places no line takes stay hidden, their texts kept, until a calculation needs them
    for (QLabel* label : m_parameterLabels)
        label->hide();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The place depends on the number of lines as well as on the index, so a line need not
        // stand at its own index and places between lines can stay hidden.
        const auto place = static_cast<std::size_t>(drawing::ParameterLinePlace(lines.size(), k));
        // A place may lie beyond the labels made so far: with seven labels, place 8 adds two, and
        // the one at 7 stays empty unless another line takes it.
        while (m_parameterLabels.size() <= place)
            AddParameterPlace();
        QLabel* label = m_parameterLabels[place];
        label->setText(QString::fromStdString(lines[k]));
        label->adjustSize();
        // Needed for new labels too, since Qt does not show a child by itself when it is added to
        // a page already visible.
        label->show();
    }
}

void TForm8::Button1Click()
{
    hide();
    m_windows.Form9->show();
}

void TForm8::Button2Click()
{
    SaveAs();
}

bool TForm8::SaveAs()
{
    return SaveAs(m_windows.DocumentDesign(), this);
}

// False means that nothing was saved, either because the user gave up the file dialog or because
// writing failed. Only the failure brings an error box. Both dialogs open over the window passed
// in, which need not be this one.
bool TForm8::SaveAs(const core::Design& design, QWidget* over)
{
    // the file the design came from or went to last, else a name in the current folder
    const QString proposed = m_windows.DesignPath().isEmpty() ? QString::fromUtf8("расчет.fcut")
                                                              : m_windows.DesignPath();
    const QString path = m_windows.dialogs.AskSaveFileName(QString::fromUtf8("Сохранить расчет"),
                                                           proposed, DesignFileFilter(), over);
    return !path.isEmpty() && SaveDesign(design, WithDesignSuffix(path), over);
}

// Saves without asking when the design already has a file, and falls back to the file dialog when
// it has none.
bool TForm8::SaveToItsFile()
{
    if (m_windows.DesignPath().isEmpty())
        return SaveAs();
    return SaveDesign(m_windows.DesignPath());
}

bool TForm8::SaveDesign(const QString& path)
{
    return SaveDesign(m_windows.DocumentDesign(), path, this);
}

// The document is tied to the path only after the file has been written, so a failed save leaves
// its earlier path and the status line as they were.
bool TForm8::SaveDesign(const core::Design& design, const QString& path, QWidget* over)
{
    QString error;
    if (!files::WriteDesignFile(design, path, files::SystemDecimalSeparator(), &error)) {
        m_windows.dialogs.ShowErrorBox(error, over);
        return false;
    }
    m_windows.DesignInFile(path);
    ShowStatus(QString::fromStdString(core::DesignSavedText(path.toStdString())));
    return true;
}

// A text given while the pages are stale is dropped, not kept for later: when the stale mark goes,
// the line is empty until the next message.
void TForm8::ShowStatus(const QString& text)
{
    // while the pages are stale, that is what the line says
    const QString shown = m_stale.isEmpty() ? text : m_stale;
    StatusLine->setText(shown);
    StatusLine->setToolTip(shown);
    SetTextColour(StatusLine, m_stale.isEmpty() ? QColor(Qt::black) : QColor(160, 0, 0));
}

// An empty text takes the stale mark away. The early return matters for repeated calls: with no
// mark set, going on would blank the line and wipe out a message about the last save or export.
void TForm8::ShowStale(const QString& why)
{
    if (why == m_stale)
        return;
    m_stale = why;
    TabbedNotebook1->setAccessibleDescription(why);
    ShowStatus(QString());
}

void TForm8::OpenCommand()
{
    if (!AskAndOpenDesignFile(m_windows, m_state, this))
        return;
    // a design that does not run went to the editor, over this window
    if (m_windows.Editor && m_windows.Editor->isVisible())
        return;
    // the opened design's results, here where the command was given
    m_windows.Form9->hide();
    show();
}

void TForm8::Button3Click()
{
    const QString folder =
        m_windows.dialogs.AskFolder(QString::fromUtf8("Экспорт результатов"), this);
    if (!folder.isEmpty())
        ExportResults(folder);
}

bool TForm8::ExportResults(const QString& folder)
{
    // Declared outside the handler so that it stays false when the handler ends early, be it by a
    // fault, an error box or the user's refusal to replace files. True therefore means that the
    // folder was written.
    bool written = false;
    RunHandler(
        m_windows.dialogs,
        [&] {
            QString error;
            std::vector<files::ExportedFile> exported;
            try {
                // The files are formed before the folder is looked at, so an ExportError ends the
                // export before any of them is written there.
                exported = files::ExportFiles(
                    m_published, PublishedReport().pictures, {},
                    m_windows.DesignPath().isEmpty() ? QString()
                                                     : QFileInfo(m_windows.DesignPath()).fileName(),
                    nullptr, files::SavedDocumentPeople(), m_windows.DocumentDesign().drawing);
            } catch (const files::ExportError& failed) {
                m_windows.dialogs.ShowErrorBox(QString::fromUtf8(failed.what()), this);
                return;
            }
            const QString shownFolder = QDir::toNativeSeparators(folder);
            // Files already in the folder are named in one question for them all, and declining it
            // ends the export with none replaced.
            const QStringList earlier = files::ExistingExportFiles(exported, folder);
            if (!earlier.isEmpty()) {
                std::vector<std::string> names;
                for (const QString& name : earlier)
                    names.push_back(name.toStdString());
                if (!m_windows.dialogs.AskQuestion(
                        QString::fromStdString(
                            core::ReplaceExportQuestion(shownFolder.toStdString(), names)),
                        this))
                    return;
            }
            written = files::WriteExportFolder(exported, folder, &error);
            if (!written) {
                m_windows.dialogs.ShowErrorBox(error, this);
                return;
            }
            ShowStatus(QString::fromStdString(
                core::ExportWrittenText(shownFolder.toStdString(), exported.size())));
        },
        this);
    return written;
}

// Prints the published report alone; the drawing sheets that PrintedPages adds go only with the
// print command that shows a dialog. Without a window given, messages appear over this one.
void TForm8::PrintReport(QWidget* over)
{
    QWidget* parent = over ? over : this;
    RunHandler(
        m_windows.dialogs,
        [&] { PrintReportOnDefaultPrinter(m_windows.dialogs, PublishedReport(), parent); }, parent);
}

// Takes the published report and adds the drawing sheets to it. The title is dereferenced here, so
// this relies on PublishedReport having filled it in.
files::ReportContent TForm8::PrintedPages() const
{
    files::ReportContent content = PublishedReport();
    // a cutter the checks withhold is not drawn: page "7" says why
    if (!m_cutterWithheld)
        content.sheets = drawing::DrawingSheetsOf(
            m_published, core::ProfileCoordinates(m_published),
            {*content.title, files::SavedDocumentPeople(), m_windows.DocumentDesign().drawing});
    return content;
}

void TForm8::Button4Click()
{
    RunHandler(
        m_windows.dialogs, [&] { PrintReportWithDialog(m_windows.dialogs, PrintedPages(), this); },
        this);
}

core::CalculationNote TForm8::PublishedNote() const
{
    // One separator serves both the result pages and the note, so numbers are written alike in the
    // two. The pages are formed again from the published state, not from the shared one, which a
    // new calculation may already be changing.
    const char separator = files::SystemDecimalSeparator();
    return core::BuildCalculationNote(
        m_published, core::BuildResultsPages(m_published, separator),
        m_windows.DesignPath().isEmpty()
            ? std::string()
            : QFileInfo(m_windows.DesignPath()).fileName().toStdString(),
        files::SavedDocumentPeople(), separator);
}

void TForm8::Button6Click()
{
    RunHandler(
        m_windows.dialogs,
        [&] {
            const core::CalculationNote note = PublishedNote();
            const files::ReportContent report = PublishedReport();
            const std::optional<drawing::CutterSheet> sheet = files::WorkingDrawingOf(
                m_published, core::BuildResultsPages(m_published),
                {*report.title, note.title.people, m_windows.DocumentDesign().drawing});
            // The drawing is passed as a pointer to a local, null when there is none, so it is
            // valid only until this handler ends.
            PrintNoteWithDialog(m_windows.dialogs,
                                {note, report.pictures, files::NoteYear(note.title.people),
                                 sheet ? &*sheet : nullptr},
                                this);
        },
        this);
}

drawing::ReportTables TForm8::ReportTables() const
{
    drawing::ReportTable entered = TableOf(*StringGrid4);
    entered.widensToTexts = true; // a diameter with its class is longer than the column
    // The order is that of the pages "0", "2", "4" and "5", not that of the grids' numbers.
    return {std::move(entered), TableOf(*StringGrid1), TableOf(*StringGrid2),
            TableOf(*StringGrid3)};
}

files::ReportContent TForm8::PublishedReport() const
{
    // The picture function captures this window and returns pointers to its recordings. The
    // content must therefore be used while the window exists, and a later publication changes what
    // those pointers show.
    return {m_published,
            ReportTables(),
            [this](core::Picture picture) {
                return core::OfPicture(picture, &m_sketchRecording, &m_cutterRecording);
            },
            m_publishedLines,
            {},
            // the printed page's title block: the design's file when it has one, today
            files::TitleOf(m_windows.DesignPath().isEmpty()
                               ? QString()
                               : QFileInfo(m_windows.DesignPath()).fileName())};
}

// Gives a pointer to the profile window's own surface, not a copy, so it shows whatever is drawn
// there later. Callers have to expect null, which is the answer when there is no profile window.
const QImage* ProfilePicture(Windows& windows, core::Picture picture)
{
    if (!windows.Form3)
        return nullptr;
    return core::OfPicture(picture, &windows.Form3->SketchSurface(),
                           &windows.Form3->CutterSurface());
}

// The counterpart of ProfilePicture for the recorded drawing calls, with the same null answer;
// PublishResults copies what it points to.
const drawing::CanvasRecording* ProfileRecording(Windows& windows, core::Picture picture)
{
    if (!windows.Form3)
        return nullptr;
    return core::OfPicture(picture, &windows.Form3->SketchRecording(),
                           &windows.Form3->CutterRecording());
}

} // namespace ui
