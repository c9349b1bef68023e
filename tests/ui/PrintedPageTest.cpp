#include "Poppler.h"
#include "UiFixture.h"

#include "core/DesignCheckTexts.h"
#include "core/ProfileBuilder.h"
#include "drawing/CanvasRecording.h"
#include "drawing/SketchSurface.h"
#include "files/Numbers.h"
#include "files/QtCanvas.h"
#include "files/QtReportPrinter.h"
#include "ui/NumericEdit.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Twenty segments of one kind, 5 mm each, every one on a diameter of its own, so that every
// table of the page is as long as that kind makes it: an arc gives three steps, a cone two.
core::CalculationState TwentyOf(core::SegmentKind kind)
{
    using namespace profile;
    core::CalculationState p;
    p.Lmax = 100;
    p.Dmax = 60;
    for (int i = 1; i <= 20; ++i) {
        const double d = 30 + i;
        switch (kind) {
        case core::SegmentKind::Cylindrical:
            AddCylinder(p, 5, Tol(d, 0, -0.1));
            break;
        case core::SegmentKind::Conical:
            AddCone(p, 5, Tol(d, 0, -0.1), Tol(d + 0.5, 0.1, 0));
            break;
        // a bulge of 1 mm over the 5 mm chord: a circle of 3.625 mm through both ends
        case core::SegmentKind::ConcaveArc:
            AddArc(p, 5, 3.625, Tol(d, 0, -0.1), Tol(d, 0, -0.1), Tol(d - 2, 0.05, -0.05));
            break;
        default:
            AddArc(p, 5, 3.625, Tol(d, 0, -0.1), Tol(d, 0, -0.1), Tol(d + 2, 0.05, -0.05));
            break;
        }
    }
    return p;
}

// A circular cutter's calculation typed in through the windows up to the published results.
class PrintedPage : public UiFixture
{
protected:
    void Calculate(const core::CalculationState& profile)
    {
        windows->Form9->Button1->click();
        windows->Form4->RadioButton1->setChecked(true);
        windows->Form4->Button1->click();
        auto& c = *windows->Form6;
        c.Edit1->setText("10");
        c.Edit2->setText("12");
        c.Edit4->setText("60");
        c.Edit5->setText(QString::number(profile.Lmax));
        c.Edit6->setText(QString::number(profile.Dmax));
        c.Button1->click();

        ui::TForm3& f = *windows->Form3;
        for (int i = 1; i <= profile.SegmentCount; ++i) {
            QPushButton* const kinds[] = {nullptr, f.BitBtn1, f.BitBtn2, f.BitBtn4, f.BitBtn3};
            QPushButton* kind = kinds[static_cast<int>(profile::KindOf(profile, i))];
            kind->click();
            for (int answers = 0; state.SegmentCount < i && answers < 11; ++answers) {
                const double value = profile::ValueAsked(profile, i, state.InputStep);
                f.Edit1->setText(QString::number(value, 'g', 17)
                                     .replace('.', QChar(files::SystemDecimalSeparator())));
                Enter(f.Edit1);
            }
        }
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        ASSERT_FALSE(f.Button1->isHidden()) << "the profile is complete";
        f.Button1->click();
        f.Button2->click();
        while (windows->Form7->BitBtn1->isEnabled())
            windows->Form7->BitBtn1->click();
        windows->Form7->Button2->click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        ASSERT_TRUE(windows->Form9->Button3->isEnabled()) << "the results are published";
    }

    QString SavedPage()
    {
        const QString pdf = folder.filePath("page.pdf");
        EXPECT_TRUE(files::SaveReportAsPdf(windows->Form8->PublishedReport(), pdf));
        return pdf;
    }

    QTemporaryDir folder;
};

