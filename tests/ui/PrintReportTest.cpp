/*
 * Tests how the results of a finished calculation reach paper or a PDF file: saved directly,
 * offered as a PDF when there is no printer, or sent through the print preview. The fixture fills
 * the state, publishes the tables in the results window and hands the same content to the printing
 * code that the tests then call. The saved files are read back with Poppler's tools and compared
 * with the tables on screen. Questions and file names are normally answered by callbacks that keep
 * a record; some tests bring in Qt's own dialogs and play the user with a timer.
 */
#include "FinishedCalculation.h"
#include "Poppler.h"
#include "UiFixture.h"
#include "core/ProfileBuilder.h"

#include "core/DesignCheckTexts.h"
#include "ui/QtDialogs.h"
#include "ui/ReportPrinting.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <optional>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// The results of a finished calculation published in the results window, with both pictures
// on the profile window's surfaces, ready to be printed.
class PrintReport : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The callbacks read answer and chosenFile when they are called, so a test can change
        // either between two prints without installing them again.
        dialogs.answer = [this](const QString& text) {
            questions << text;
            return answer;
        };
        dialogs.saveFileName = [this](const QString&, const QString&, const QString&) {
            ++saveDialogs;
            return chosenFile;
        };
        FillFinishedCalculation(state, core::CutterKind::Circular);
        drawing::Canvas& sketch = windows->Form3->SketchCanvas();
        // A filled rectangle gives the sketch's surface something to print.
        sketch.SetBrushColor(drawing::Black);
        sketch.SetBrushStyle(drawing::BrushStyle::Solid);
        sketch.Rectangle(60, 100, 200, 140);
        // The state just names its pictures; Content() hands over the function that turns such a
        // name into the recorded drawing.
        state.PartSketchBitmap = core::Picture::PartSketch;
        state.CutterBitmap = core::Picture::CutterProfile;
        // The tables are read from the results window, so it has to be published before a test
        // calls Content() or TableTexts().
        windows->Form8->PublishResults();
        windows->Form9->EnableResultCommands();
    }

    // Built anew at each call, so the tables are those that the results window holds at that
    // moment.
    files::ReportContent Content()
    {
        return {state,
                windows->Form8->ReportTables(),
                [this](core::Picture ref) { return ui::ProfileRecording(*windows, ref); },
                std::nullopt,
                {},
                std::nullopt};
    }

    // Every text of the four tables but the dashes, which carry no letter to find.
    QStringList TableTexts()
    {
        QStringList texts;
        const drawing::ReportTables tables = windows->Form8->ReportTables();
        for (const drawing::ReportTable* t : {&tables.A, &tables.B, &tables.C, &tables.D})
            for (const auto& column : t->cells)
                for (const std::string& cell : column)
                    if (cell != " -")
                        texts << QString::fromStdString(cell);
        return texts;
    }

    // Reads the file back and looks for the text of every table cell and some of the lines around
    // the tables. The ASSERT leaves this helper and not the calling test, which goes on after a
    // missing file.
    void ExpectPageWithTheTables(const QString& pdf)
    {
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        // PageCount gives -1 when pdfinfo fails, so a damaged file is caught here too.
        EXPECT_EQ(PageCount(pdf), 1);
        const QString text = PdfText(pdf);
        for (const QString& cell : TableTexts())
            EXPECT_TRUE(text.contains(cell)) << cell.toStdString();
        for (const char* line : {"Пересчет на симметричные диаметры:", "Допуски на длину:",
                                 "Максимальный радиус резца Rmax = 40мм"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(text.contains(Local("Допуск заточки TH = 0.031мм")));
    }

    // Deleted with its contents when the fixture goes, so each test starts with an empty folder.
    QTemporaryDir folder;
    QStringList questions;
    // Whether the user agrees to save a PDF instead. Yes unless a test says otherwise.
    bool answer = true;
    int saveDialogs = 0;
    // What the save dialog returns; an empty name means that it was cancelled.
    QString chosenFile;

private:
};

TEST_F(PrintReport, APdfFileThroughTheQtPrinterHoldsTheOnePageWithTheTableTexts)
{
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(files::SaveReportAsPdf(Content(), pdf));
    ExpectPageWithTheTables(pdf);
}

TEST_F(PrintReport, ThePageIsSetUpSoThatTheTablesFitTheWidthAndEveryTextItsCell)
{
    const drawing::ReportTables tables = windows->Form8->ReportTables();
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        QPrinter printer(QPrinter::HighResolution);
        // With PDF output the page can be measured on a system that has no printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        files::QtReportPrinter page = ui::PrinterPage(printer, {});
        // The second argument is the number of design check lines below the tables; the next test
        // passes its real count.
        page.FitPage(tables, 9);

        // the right picture ends 20 units short of the page, so does the widest table
        EXPECT_GE(page.PageWidth(), 935);
        // The page may be wider than the 935 units needed by less than a tenth of the resolution:
        // at 600 dpi it is 935 to 994 units wide. More than that would mean that the text was made
        // smaller than necessary.
        EXPECT_LT(page.PageWidth(), 935 + printer.resolution() / 10);
        // Measured for the printer and not for the screen, since the widths of a text differ
        // between the two.
        const QFontMetrics metrics(page.TextFont(), &printer);
        EXPECT_LE(metrics.height(), drawing::ParameterLineSpacing);
        for (const drawing::TextRoom& room : drawing::TableTextRooms(tables)) {
            const QString text = QString::fromUtf8(room.text.data(), int(room.text.size()));
            // The text must be narrower than its room, not merely as wide, so that it never
            // touches the cell's border. The height may fill the room exactly.
            EXPECT_LT(metrics.horizontalAdvance(text), room.width) << text.toStdString();
            EXPECT_LE(metrics.height(), room.height);
        }
        // legible: at least 2 mm, where the window's sizes on a 600 dpi page would be 0.5 mm
        const double millimetres = page.TextFont().pixelSize() * 25.4 / printer.resolution();
        // The pixel size counts printer dots: 48 dots at 600 dpi are 48 * 25.4 / 600 = 2.03 mm,
        // which just passes.
        EXPECT_GE(millimetres, 2.0);
    }
}

