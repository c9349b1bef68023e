/*
 * Exercises the calculation note by producing it as PDF and ODT and reading the results back with
 * outside programs: Poppler's tools, Python's zipfile and LibreOffice. The first tests write the
 * files straight from the published results into a temporary folder; the last two trigger printing
 * from the results window and from the editor, with answers for the dialogs set beforehand in the
 * fixture's dialogs object. Opening an example and publishing its results has to come first, since
 * the note is built from that state.
 */
#include "files/CalculationNoteFiles.h"
#include "EditorFixture.h"
#include "Poppler.h"
#include "UiFixture.h"
#include "core/CalculationNote.h"
#include "files/ResultsExport.h"
#include "ui/DesignEditor.h"
#include "ui/OpenDesign.h"
#include "ui/Unit8.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The build has to define FORMCUTTER_SOURCE_DIR as a string literal, because it is joined with
// "/examples" at compile time.
const QString Examples = QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples");

// The guide's stepped shaft opened in the windows, its results published.
class CalculationNoteFiles : public UiFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the lines below already use windows, state and errors. A
        // fatal failure here keeps the test body from running.
        UiFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(ui::OpenDesignFile(*windows, state, Examples + "/stepped-shaft.fcut"));
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }

    // note.pdf and note.odt of the published results, written into the folder
    void WriteNote(const core::DocumentPeople& people = {})
    {
        for (const files::ExportedFile& file :
             files::NoteFiles(state, windows->Form8->PublishedReport().pictures,
                              QStringLiteral("stepped-shaft.fcut"), people)) {
            // Closed and flushed by its destructor at the end of each round, so the outside
            // readers find complete files.
            QFile out(folder.filePath(file.path));
            // A failure leaves WriteNote but not the test that called it, which then goes on and
            // fails on the unwritten file.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.bytes);
        }
    }

    // A member of the ODT's zip, as any reader of the format takes it out.
    QString OdtMember(const QString& member) const
    {
        QProcess python;
        // After -c, argv[1] is the archive and argv[2] the member. An empty member lists the names
        // instead, joined by newlines with none at the end, so that splitting gives one entry per
        // name. Writing to the buffer passes the bytes on unchanged.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                     "sys.stdout.buffer.write(z.read(sys.argv[2]) if sys.argv[2] "
                                     "else '\\n'.join(z.namelist()).encode())"),
                      folder.filePath("note.odt"), member});
        // A missing python3, a timeout and an unknown member, which raises an exception in the
        // script, all end in an empty string for the caller to check.
        if (!python.waitForFinished(30000) || python.exitCode() != 0)
            return {};
        return QString::fromUtf8(python.readAllStandardOutput());
    }

    QTemporaryDir folder;
};

