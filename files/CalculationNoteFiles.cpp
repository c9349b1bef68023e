#include "files/CalculationNoteFiles.h"

#include "drawing/NoteSheet.h"
#include "files/Caption.h"
#include "files/QtCanvas.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace files {

namespace {

// The PDF is laid out at this resolution: fine enough that the text's positions are exact to
// a fraction of a letter's stroke.
constexpr int PdfResolution = 600;
// The editable text's own unit, a pixel of a screen of 96 dots per inch, as editors read it.
constexpr double TextUnitsPerMm = 96 / 25.4;

const QString TextFace = QStringLiteral("DejaVu Serif");
const QString TableFace = QStringLiteral("DejaVu Sans");

constexpr int PictureObject = QTextFormat::UserObject + 1;
constexpr int PictureProperty = QTextFormat::UserProperty + 1;

// The drawings in a PDF: replayed as the lines and texts they were drawn with, scaled to their
// place in the text.
class PictureObjectHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PictureObjectHandler(PictureSource pictures, const drawing::CutterSheet* workingDrawing,
                         QObject* parent)
        : QObject(parent), m_pictures(std::move(pictures)), m_workingDrawing(workingDrawing)
    {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        return {format.doubleProperty(QTextFormat::ImageWidth),
                format.doubleProperty(QTextFormat::ImageHeight)};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override
    {
        const auto picture = static_cast<core::Picture>(format.intProperty(PictureProperty));
        if (picture == core::Picture::WorkingDrawing) {
            if (m_workingDrawing)
                DrawReduced(*painter, rect, *m_workingDrawing);
            return;
        }
        const drawing::CanvasRecording* drawn = m_pictures ? m_pictures(picture) : nullptr;
        if (!drawn || drawn->Width() <= 0 || drawn->Height() <= 0)
            return;
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / drawn->Width(), rect.height() / drawn->Height());
        QtCanvas canvas(*painter, QSize(drawn->Width(), drawn->Height()), true, TableFace);
        drawing::Replay(*drawn, canvas);
        painter->restore();
        painter->save();
        painter->setPen(QPen(Qt::black, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect);
        painter->restore();
    }

    // The sheet as the report's page draws it, its paper filling the rect.
    static void DrawReduced(QPainter& painter, const QRectF& rect,
                            const drawing::CutterSheet& sheet)
    {
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / (sheet.width * SheetUnitsPerMm),
                      rect.height() / (sheet.height * SheetUnitsPerMm));
        PaintSheet(painter, sheet);
        painter.restore();
    }

private:
    PictureSource m_pictures;
    const drawing::CutterSheet* m_workingDrawing;
};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QTextCharFormat CharFormat(const QString& face, double points, bool bold = false,
                           bool italic = false)
{
    QTextCharFormat format;
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // paper needs no hinting; without it the glyphs' outlines are read, not interpreted
    font.setHintingPreference(QFont::PreferNoHinting);
    format.setFont(font);
    return format;
}

// How the text is set: for the PDF with the drawings drawn in the text, their size in the PDF's
// dots; for the editable text with the drawings as pictures. Every other length is in the text's
// own unit, which a layout on a device scales to the device's dots itself.
struct Setting
{
    double pictureUnitsPerMm = TextUnitsPerMm;
    bool vectorPictures = false;
    bool pageNumbers = false;
};

// The drawings are drawn in black and greys: a neutral grey keeps its value, any other colour
// is weighed as usual. Qt's own conversion takes every pixel through its colour space, which
// for a picture three times the surface's size costs more than drawing it.
QImage Greys(const QImage& rgb)
{
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = in[x];
            const int red = qRed(pixel);
            out[x] = static_cast<uchar>(red == qGreen(pixel) && red == qBlue(pixel) ? red
                                                                                    : qGray(pixel));
        }
    }
    return grey;
}

// The picture's PNG made here: the ODF writer keeps the bytes as they are, where from an image
// it would encode it again, as a grey PNG.
QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}

