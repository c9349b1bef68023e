#include "FinishedCalculation.h"
#include "UiFixture.h"
#include "core/ProfileBuilder.h"

#include "core/DesignCheckTexts.h"
#include "ui/QtReportPrinter.h"
#include "ui/QuestionBox.h"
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

#include <optional>

namespace {

// Runs one of poppler's tools on a file and returns what it printed.
QString Poppler(const char* tool, QStringList arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(tool), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf)
{
    return Poppler("pdftotext",
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// The results of a finished calculation published in the results window, with both pictures
// on the profile window's surfaces, ready to be printed.
class PrintReport : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        m_previousQuestion = ui::SetQuestionHook([this](const QString& text) {
            questions << text;
            return answer;
        });
        m_previousSave = ui::SetSaveFileHook([this](const QString&, const QString&) {
            ++saveDialogs;
            return chosenFile;
        });
        FillFinishedCalculation(state, core::CutterKind::Circular);
        QImage& sketch = windows->Form3->SketchSurface();
        QPainter(&sketch).fillRect(60, 100, 200, 140, Qt::black);
        state.PartSketchBitmap = core::Picture::PartSketch;
        state.CutterBitmap = core::Picture::CutterProfile;
        windows->Form8->PublishResults();
        windows->Form9->EnableResultCommands();
    }
    void TearDown() override
    {
        ui::SetQuestionHook(std::move(m_previousQuestion));
        ui::SetSaveFileHook(std::move(m_previousSave));
        UiFixture::TearDown();
    }

    ui::ReportContent Content()
    {
        return {state, windows->Form8->ReportTables(),
                [this](core::Picture ref) { return ui::ProfilePicture(*windows, ref); }};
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

    void ExpectPageWithTheTables(const QString& pdf)
    {
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        EXPECT_EQ(PageCount(pdf), 1);
        const QString text = PdfText(pdf);
        for (const QString& cell : TableTexts())
            EXPECT_TRUE(text.contains(cell)) << cell.toStdString();
        for (const char* line : {"Пересчет на симметричные диаметры:", "Допуски на длину:",
                                 "Максимальный радиус резца Rmax = 40мм"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(text.contains(Local("Допуск заточки TH = 0.031мм")));
    }

    QTemporaryDir folder;
    QStringList questions;
    bool answer = true;
    int saveDialogs = 0;
    QString chosenFile;

private:
    ui::QuestionHook m_previousQuestion;
    ui::SaveFileHook m_previousSave;
};

TEST_F(PrintReport, APdfFileThroughTheQtPrinterHoldsTheOnePageWithTheTableTexts)
{
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(ui::SaveReportAsPdf(Content(), pdf));
    ExpectPageWithTheTables(pdf);
}

TEST_F(PrintReport, ThePageIsSetUpSoThatTheTablesFitTheWidthAndEveryTextItsCell)
{
    const drawing::ReportTables tables = windows->Form8->ReportTables();
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        ui::QtReportPrinter page(printer, {});
        page.FitPage(drawing::TablesRight(tables) + 20, drawing::TableTextRooms(tables));

        // the right picture ends 20 units short of the page, so does the widest table
        EXPECT_GE(page.PageWidth(), 935);
        EXPECT_LT(page.PageWidth(), 935 + printer.resolution() / 10);
        const QFontMetrics metrics(page.TextFont(), &printer);
        EXPECT_LE(metrics.height(), drawing::ParameterLineSpacing);
        for (const drawing::TextRoom& room : drawing::TableTextRooms(tables)) {
            const QString text = QString::fromUtf8(room.text.data(), int(room.text.size()));
            EXPECT_LT(metrics.horizontalAdvance(text), room.width) << text.toStdString();
            EXPECT_LE(metrics.height(), room.height);
        }
        // legible: at least 2 mm, where the window's sizes on a 600 dpi page would be 0.5 mm
        const double millimetres = page.TextFont().pixelSize() * 25.4 / printer.resolution();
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
        profile::AddCone(twenty, 5, profile::Sym(20, 0.0005), profile::Sym(38.5));
        profile::AddCylinder(twenty, 5, profile::Sym(24.125));
    }
    const core::DesignCheckTexts texts =
        core::DesignCheckTextsOf(core::CheckDesign(twenty), ui::SystemDecimalSeparator());
    ASSERT_EQ(texts.notes.size(), 2u);
    const std::vector<std::string> lines = core::DesignCheckLines(texts);
    // the title, a row per cone, 19 faces over five lines, 10 cones over three
    ASSERT_EQ(lines.size(), 1u + 10 + 5 + 3);
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        ui::QtReportPrinter page(printer, {});
        page.FitPage(drawing::TablesRight(tables) + 20, drawing::TableTextRooms(tables));
        const QFontMetrics metrics(page.TextFont(), &printer);
        for (const std::string& line : lines)
            EXPECT_LE(60 + metrics.horizontalAdvance(QString::fromStdString(line)),
                      page.PageWidth())
                << line << " " << metrics.horizontalAdvance(QString::fromStdString(line)) << " of "
                << page.PageWidth();
    }
}

TEST_F(PrintReport, WithoutAPrinterTheErrorBoxOffersThePdfAndAddsItsSuffix)
{
    chosenFile = folder.filePath("Отчет");
    const QList<QWidget*> visible = VisibleWindows();
    const double tolerance = state.PartLengthTol[2];

    ui::PrintReportOn(QPrinterInfo(), Content(), windows->Form9.get());

    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QString::fromUtf8("Внимание!")));
    EXPECT_TRUE(questions[0].contains(QString::fromUtf8("не установлен принтер")));
    EXPECT_TRUE(questions[0].endsWith(QString::fromUtf8("Сохранить ту же страницу в файл PDF?")));
    EXPECT_EQ(saveDialogs, 1);
    ExpectPageWithTheTables(chosenFile + ".pdf");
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
        ui::PrintReportOn(QPrinterInfo(), Content(), windows->Form9.get());
        EXPECT_EQ(saveDialogs, c.saveDialogs);
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PrintReport, AFileThatCannotBeWrittenIsReported)
{
    chosenFile = folder.filePath("no such folder/report.PDF");
    ui::PrintReportOn(QPrinterInfo(), Content(), windows->Form9.get());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              QString::fromUtf8("Внимание! Не удалось записать файл «%1».").arg(chosenFile));
}