TEST_F(PrintReport, TheDesignCheckLinesFitTheWidthOfThePage)
{
    const drawing::ReportTables tables = windows->Form8->ReportTables();
    // the longest lines: twenty segments, ten cones out of tolerance, a face at every joint
    core::CalculationState twenty;
    twenty.CutterKind = core::CutterKind::Circular;
    twenty.alfa = 10;
    twenty.gamma = 15;
    twenty.Rmax = 40;
    twenty.Dmin = 20;
    for (int i = 0; i < 10; ++i) {
        // Each pair ends its cone at 38.5 and goes on with a cylinder of 24.125, and the next cone
        // begins at 20. The diameter thus jumps at all 19 joints between the twenty segments. The
        // very small tolerance of 0.0005 is what puts the cones out of tolerance.
        profile::AddCone(twenty, 5, profile::Sym(20, 0.0005), profile::Sym(38.5));
        profile::AddCylinder(twenty, 5, profile::Sym(24.125));
    }
    const core::DesignCheckTexts texts =
        core::DesignCheckTextsOf(twenty, files::SystemDecimalSeparator());
    ASSERT_EQ(texts.notes.size(), 3u);
    const std::vector<std::string> lines = core::DesignCheckLines(texts);
    // the title, a row per cone, 19 faces over five lines, 10 cones over two, the advice
    ASSERT_EQ(lines.size(), 1u + 10 + 5 + 2 + 1);
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        files::QtReportPrinter page = ui::PrinterPage(printer, {});
        // The lines add up to 19 here, against the 9 of the test above, and the page is fitted to
        // that real number.
        page.FitPage(tables, static_cast<int>(lines.size()));
        const QFontMetrics metrics(page.TextFont(), &printer);
        // The lines start 60 units from the left, so 60 plus the width of the text is where a line
        // ends. It must not pass the edge of the page on either paper.
        for (const std::string& line : lines)
            EXPECT_LE(60 + metrics.horizontalAdvance(QString::fromStdString(line)),
                      page.PageWidth())
                << line << " " << metrics.horizontalAdvance(QString::fromStdString(line)) << " of "
                << page.PageWidth();
    }
}