class NoteDocumentBuilder
{
public:
    NoteDocumentBuilder(const NoteContent& content, const Setting& setting)
        : m_content(content), m_setting(setting), m_document(std::make_unique<QTextDocument>()),
          m_cursor(m_document.get())
    {
        // the text is made once and never edited
        m_document->setUndoRedoEnabled(false);
        m_document->setDefaultFont(CharFormat(TextFace, 11).font());
        m_document->setMetaInformation(QTextDocument::DocumentTitle,
                                       Q(content.note.title.documentName));
        QTextFrameFormat root = m_document->rootFrame()->frameFormat();
        root.setMargin(0);
        m_document->rootFrame()->setFrameFormat(root);
    }

    // The text laid out on the device in pages of the given size, or with no layout at all. The
    // layout is made on the empty text, set to its device and pages, and sees the text in one
    // change at its end: one made after the text lays part of it out at once, on the screen's
    // metrics and without the pages, and again for each of them; one that saw each insertion
    // would follow every one of them.
    std::unique_ptr<QTextDocument> Build(QPaintDevice* device = nullptr, QSizeF page = {})
    {
        if (device) {
            QAbstractTextDocumentLayout* layout = m_document->documentLayout();
            layout->setPaintDevice(device);
            if (m_setting.vectorPictures)
                layout->registerHandler(PictureObject,
                                        new PictureObjectHandler(m_content.pictures,
                                                                 m_content.workingDrawing,
                                                                 m_document.get()));
            m_document->setPageSize(page);
        }
        m_cursor.beginEditBlock();
        TitleSheet();
        const core::CalculationNote& note = m_content.note;
        for (std::size_t i = 0; i < note.sections.size(); ++i)
            Section(static_cast<int>(i) + 1, note.sections[i]);
        m_cursor.endEditBlock();
        return std::move(m_document);
    }

    // The blocks of the sections' headings, in order, and the contents' cells for their sheets.
    std::vector<int> headingBlocks;
    std::vector<int> pageCellBlocks;

private:
    static double Mm(double mm) { return mm * TextUnitsPerMm; }