core::CalculationState MixedTwenty()
{
    core::CalculationState p;
    profile::AddTwentySegmentProfile(p);
    return p;
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// The share of the dark pixels of one picture that have a dark pixel of the other within
// `reach` pixels (across and down): 1 when every line of the first is also in the second, near
// where it is.
double Coverage(const QImage& of, const QImage& in, int reach)
{
    int dark = 0, covered = 0;
    for (int y = 0; y < of.height(); ++y)
        for (int x = 0; x < of.width(); ++x) {
            if (!Dark(of.pixel(x, y)))
                continue;
            ++dark;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = in.valid(x + dx, y + dy) && Dark(in.pixel(x + dx, y + dy));
            covered += near;
        }
    return dark == 0 ? 0 : double(covered) / dark;
}

TEST_F(PrintedPage, EveryRowAndEveryParameterLineOfTwentySegmentsOfEachKindIsOnThePage)
{
    for (const core::SegmentKind kind :
         {core::SegmentKind::Cylindrical, core::SegmentKind::Conical, core::SegmentKind::ConcaveArc,
          core::SegmentKind::ConvexArc}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Calculate(TwentyOf(kind));
        if (HasFatalFailure())
            return;
        const QString pdf = SavedPage();
        EXPECT_EQ(PageCount(pdf), 1);

        // pdftotext reads only what stands on the page; -layout keeps each printed row on a
        // line of its own, so every row's cells are found together, in order
        const QString text = PdfText(pdf, "-layout");
        const drawing::ReportTables tables = windows->Form8->ReportTables();
        for (const drawing::ReportTable* table : {&tables.A, &tables.B, &tables.C, &tables.D}) {
            for (int row = 0; row < table->rows; ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns; ++column)
                    cells << QRegularExpression::escape(
                        QString::fromStdString(table->Cell(column, row)).trimmed());
                const QRegularExpression printed(cells.join("\\s+"));
                EXPECT_TRUE(text.contains(printed)) << printed.pattern().toStdString();
            }
        }
        const std::vector<std::string> lines =
            core::CutterParameterLines(state, files::SystemDecimalSeparator());
        ASSERT_EQ(lines.size(), 9u);
        for (const std::string& line : lines)
            EXPECT_TRUE(text.contains(QString::fromStdString(line))) << line;
    }
}