TEST_F(PrintReport, WithoutAPrinterTheErrorBoxOffersThePdf)
{
    chosenFile = folder.filePath("Отчет.pdf");
    // Taken before printing, to show afterwards that it changed neither the windows on screen nor
    // the values of the calculation.
    const QList<QWidget*> visible = VisibleWindows();
    const double tolerance = state.PartLengthTol[2];

    // A default QPrinterInfo is null, which means no printer. The test therefore behaves alike on
    // systems with and without one.
    ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());

    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QString::fromUtf8("Внимание!")));
    EXPECT_TRUE(questions[0].contains(QString::fromUtf8("не установлен принтер")));
    EXPECT_TRUE(questions[0].endsWith(QString::fromUtf8("Сохранить ту же страницу в файл PDF?")));
    EXPECT_EQ(saveDialogs, 1);
    ExpectPageWithTheTables(chosenFile);
    EXPECT_EQ(VisibleWindows(), visible);
    EXPECT_EQ(state.PartLengthTol[2], tolerance);
    EXPECT_EQ(state.AxialRow, 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PrintReport, NothingIsWrittenUnlessTheUserAsksForIt)
{
    struct Case
    {
        const char* name;
        bool answer;
        const char* chosen; // null: the dialog is cancelled
        // How often the save dialog must have been opened. After a "no" to the question it must
        // not appear at all.
        int saveDialogs;
    };
    const Case cases[] = {
        {"answered no", false, "report.pdf", 0},
        {"dialog cancelled", true, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        saveDialogs = 0;
        chosenFile = c.chosen ? folder.filePath(c.chosen) : QString();
        ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());
        EXPECT_EQ(saveDialogs, c.saveDialogs);
        // The folder must be quite empty: an empty or unfinished file would count as written too.
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PrintReport, AFileThatCannotBeWrittenIsReported)
{
    // The parent folder does not exist, so the file cannot be created whatever rights the user
    // has. The suffix in capitals is accepted as it is, since the error names the file exactly as
    // chosen, without a second suffix.
    chosenFile = folder.filePath("no such folder/report.PDF");
    ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              QString::fromUtf8("Внимание! Не удалось записать файл «%1».").arg(chosenFile));
}

// A file that cannot be opened gives an empty array, so a comparison with the expected contents
// fails and the test needs no separate check.
QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is flushed and closed at the end of the function, so the contents are on disk when the
// caller goes on.
void WriteFile(const QString& fileName, const QByteArray& contents)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

#ifndef _WIN32 // a file size limit (RLIMIT_FSIZE) is POSIX's
// A full disk as this process meets it: every write past a file size fails.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the test
        getrlimit(RLIMIT_FSIZE, &m_limit);
        // The soft limit alone is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again and the destructor would fail to restore it.
        rlimit full = m_limit;
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // Undone in reverse order: the limit goes first, so that no write can meet it once the signal
    // has its old effect back, which by default ends the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(PrintReport, ASaveThatFailsHalfWayReportsItAndLeavesTheFileThatWasThere)
{
    chosenFile = folder.filePath("mine.pdf");
    WriteFile(chosenFile, "the earlier page");
    {
        // The limit holds for the whole process, the test's own output included, and child
        // processes inherit it. The block therefore ends before the results are checked.
        FileSizeLimit full(4096); // the page needs several times that
        ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());
    }
    EXPECT_EQ(
        errors,
        QStringList{QString::fromUtf8("Внимание! Не удалось записать файл «%1».").arg(chosenFile)});
    // The old file must survive byte for byte, so the new page may not be written straight over
    // it.
    EXPECT_EQ(Contents(chosenFile), "the earlier page");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"mine.pdf"})
        << "no part of the new page is left beside it";

    errors.clear();
    // The same save without the limit succeeds and replaces the file, so the failure before left
    // nothing behind that stands in the way.
    ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ExpectPageWithTheTables(chosenFile);
}
#endif