    void Block(Qt::Alignment alignment = Qt::AlignLeft, double spaceBefore = 0,
               double spaceAfter = 1.5, double indent = 0)
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        format.setTopMargin(Mm(spaceBefore));
        format.setBottomMargin(Mm(spaceAfter));
        format.setLeftMargin(Mm(indent));
        if (m_started)
            m_cursor.insertBlock(format);
        else
            m_cursor.setBlockFormat(format);
        m_started = true;
    }

    void Runs(const core::NoteText& text, const QTextCharFormat& base)
    {
        for (const core::NoteRun& run : text) {
            QTextCharFormat format = base;
            if (run.script == core::NoteScript::Sub)
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            else if (run.script == core::NoteScript::Super)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            m_cursor.insertText(Q(run.text), format);
        }
    }

    void TitleSheet()
    {
        const core::NoteTitle& title = m_content.note.title;
        Block(Qt::AlignHCenter, 15, 5);
        m_cursor.insertText(Q(title.documentName), CharFormat(TextFace, 22, true));
        Block(Qt::AlignHCenter, 0, 3);
        m_cursor.insertText(Q(title.designName), CharFormat(TextFace, 14));
        Block(Qt::AlignHCenter, 0, 10);
        m_cursor.insertText(Q(title.cutterKind), CharFormat(TextFace, 13));
        const std::pair<const char*, const std::string*> people[] = {
            {"Разработал", &title.people.developer},    {"Проверил", &title.people.checker},
            {"Т. контроль", &title.people.techControl}, {"Н. контроль", &title.people.normControl},
            {"Утвердил", &title.people.approver},       {"Организация", &title.people.organisation},
        };
        for (const auto& [role, name] : people) {
            if (name->empty())
                continue;
            Block(Qt::AlignLeft, 0, 1.5, 20);
            m_cursor.insertText(QString::fromUtf8(role) + QStringLiteral(": "),
                                CharFormat(TextFace, 12, false, true));
            m_cursor.insertText(Q(*name), CharFormat(TextFace, 12));
        }
        Block(Qt::AlignHCenter, 4, 10);
        m_cursor.insertText(Q(m_content.year), CharFormat(TextFace, 12));

        Block(Qt::AlignLeft, 6, 3);
        m_cursor.insertText(QString::fromUtf8("Содержание"), CharFormat(TextFace, 14, true));
        const std::vector<core::NoteSection>& sections = m_content.note.sections;
        QTextTableFormat format;
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(Mm(0.6));
        const int columns = m_setting.pageNumbers ? 2 : 1;
        if (columns == 2)
            format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                              QTextLength(QTextLength::PercentageLength, 10)});
        QTextTable* table =
            m_cursor.insertTable(static_cast<int>(sections.size()), columns, format);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const int row = static_cast<int>(i);
            QTextCursor cell = table->cellAt(row, 0).firstCursorPosition();
            cell.setBlockFormat(QTextBlockFormat());
            cell.insertText(QString::number(row + 1) + QStringLiteral(". ") + Q(sections[i].title),
                            CharFormat(TextFace, 12));
            if (columns == 2)
                pageCellBlocks.push_back(table->cellAt(row, 1).firstCursorPosition().blockNumber());
        }
        m_cursor.movePosition(QTextCursor::End);
        // the sections start on the next sheet
        QTextBlockFormat breakAfter;
        breakAfter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.insertBlock(breakAfter);
        m_started = true;
        m_freshBlock = true;
    }

    // The first block of a section reuses the block that carries the page break.
    void SectionBlock(double spaceBefore, double spaceAfter)
    {
        if (m_freshBlock) {
            QTextBlockFormat format = m_cursor.blockFormat();
            format.setTopMargin(Mm(spaceBefore));
            format.setBottomMargin(Mm(spaceAfter));
            m_cursor.setBlockFormat(format);
            m_freshBlock = false;
            return;
        }
        Block(Qt::AlignLeft, spaceBefore, spaceAfter);
    }

    void Section(int number, const core::NoteSection& section)
    {
        SectionBlock(number == 1 ? 0 : 6, 3);
        QTextBlockFormat heading = m_cursor.blockFormat();
        heading.setHeadingLevel(1);
        m_cursor.setBlockFormat(heading);
        headingBlocks.push_back(m_cursor.block().blockNumber());
        m_cursor.insertText(QString::number(number) + QStringLiteral(". ") + Q(section.title),
                            CharFormat(TextFace, 14, true));
        for (const core::NoteBlock& block : section.blocks) {
            switch (block.kind) {
            case core::NoteBlockKind::Paragraph:
                Block(Qt::AlignJustify, 1, 1.5);
                Runs(core::ParseNoteMarkup(block.text), CharFormat(TextFace, 11));
                break;
            case core::NoteBlockKind::Placeholder:
                Block(Qt::AlignLeft, 1, 1.5);
                Runs(core::ParseNoteMarkup(block.text), CharFormat(TextFace, 11, false, true));
                break;
            case core::NoteBlockKind::Formula:
                Formula(block.line);
                break;
            case core::NoteBlockKind::Table:
                Table(block.text, block.table);
                break;
            case core::NoteBlockKind::Picture:
                Picture(block.text, block.picture);
                break;
            }
        }
    }

    void Formula(const core::NoteLine& line)
    {
        if (!line.label.empty()) {
            Block(Qt::AlignLeft, 1.5, 0.5);
            m_cursor.insertText(Q(line.label) + QStringLiteral(":"),
                                CharFormat(TextFace, 11, false, true));
        }
        Block(Qt::AlignLeft, 0, 0.8, 8);
        Runs(line.Text(m_content.note.decimalSeparator), CharFormat(TextFace, 11));
    }

    void Caption(const std::string& caption)
    {
        Block(Qt::AlignLeft, 3, 1);
        m_cursor.insertText(Q(caption), CharFormat(TextFace, 11, false, true));
    }

    // Set as HTML in one insertion: a table built cell by cell lays out its grid again after
    // every cell, which for the tables of twenty segments costs seconds.
    void Table(const std::string& caption, const core::TextTable& rows)
    {
        if (rows.empty())
            return;
        Caption(caption);
        std::size_t columns = 0;
        for (const core::TextRow& row : rows)
            columns = std::max(columns, row.size());
        const QString points = columns > 8 ? QStringLiteral("8") : QStringLiteral("9.5");
        QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                      "width=\"100%\" style=\"border-collapse: collapse; "
                                      "border-color: black; font-family: '") +
                       TableFace + QStringLiteral("'; font-size: ") + points +
                       QStringLiteral("pt;\">");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == 0)
                html += QStringLiteral("<thead>");
            html += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < columns; ++c) {
                const QString text = c < rows[r].size() ? Q(rows[r][c]).toHtmlEscaped() : QString();
                html += r == 0 ? QStringLiteral("<th>") + text + QStringLiteral("</th>")
                               : QStringLiteral("<td>") + text + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>");
            if (r == 0)
                html += QStringLiteral("</thead>");
        }
        html += QStringLiteral("</table>");
        Block(Qt::AlignLeft, 0, 0);
        m_cursor.insertHtml(html);
        m_cursor.movePosition(QTextCursor::End);
    }

    // The working drawing across the text's whole width: a sheet is wider than the pictures
    // of the windows, and its smallest texts are to stay readable.
    void WorkingDrawing(const std::string& caption)
    {
        const drawing::CutterSheet* sheet = m_content.workingDrawing;
        if (!sheet || sheet->width <= 0 || sheet->height <= 0)
            return;
        Caption(caption);
        // the drawing takes half a sheet: from the top of one it stays with its caption
        QTextBlockFormat captionFormat = m_cursor.blockFormat();
        captionFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(captionFormat);
        Block(Qt::AlignHCenter, 1, 2);
        const double width = drawing::NoteTextRoom(false).Width() * m_setting.pictureUnitsPerMm;
        const double height = width * sheet->height / sheet->width;
        if (m_setting.vectorPictures) {
            QTextCharFormat format;
            format.setObjectType(PictureObject);
            format.setProperty(PictureProperty, static_cast<int>(core::Picture::WorkingDrawing));
            format.setProperty(QTextFormat::ImageWidth, width);
            format.setProperty(QTextFormat::ImageHeight, height);
            m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
            return;
        }
        // some 200 dots per inch of the sheet at its size: its thin lines and 2,5 mm texts
        // print crisp when the picture is enlarged again
        constexpr double DotsPerMm = 8;
        QImage image(static_cast<int>(std::lround(sheet->width * DotsPerMm)),
                     static_cast<int>(std::lround(sheet->height * DotsPerMm)),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(DotsPerMm / SheetUnitsPerMm, DotsPerMm / SheetUnitsPerMm);
            PaintSheet(painter, *sheet);
        }
        const QUrl name(QStringLiteral("note-working-drawing.png"));
        m_document->addResource(QTextDocument::ImageResource, name, PngOf(Greys(image)));
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(width);
        format.setHeight(height);
        m_cursor.insertImage(format);
    }

    void Picture(const std::string& caption, core::Picture picture)
    {
        if (picture == core::Picture::WorkingDrawing) {
            WorkingDrawing(caption);
            return;
        }
        const drawing::CanvasRecording* drawn =
            m_content.pictures ? m_content.pictures(picture) : nullptr;
        if (!drawn || drawn->Width() <= 0 || drawn->Height() <= 0)
            return;
        Caption(caption);
        Block(Qt::AlignHCenter, 1, 2);
        const double width = 150 * m_setting.pictureUnitsPerMm;
        const double height = width * drawn->Height() / drawn->Width();
        if (m_setting.vectorPictures) {
            QTextCharFormat format;
            format.setObjectType(PictureObject);
            format.setProperty(PictureProperty, static_cast<int>(picture));
            format.setProperty(QTextFormat::ImageWidth, width);
            format.setProperty(QTextFormat::ImageHeight, height);
            m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
            return;
        }
        const QUrl name(QStringLiteral("note-picture-%1.png").arg(static_cast<int>(picture)));
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(width);
        format.setHeight(height);
        // a drawing shown twice is drawn and packed once
        if (m_document->resource(QTextDocument::ImageResource, name).isValid()) {
            m_cursor.insertImage(format);
            return;
        }
        // three times the surface's pixels, some 180 dots per inch on the page, in shades of
        // grey: the lines and letters stay crisp when printed, and the picture small and quick
        constexpr int Scale = 3;
        QImage image(drawn->Width() * Scale, drawn->Height() * Scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(Scale, Scale);
            QtCanvas canvas(painter, QSize(drawn->Width(), drawn->Height()), true, TableFace);
            drawing::Replay(*drawn, canvas);
        }
        m_document->addResource(QTextDocument::ImageResource, name, PngOf(Greys(image)));
        m_cursor.insertImage(format);
    }

    const NoteContent& m_content;
    Setting m_setting;
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    bool m_started = false;
    bool m_freshBlock = false;
};