TEST_F(PrintedPage, TheLayoutFitsThePrintableAreaWithTheTextsInTheirCells)
{
    Calculate(TwentyOf(core::SegmentKind::ConvexArc));
    const drawing::ReportTables tables = windows->Form8->ReportTables();
    ASSERT_EQ(tables.C.rows, 61) << "three steps to every arc";
    QPdfWriter writer(folder.filePath("unused.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    files::QtReportPrinter page(writer, {});
    page.FitPage(tables, 9);

    const int width = page.PageWidth();
    const drawing::ReportLayout layout = drawing::LayOutReport(width, tables, 9);
    EXPECT_GE(width, drawing::TablesRight(tables) + 20);
    EXPECT_LE(layout.bottom, page.PageHeight());
    // the lowest such resolution: one dot per inch less and the layout would not fit
    QPdfWriter lower(folder.filePath("unused.pdf"));
    lower.setPageSize(QPageSize(QPageSize::A4));
    lower.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    lower.setResolution(page.Resolution() - 1);
    EXPECT_GT(drawing::LayOutReport(lower.width(), tables, 9).bottom, lower.height());

    const QFontMetrics metrics(page.TextFont(), &writer);
    EXPECT_GE(page.TextFont().pixelSize(), files::SmallestTextHeight);
    for (const drawing::TextRoom& room : drawing::TableTextRooms(tables)) {
        const QString text = QString::fromUtf8(room.text.data(), int(room.text.size()));
        EXPECT_LT(metrics.horizontalAdvance(text), room.width) << text.toStdString();
        EXPECT_LE(metrics.height(), room.height);
    }
}

// A note naming many arcs runs longer than the page is wide: it is broken at its spaces, every
// word of it stays on the page, and the tables keep their place.
TEST_F(PrintedPage, ALongNoteIsBrokenInsideThePage)
{
    // a short profile: short tables, so the page's largest text
    core::CalculationState shaft;
    shaft.Lmax = 30;
    shaft.Dmax = 50;
    profile::AddCylinder(shaft, 10, profile::Tol(30, 0, -0.1));
    profile::AddCone(shaft, 20, profile::Tol(30, 0, -0.1), profile::Tol(40, 0, -0.2));
    Calculate(shaft);
    files::ReportContent content = windows->Form8->PublishedReport();
    core::DesignCheckTexts checks;
    checks.notes.push_back({"D2 дуги не лежит на окружности эскиза (через левый конец, вершина "
                            "на Dm, радиус R): участки ",
                            {"3 (3.095мм)", "8 (0.074мм)", "11 (0.086мм)", "14 (1.403мм)",
                             "17 (0.002мм)", "19 (0.003мм)"},
                            "; дуга доведена до D2 с изломом",
                            true,
                            4});
    std::vector<std::string> lines = *content.lines;
    const std::vector<std::string> note = core::DesignCheckLines(checks);
    lines.insert(lines.end(), note.begin(), note.end());
    content.lines = lines;
    const QString pdf = folder.filePath("long.pdf");
    ASSERT_TRUE(files::SaveReportAsPdf(content, pdf));

    QSizeF size;
    const std::vector<PdfWord> words = PdfWords(pdf, 1, &size);
    ASSERT_GT(size.width(), 0);
    for (const PdfWord& word : words)
        EXPECT_LE(word.box.right(), size.width()) << word.text.toStdString();
    QStringList printed;
    for (const PdfWord& word : words)
        printed << word.text;
    const QString all = printed.join(' ');
    for (const char* part : {"(3.095мм),", "(0.003мм);", "изломом", "доведена"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part;

    // the same lines broken by the page's own measure: none wider than its room
    QPdfWriter writer(folder.filePath("unused.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    files::QtReportPrinter page(writer, {});
    page.FitPage(content.tables, static_cast<int>(lines.size()));
    const std::vector<std::string> wrapped = page.WrapToPage(lines);
    EXPECT_GT(wrapped.size(), lines.size()) << "the note did not fit one line";
    const QFontMetrics metrics(page.TextFont(), &writer);
    for (const std::string& line : wrapped)
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line)),
                  page.PageWidth() - drawing::LinesLeft - drawing::LinesRightMargin)
            << line;
}

TEST_F(PrintedPage, ThePicturesAreLinesAndTextsWithoutAnImage)
{
    Calculate(MixedTwenty());
    const QString pdf = SavedPage();
    const QStringList images = Poppler("pdfimages", {"-list", pdf}).trimmed().split('\n');
    ASSERT_GE(images.size(), 2) << "pdfimages lists its two header lines";
    EXPECT_EQ(images.size(), 2) << images.join('\n').toStdString();
    // the pictures' texts in the face of the tables: one font in the file, after two header lines
    const QStringList fonts = Poppler("pdffonts", {pdf}).trimmed().split('\n');
    EXPECT_EQ(fonts.size(), 3) << fonts.join('\n').toStdString();

    // the labels of the cutter picture, written as text: every segment's length, every step
    const QStringList words = PdfText(pdf, "-raw").split(QRegularExpression("\\s+"));
    for (int i = 1; i <= state.SegmentCount; ++i)
        EXPECT_TRUE(words.contains(QString::fromUtf8("Lин%1").arg(i))) << i;
    for (int k = 1; k <= state.StepCount; ++k)
        EXPECT_TRUE(words.contains(QString("T%1").arg(k))) << k;
}

TEST_F(PrintedPage, TheRenderedPageShowsBothDrawingsInTheirBoxes)
{
    Calculate(MixedTwenty());
    const files::ReportContent content = windows->Form8->PublishedReport();
    const QString pdf = SavedPage();

    // where the boxes stand: the page fitted as the save fits it
    QPdfWriter writer(folder.filePath("unused.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    files::QtReportPrinter page(writer, {});
    const int lines = static_cast<int>(
        drawing::ReportLines(content.state, files::SystemDecimalSeparator()).size());
    page.FitPage(content.tables, lines);
    const drawing::ReportLayout layout =
        drawing::LayOutReport(page.PageWidth(), content.tables, lines);
    const QPointF margin = writer.pageLayout().paintRect(QPageLayout::Inch).topLeft();
    // rendered so that the left box is as many pixels wide as the surface
    const double dpi =
        double(drawing::SurfaceWidth) * page.Resolution() / (layout.P1.right - layout.P1.left);
    const QString png = folder.filePath("page");
    Poppler("pdftoppm",
            {"-r", QString::number(dpi, 'f', 3), "-gray", "-png", "-singlefile", pdf, png});
    const QImage rendered(png + ".png");
    ASSERT_FALSE(rendered.isNull());

    // a box is three quarters as high as it is wide, so the picture is stretched upright
    const auto box = [&](const drawing::ReportRect& r) {
        const auto pixels = [&](double inches, int units) {
            return qRound((inches + double(units) / page.Resolution()) * dpi);
        };
        const QRect place(
            QPoint(pixels(margin.x(), r.left), pixels(margin.y(), r.top)),
            QPoint(pixels(margin.x(), r.right) - 1, pixels(margin.y(), r.bottom) - 1));
        return rendered.copy(place).scaled(drawing::SurfaceWidth, drawing::SurfaceHeight,
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage left = box(layout.P1), right = box(layout.P2);
    const QImage& sketch = windows->Form3->SketchSurface();
    const QImage& cutter = windows->Form3->CutterSurface();
    // each picture's lines are in its box and what its box shows is the picture; the other
    // picture matches neither way. The page sets the pictures' labels in its own face, not in
    // the one the surfaces fell back to, so a few of their letters' pixels stand elsewhere.
    EXPECT_GT(Coverage(sketch, left, 1), 0.95);
    EXPECT_GT(Coverage(left, sketch, 1), 0.95);
    EXPECT_GT(Coverage(cutter, right, 1), 0.95);
    EXPECT_GT(Coverage(right, cutter, 1), 0.95);
    EXPECT_LT(Coverage(cutter, left, 1), 0.8);
    EXPECT_LT(Coverage(sketch, right, 1), 0.8);
}

} // namespace