TEST_F(CalculationNoteFiles, ThePdfIsFramedA4SheetsWithEmbeddedFontsAndItsContentsTellTheSheets)
{
    core::DocumentPeople people;
    people.developer = "Иванов И. И.";
    people.organisation = "МГТУ";
    people.year = "2027";
    WriteNote(people);
    const QString pdf = folder.filePath("note.pdf");
    const int sheets = PageCount(pdf);
    ASSERT_GT(sheets, 3);

    // every font in the file, none left to the reader's system
    const QStringList fonts = Poppler("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    // mid(2) has dropped the two heading lines pdffonts prints. With an empty list the loop below
    // would pass without checking anything.
    ASSERT_FALSE(fonts.isEmpty());
    // A row carries yes/no columns for embedded, subset and Unicode map, and two of them must be
    // yes: "yes yes no" passes, "no no yes" does not.
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\byes\\b.*\\byes\\b"))))
            << font.toStdString();

    // the title sheet names the people of the title block; the contents give each section's sheet
    const QString first = Poppler("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    for (const char* text : {"Расчет фасонного резца", "Иванов И. И.", "МГТУ 2027", "Разраб.",
                             "Листов", "Фасонный круглый резец"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    // Relies on -layout keeping the gap before the sheet number: "3. Some heading     5" gives 3,
    // "Some heading" and 5, while a line without two spaces before its last number is no entry.
    const QRegularExpression entry(QStringLiteral("^\\s*(\\d+)\\. (\\S.*\\S)\\s{2,}(\\d+)\\s*$"),
                                   QRegularExpression::MultilineOption);
    int entries = 0;
    // next() both returns the match and advances, so the loop header has no step.
    for (auto match = entry.globalMatch(first); match.hasNext();) {
        const auto m = match.next();
        ++entries;
        const QString heading = m.captured(1) + ". " + m.captured(2);
        const int sheet = m.captured(3).toInt();
        // Sheet 1 holds the contents themselves, so a section can begin on sheet 2 at the
        // earliest. This also keeps the two terms of the sum below from both being 1.
        ASSERT_GE(sheet, 2);
        ASSERT_LE(sheet, sheets);
        // on its sheet and on no other, but for its line in the contents: a sheet holds only the
        // lines that lie on it
        for (int other = 1; other <= sheets; ++other) {
            const QString text = Poppler("pdftotext", {"-f", QString::number(other), "-l",
                                                       QString::number(other), pdf, "-"});
            // The comparisons add up as 0 or 1: for a heading listed on sheet 4, sheets 1 to 5
            // must give 1, 0, 0, 1, 0.
            EXPECT_EQ(text.count(heading), (other == 1) + (other == sheet))
                << heading.toStdString() << " on sheet " << other;
        }
    }
    // Catches contents the pattern fails to match, which would skip the loop; the number changes
    // with the note's sections.
    EXPECT_EQ(entries, 11);

    // each following sheet its own number in the short title block, A4 upright
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        QSizeF size;
        QStringList words;
        // Words are compared whole, so sheet 1 is not found in "12", nor "Лист" in "Листов". The
        // same call fills in size.
        for (const PdfWord& word : PdfWords(pdf, sheet, &size))
            words << word.text;
        // 210 by 297 mm in points of 1/72 inch: 210 / 25.4 * 72 = 595.3. A landscape sheet would
        // fail both checks.
        EXPECT_NEAR(size.width(), 595.3, 1) << sheet;
        EXPECT_NEAR(size.height(), 841.9, 1) << sheet;
        EXPECT_TRUE(words.contains(QString::number(sheet))) << sheet;
        EXPECT_TRUE(words.contains(QString::fromUtf8("Лист"))) << sheet;
    }
}

TEST_F(CalculationNoteFiles, ThePdfDrawsTheWorkingDrawingsTextsOnTheSheetOfItsCaption)
{
    WriteNote();
    const QString pdf = folder.filePath("note.pdf");
    const QString caption = QString::fromUtf8("Рабочий чертеж резца (уменьшен)");
    QString page;
    // Starts after the title sheet and stops at the first sheet with the caption, as page is then
    // no longer empty.
    for (int sheet = 2; sheet <= PageCount(pdf) && page.isEmpty(); ++sheet) {
        const QString text = Poppler(
            "pdftotext", {"-f", QString::number(sheet), "-l", QString::number(sheet), pdf, "-"});
        if (text.contains(caption))
            page = text;
    }
    ASSERT_FALSE(page.isEmpty()) << "no sheet has the working drawing's caption";
    // the sheet the report draws, its title block and its depths, written with the comma
    const core::ResultsPages pages = core::BuildResultsPages(state);
    const std::optional<drawing::CutterSheet> sheet = files::WorkingDrawingOf(
        state, pages, {files::TitleOf(QStringLiteral("stepped-shaft.fcut")), {}, {}});
    ASSERT_TRUE(sheet.has_value());
    EXPECT_TRUE(page.contains(QString::fromUtf8("Резец фасонный")));
    EXPECT_TRUE(page.contains(QString::fromStdString(sheet->scaleText)));
    // Counted so that a drawing without upright texts cannot pass with nothing compared.
    int depths = 0;
    for (const drawing::SheetText& text : sheet->texts)
        if (text.upright && !text.text.empty()) {
            ++depths;
            EXPECT_TRUE(page.contains(QString::fromStdString(text.text))) << text.text;
        }
    EXPECT_GT(depths, 0);
}

TEST_F(CalculationNoteFiles, TheOdtIsOpenDocumentTextWithIndicesPowersGreekAndBothDrawings)
{
    WriteNote();
    EXPECT_EQ(OdtMember("mimetype"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    const QString content = OdtMember("content.xml");
    ASSERT_FALSE(content.isEmpty());
    // The closing quote is left out of the pattern, so a size after "sub", as in "sub 58%",
    // matches too.
    EXPECT_TRUE(content.contains(QRegularExpression(QStringLiteral("text-position=\"sub"))));
    EXPECT_TRUE(content.contains(QRegularExpression(QStringLiteral("text-position=\"super"))));
    for (const char* text : {"γ", "α", "√", "Расчет фасонного резца", "Допуски на осевые размеры"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(text))) << text;
    const QStringList members = OdtMember({}).split('\n');
    // the sketch with the input and again with the results, the cutter's profile and its
    // working drawing with them
    EXPECT_EQ(members.filter(QRegularExpression(QStringLiteral("^Pictures/"))).size(), 4)
        << members.join(' ').toStdString();
}

TEST_F(CalculationNoteFiles, LibreOfficeConvertsTheOdtHeadlessWithoutAnError)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice, Debian's libreoffice-writer) is not installed";
    WriteNote();
    QTemporaryDir profile;
    QProcess convert;
    convert.start(soffice,
                  {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to",
                   "pdf", "--outdir", folder.filePath("converted"), folder.filePath("note.odt")});
    ASSERT_TRUE(convert.waitForFinished(180000));
    EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QString pdf = folder.filePath("converted/note.pdf");
    // The converted file takes its base name from note.odt. Its sheets and text are read as well,
    // so the exit code is not the sole evidence.
    EXPECT_GT(PageCount(pdf), 3);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Расчет фасонного резца")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Глубины профиля резца")));
}