double PerMm(int dotsPerInch)
{
    return dotsPerInch / 25.4;
}

QRectF Scaled(const drawing::NoteSheetRect& r, double perMm)
{
    return {r.left * perMm, r.top * perMm, r.Width() * perMm, r.Height() * perMm};
}

// The laid out note: its text document in the device's dots, a page of it for each sheet
// after the first, and each section's sheet in the contents.
struct LaidOutNote
{
    std::unique_ptr<QTextDocument> document;
    int sheets = 0;
    QSizeF page; // the text's room on a sheet, dots
    // Each section's sheet, drawn into its cell of the contents on the first sheet: written
    // into the text, it would have the whole text laid out again.
    std::vector<std::pair<QRectF, int>> contentsSheets;
};

LaidOutNote LayOut(const NoteContent& content, QPaintDevice& device, int dotsPerInch)
{
    const double perMm = PerMm(dotsPerInch);
    NoteDocumentBuilder builder(content, {perMm, true, true});
    LaidOutNote out;
    const drawing::NoteSheetRect room = drawing::NoteTextRoom(false);
    out.page = QSizeF(room.Width() * perMm, room.Height() * perMm);
    out.document = builder.Build(&device, out.page);
    QAbstractTextDocumentLayout* layout = out.document->documentLayout();
    out.sheets = std::max(1, out.document->pageCount());
    for (std::size_t i = 0; i < builder.headingBlocks.size() && i < builder.pageCellBlocks.size();
         ++i) {
        const QTextBlock heading = out.document->findBlockByNumber(builder.headingBlocks[i]);
        const QTextBlock cell = out.document->findBlockByNumber(builder.pageCellBlocks[i]);
        // a heading after a page break has its rect from where the text before it ended: its
        // bottom, its one line's, is on its sheet
        const int sheet = static_cast<int>((layout->blockBoundingRect(heading).bottom() - 1) /
                                           out.page.height()) +
                          1;
        out.contentsSheets.push_back({layout->blockBoundingRect(cell), sheet});
    }
    return out;
}