TEST_F(PrintReport, ThePdfSuffixIsAddedOnlyWhenMissing)
{
    EXPECT_EQ(ui::WithPdfSuffix("report"), "report.pdf");
    EXPECT_EQ(ui::WithPdfSuffix("report.PDF"), "report.PDF");
    EXPECT_EQ(ui::WithPdfSuffix("report.pdf.txt"), "report.pdf.txt.pdf");
}

TEST_F(PrintReport, TheMainWindowsCommandOnASystemWithoutAPrinter)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this system has a printer; the page would go to it";
    chosenFile = folder.filePath("first");
    windows->Form9->Button3->click();
    chosenFile = folder.filePath("second.pdf");
    windows->Form9->Button3->click();
    EXPECT_EQ(questions.size(), 2);
    ExpectPageWithTheTables(folder.filePath("first.pdf"));
    ExpectPageWithTheTables(folder.filePath("second.pdf"));
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
}

TEST_F(PrintReport, AnUnansweredQuestionIsRecordedWithTheErrorBoxesAndAnsweredNo)
{
    // a test that prints without answering must not hang on a modal box
    ui::SetQuestionHook({});
    EXPECT_FALSE(ui::AskInErrorBox("Сохранить?"));
    EXPECT_EQ(errors, QStringList{QString::fromUtf8("Сохранить?")});
}

} // namespace