// Qt's own save dialog, driven by key events: a name typed without its suffix names the file
// with it, so the dialog's question about replacing a file covers that file.
TEST_F(PrintReport, TheSaveDialogAsksBeforeATypedNameReplacesAFileWithTheSuffix)
{
    // the question about the missing printer answered here, the save dialog Qt's own
    dialogs.saveFileName = [&](const QString& title, const QString& name, const QString& filter) {
        return ui::QtDialogs().AskSaveFileName(title, name, filter, windows->Form9.get());
    };
    const QString mine = folder.filePath("mine.pdf");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        // Written anew in each round, so that both answers start from the same earlier file.
        WriteFile(mine, "the earlier page");
        QStringList asked;
        bool typed = false;
        int ticks = 0;
        // Plays the user. PrintReportOn blocks while a dialog is open, but the dialog's own event
        // loop keeps the timer running: every 10 ms it looks at the dialog on top and takes the
        // next step.
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A thousand ticks of 10 ms are about ten seconds. From then on whatever dialog is
            // open gets closed, so that the blocked call returns.
            if (++ticks > 1000 && modal) { // a dialog that never reacts must not hang the test
                ADD_FAILURE() << "the save dialog did not go as expected";
                modal->close();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                // "Yes" lets the save dialog finish. "No" brings the user back to it, and a later
                // tick then cancels it, as asked is no longer empty.
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (!asked.isEmpty()) { // answered no: the user gives up
                    dialog->reject();
                } else if (!typed) {
                    // the name set whole, so that no completion list takes the Enter
                    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                    ASSERT_NE(name, nullptr);
                    name->setText(folder.filePath("mine"));
                    // Keeps later ticks from typing the name again while the Enter is still on its
                    // way.
                    typed = true;
                    // Posted and not sent, so that this handler returns before the Enter opens the
                    // question about replacing the file; a later tick can then answer it. Qt
                    // deletes the posted event, which is why it is made with new.
                    QCoreApplication::postEvent(
                        name, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                }
            }
        });
        user.start();
        ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), windows->Form9.get());
        user.stop();

        // Exactly one question, and it names mine.pdf although "mine" was typed: the suffix was
        // added before the dialog looked for an existing file.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains("mine.pdf")) << asked[0].toStdString();
        if (replace)
            ExpectPageWithTheTables(mine);
        else
            EXPECT_EQ(Contents(mine), "the earlier page");
        // There must be no second file named "mine" without the suffix, whichever answer was
        // given.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"mine.pdf"});
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PrintReport, TheMainWindowsCommandOnASystemWithoutAPrinter)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this system has a printer; the page would go to it";
    chosenFile = folder.filePath("first.pdf");
    windows->Form9->Button3->click();
    // The command is used twice to show that the first print leaves it ready for another, with a
    // question of its own.
    chosenFile = folder.filePath("second.pdf");
    windows->Form9->Button3->click();
    EXPECT_EQ(questions.size(), 2);
    ExpectPageWithTheTables(folder.filePath("first.pdf"));
    ExpectPageWithTheTables(folder.filePath("second.pdf"));
    // The main window must be the only one on screen, so printing may not leave the results or the
    // profile window open.
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
}

TEST_F(PrintReport, AnUnansweredQuestionIsRecordedWithTheErrorBoxesAndAnsweredNo)
{
    // a test that prints without answering must not hang on a modal box
    dialogs.answer = {};
    EXPECT_FALSE(dialogs.AskOtherWay("Сохранить?"));
    // The text of the question lands among the errors, so a test that expects no errors notices a
    // question it did not foresee.
    EXPECT_EQ(errors, QStringList{QString::fromUtf8("Сохранить?")});
}

} // namespace