void DrawFrame(QPainter& painter, const drawing::NoteSheetFrame& frame, double perMm)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const drawing::NoteSheetLine& line : frame.lines) {
        QPen pen(Qt::black, (line.thick ? 0.5 : 0.25) * perMm);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 * perMm, line.y1 * perMm),
                         QPointF(line.x2 * perMm, line.y2 * perMm));
    }
    painter.setPen(Qt::black);
    for (const drawing::NoteSheetText& text : frame.texts) {
        QFont font(TableFace);
        // the capitals' height given, the em a little larger
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.height / 0.72 * perMm))));
        font.setItalic(true);
        const QRectF cell = Scaled(text.cell, perMm).adjusted(0.6 * perMm, 0, -0.6 * perMm, 0);
        const QString string = QString::fromStdString(text.text);
        const QFontMetricsF metrics(font, painter.device());
        const double advance = metrics.horizontalAdvance(string);
        painter.save();
        painter.setFont(font);
        const double baseline = cell.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        double x = text.centred ? cell.center().x() - advance / 2 : cell.left();
        // a text wider than its cell is narrowed into it
        if (advance > cell.width() && advance > 0) {
            painter.translate(cell.left(), baseline);
            painter.scale(cell.width() / advance, 1);
            painter.drawText(QPointF(0, 0), string);
        } else {
            painter.drawText(QPointF(x, baseline), string);
        }
        painter.restore();
    }
    painter.restore();
}