TEST_F(CalculationNoteFiles, TheResultsWindowPrintsTheNoteThroughThePreview)
{
    ui::TForm8& r = *windows->Form8;
    EXPECT_EQ(r.Button6->text(), QString::fromUtf8("Записка…"));
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* other : {static_cast<QWidget*>(r.Button1), static_cast<QWidget*>(r.Button2),
                           static_cast<QWidget*>(r.Button3), static_cast<QWidget*>(r.Button4),
                           static_cast<QWidget*>(r.StatusLine)})
        EXPECT_FALSE(r.Button6->geometry().intersects(other->geometry()));
    const QString pdf = folder.filePath("printed.pdf");
    dialogs.previewFile = pdf;
    dialogs.fromPage = 0;
    dialogs.toPage = 0;
    const int before = dialogs.previews;
    // The checks follow at once, so the print has to be finished when click() returns.
    r.Button6->click();
    EXPECT_EQ(dialogs.previews, before + 1);
    const core::CalculationNote note = r.PublishedNote();
    const files::ReportContent report = r.PublishedReport();
    const std::optional<drawing::CutterSheet> sheet =
        files::WorkingDrawingOf(state, core::BuildResultsPages(state), {*report.title, {}, {}});
    // The expected count comes from the note's own layout, not from a fixed number, so it follows
    // changes to the example; sheet has to outlive the call, which takes its address.
    const int sheets = files::NoteSheetCount({note, report.pictures, "2026", &*sheet});
    EXPECT_EQ(PageCount(pdf), sheets);
    EXPECT_TRUE(PdfText(pdf).contains(QString::fromUtf8("Допуски высот ступеней резца")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

class EditorNote : public editor_fixture::EditorFixture
{
};

TEST_F(EditorNote, TheEditorPrintsTheNoteOfItsDesignAndItsExportWritesIt)
{
    // An ASSERT inside a helper leaves just the helper; this wrapper ends the test too, before
    // Editor() is used.
    ASSERT_NO_FATAL_FAILURE(OpenExampleResults());
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    const QString pdf = folder.filePath("printed.pdf");
    dialogs.previewFile = pdf;
    const int before = dialogs.previews;
    Editor().PrintNoteAction->trigger();
    EXPECT_EQ(dialogs.previews, before + 1);
    EXPECT_TRUE(PdfText(pdf).contains(QString::fromUtf8("Расчет фасонного резца")));

    const QString out = folder.filePath("out");
    dialogs.folder = [&](const QString&) { return out; };
    Editor().ExportAction->trigger();
    EXPECT_GT(PageCount(out + "/note.pdf"), 3);
    EXPECT_TRUE(QFile::exists(out + "/note.odt"));
    // The lambda refers to the local out, so it is cleared before out goes away.
    dialogs.folder = {};
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