namespace {

TEST_F(PrintReport, TheResultsWindowPrintsThePageAndTheDrawingThroughThePrintPreview)
{
    ui::TForm8& r = *windows->Form8;
    EXPECT_EQ(r.Button4->text(), QString::fromUtf8("Печать…"));
    EXPECT_EQ(r.Button4->shortcut(), QKeySequence(QKeySequence::Print));
    for (QPushButton* other : {r.Button1, r.Button2, r.Button3})
        EXPECT_FALSE(r.Button4->geometry().intersects(other->geometry()));
    // The button's rectangle is relative to the form, so it is moved by the form's position before
    // the two are compared.
    EXPECT_TRUE(r.geometry().contains(r.Button4->geometry().translated(r.pos())));

    // the page of results, then the sheets: the drawing, the template, the counter-template,
    // each named by its title block
    const char* const sheetNames[] = {"", "фасонный", "Шаблон", "Контршаблон"};
    struct Case
    {
        // The range as the print dialog gives it, counted from 1 and including both ends; 0 and 0
        // mean all pages.
        int from, to;
        std::vector<int> pages; // what is printed, page by page
    };
    // The expected pages count from 0, so the range 1-2 prints pages 0 and 1. The range 4-9
    // reaches past the end and is cut to the last of the four pages.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 3}}, // all
        {1, 2, {0, 1}},       {1, 1, {0}}, {2, 2, {1}}, {3, 4, {2, 3}}, {4, 9, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        const QString pdf =
            folder.filePath(QStringLiteral("printed-%1-%2.pdf").arg(c.from).arg(c.to));
        // With a file named here the preview prints into it without showing a window, and the page
        // range comes from the next two fields.
        dialogs.previewFile = pdf;
        dialogs.fromPage = c.from;
        dialogs.toPage = c.to;
        const int before = dialogs.previews;
        r.Button4->click();
        EXPECT_EQ(dialogs.previews, before + 1);
        // ASSERT, because the loop below reads every expected page and would make no sense with a
        // different number of them.
        ASSERT_EQ(PageCount(pdf), static_cast<int>(c.pages.size()));
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            QSizeF size;
            const std::vector<PdfWord> words = PdfWords(pdf, static_cast<int>(page) + 1, &size);
            const bool sheet = c.pages[page] > 0;
            // The page of results is upright and the sheets lie on their side, so one print job
            // has to change the orientation between pages.
            EXPECT_EQ(size.width() > size.height(), sheet) << page;
            if (sheet) {
                // a sheet prints at 100 %: the page is the sheet, A4 or A3 landscape, in points
                const bool a4 = std::abs(size.width() - 297 / 25.4 * 72) < 1 &&
                                std::abs(size.height() - 210 / 25.4 * 72) < 1;
                // In points A4 on its side is 841.9 x 595.3 and A3 is 1190.6 x 841.9. A sheet
                // scaled to fit other paper would match neither; one point of slack covers
                // rounding.
                const bool a3 = std::abs(size.width() - 420 / 25.4 * 72) < 1 &&
                                std::abs(size.height() - 297 / 25.4 * 72) < 1;
                EXPECT_TRUE(a4 || a3) << size.width() << " x " << size.height();
            }
            QStringList texts;
            for (const PdfWord& w : words)
                texts << w.text;
            // Starts at 1, as the page of results has no name to look for. Each name must be on
            // its own sheet and missing from all the others, which proves the order of the pages
            // as well as their contents. Whole words are compared, so the counter-template does
            // not pass for the template.
            for (int named = 1; named <= 3; ++named)
                EXPECT_EQ(texts.contains(QString::fromUtf8(sheetNames[named])),
                          c.pages[page] == named)
                    << page << " " << sheetNames[named];
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PrintReport, WithoutAPrinterTheMainWindowsPrintAsksOverItself)
{
    // "Вывод на печать" of the main window, the results window hidden behind it
    ui::TForm9& main = *windows->Form9;
    windows->Form8->hide();
    main.show();
    // The window passed in is the one that a question must stand over, though the command belongs
    // to the hidden results window.
    windows->Form8->PrintReport(&main);
    // a system without a printer, or with one that cannot start: either way a question
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ASSERT_EQ(dialogs.questionParents.size(), 1);
    }
    // What happens on a system with a printer depends on that printer, so the parent is checked
    // here just when a question was asked.
    if (!dialogs.questionParents.isEmpty()) {
        EXPECT_EQ(dialogs.questionParents.back(), &main);
    }
    dialogs.questionParents.clear();
    // Asked again with a null printer, so that the question is certain to come and its parent is
    // checked on every system.
    ui::PrintReportOn(dialogs, QPrinterInfo(), Content(), &main);
    EXPECT_EQ(dialogs.questionParents, QList<QWidget*>{&main});
}

TEST(QtDialogs, ThePdfQuestionHasTheQuestionIconAndStandsCentredOverItsWindow)
{
    ui::QtDialogs dialogs;
    QWidget window;
    window.setGeometry(200, 150, 600, 400);
    window.show();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPoint boxCentre, windowCentre = window.geometry().center();
    // Queued before the call that blocks, and run by the event loop of the box. The icon and the
    // position are read there, as the box is gone once the call returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        boxCentre = box->geometry().center();
        box->button(QMessageBox::No)->click();
    });
    // The "No" pressed by the timer must come back as false, the answer that writes nothing.
    EXPECT_FALSE(
        dialogs.AskOtherWay(QString::fromUtf8("Сохранить ту же страницу в файл PDF?"), &window));
    EXPECT_EQ(icon, QMessageBox::Question);
    // The centre need not match to the pixel: up to 40 pixels, across and down together, are
    // allowed.
    EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 40)
        << boxCentre.x() << "," << boxCentre.y();
}

} // namespace