// Every sheet onto the device, from its first page on; the origin is the sheet's corner.
bool PaintSheets(QPagedPaintDevice& device, int dotsPerInch, const NoteContent& content,
                 QPointF sheetOrigin)
{
    LaidOutNote laid = LayOut(content, device, dotsPerInch);
    const double perMm = PerMm(dotsPerInch);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    QAbstractTextDocumentLayout* layout = laid.document->documentLayout();
    for (int sheet = 1; sheet <= laid.sheets; ++sheet) {
        if (sheet > 1 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.translate(-sheetOrigin);
        const drawing::NoteSheetFrame frame =
            drawing::NoteSheetOf(sheet, laid.sheets, content.note.title, content.year);
        DrawFrame(painter, frame, perMm);
        const QRectF room = Scaled(frame.text, perMm);
        const double top = (sheet - 1) * laid.page.height();
        painter.translate(room.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), laid.page));
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        // A line that starts right at the sheet's lower edge belongs to the next sheet, and one
        // that ends right at its upper edge to the one before; the layout draws whatever
        // touches its clip, and a PDF keeps clipped text in its text, so the clip stays a dot
        // inside the edges.
        context.clip = QRectF(0, top + 1, laid.page.width(), laid.page.height() - 2);
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        if (sheet == 1) {
            painter.setFont(CharFormat(TextFace, 12).font());
            painter.setPen(Qt::black);
            for (const auto& [cell, number] : laid.contentsSheets)
                painter.drawText(cell, Qt::AlignRight | Qt::AlignTop, QString::number(number));
        }
        painter.restore();
    }
    return painter.end();
}

void SetUpA4(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

std::string NoteYear(const core::DocumentPeople& people)
{
    return people.year.empty() ? std::to_string(QDate::currentDate().year()) : people.year;
}

std::unique_ptr<QTextDocument> NoteTextDocument(const NoteContent& content)
{
    NoteDocumentBuilder builder(content, {TextUnitsPerMm, false, false});
    return builder.Build();
}

QByteArray NotePdf(const NoteContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(content.note.title.documentName));
    writer.setCreator(QString::fromUtf8(WindowCaption));
    SetUpA4(writer);
    writer.setResolution(PdfResolution);
    if (!PaintSheets(writer, PdfResolution, content, QPointF(0, 0)))
        return {};
    return bytes;
}

QByteArray NoteOdt(const NoteContent& content)
{
    const std::unique_ptr<QTextDocument> document = NoteTextDocument(content);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get()))
        return {};
    return bytes;
}

bool PrintNote(QPagedPaintDevice& device, const std::function<void(int)>& setResolution,
               const NoteContent& content)
{
    SetUpA4(device);
    setResolution(PdfResolution);
    // a printer keeps margins of its own: the painter's origin is their corner, not the sheet's
    const QRect paint = device.pageLayout().paintRectPixels(PdfResolution);
    return PaintSheets(device, PdfResolution, content, paint.topLeft());
}

int NoteSheetCount(const NoteContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpA4(writer);
    writer.setResolution(PdfResolution);
    return LayOut(content, writer, PdfResolution).sheets;
}

} // namespace files

#include "CalculationNoteFiles.moc"
