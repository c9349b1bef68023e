#include "files/QtCanvas.h"

#include "core/Arithmetic.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The texts of the pictures: fonts resolved once, and on the black-and-white surfaces the
// stamps that repeat a text's pixels without laying it out again.
namespace files {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt sizes a font by its em; the canvas by the whole cell (ascent plus descent). Scale the em
// down until the cell fits the height asked for. A negative height asks for the em itself.
QFont ToQFont(const drawing::Font& f, const QString& face, bool smooth)
{
    const int height = std::max(1, std::abs(f.height));
    QFont font(face);
    font.setPixelSize(height);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    const int cell = QFontMetrics(font).height();
    if (f.height > 0 && cell > height)
        font.setPixelSize(
            std::max(1, core::RoundToInt(static_cast<long double>(height) * height / cell)));
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

void QtCanvas::SetFont(const drawing::Font& font)
{
    // the escapement turns the painter, not the font
    if (font.face != m_font.face || font.height != m_font.height || font.bold != m_font.bold ||
        font.italic != m_font.italic)
        m_resolvedValid = false;
    m_font = font;
}

const QFont& QtCanvas::ResolvedFont()
{
    if (!m_resolvedValid) {
        m_resolved = ToQFont(
            m_font, m_face.isEmpty() ? QString::fromStdString(m_font.face) : m_face, !m_monochrome);
        // on paper the outlines are drawn as they are, unhinted (and read much faster)
        if (m_painter)
            m_resolved.setHintingPreference(QFont::PreferNoHinting);
        m_resolvedAscent = QFontMetrics(m_resolved).ascent();
        // only the stamps read it, and a canvas over a painter takes none
        if (!m_painter)
            m_resolvedKey = m_resolved.toString().toStdString();
        m_resolvedValid = true;
    }
    return m_resolved;
}

const QtCanvas::TextStamp* QtCanvas::StampOf(const QString& text)
{
    ResolvedFont();
    // everything that decides the pixels: the font as resolved, the turn and the text
    const std::string key =
        m_resolvedKey + '\n' + std::to_string(m_font.escapement) + '\n' + text.toStdString();
    const auto found = m_stamps.find(key);
    if (found != m_stamps.end()) {
        // taking a stamp costs more than painting the text: it is taken the second time only
        if (!found->second)
            found->second = TakeStamp(text);
        return &*found->second;
    }
    // the drawings have a few hundred distinct texts; numbers typed without end should not
    // make the memory grow without end
    if (m_stamps.size() >= 1024)
        m_stamps.clear();
    m_stamps.emplace(key, std::nullopt);
    return nullptr;
}

QtCanvas::TextStamp QtCanvas::TakeStamp(const QString& text)
{
    const QFont& font = ResolvedFont();
    // Painted as TextOut paints it, on a white scratch picture over the box the text's turned
    // cell can reach. The box is reckoned from the font alone, since measuring the text would
    // lay it out once more: every character at most as wide as the widest glyph or the cell
    // height, and a cell's height to spare all round for glyphs that reach out of the cell.
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int length = static_cast<int>(text.size()) * std::max(metrics.maxWidth(), h);
    QTransform turn;
    turn.rotate(-m_font.escapement / 10.0);
    const QRect box = turn.mapRect(QRect(-h, -h, length + 2 * h, 3 * h));
    if (m_scratch.width() < box.width() || m_scratch.height() < box.height() ||
        m_scratch.format() != m_image->format())
        m_scratch = QImage(std::max(box.width(), m_scratch.width()),
                           std::max(box.height(), m_scratch.height()), m_image->format());
    const QRgb white = QColor(Qt::white).rgb();
    const qsizetype rowBytes = static_cast<qsizetype>(box.width()) * sizeof(QRgb);
    for (int y = 0; y < box.height(); ++y)
        std::memset(m_scratch.scanLine(y), 0xff, static_cast<std::size_t>(rowBytes));
    {
        QPainter p(&m_scratch);
        p.setClipRect(QRect(0, 0, box.width(), box.height()));
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.translate(-box.left(), -box.top());
        p.rotate(-m_font.escapement / 10.0);
        p.setPen(Qt::black);
        p.drawText(QPoint(0, m_resolvedAscent), text);
    }
    TextStamp stamp;
    const std::vector<QRgb> blank(static_cast<std::size_t>(box.width()), white);
    for (int y = 0; y < box.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
        if (std::memcmp(row, blank.data(), static_cast<std::size_t>(rowBytes)) == 0)
            continue;
        for (int x = 0; x < box.width();) {
            if (row[x] == white) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < box.width() && row[x] != white)
                ++x;
            stamp.push_back({y + box.top(), start + box.left(), x - start});
        }
    }
    return stamp;
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = ToQString(text);
    // stamps are pixels: a picture drawn as paths on paper paints its texts as texts
    const QImage::Format format = m_image ? m_image->format() : QImage::Format_Invalid;
    if (m_monochrome && m_brushStyle == drawing::BrushStyle::Clear &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied)) {
        if (const TextStamp* stamp = StampOf(s)) {
            const QRgb rgb = Shade(m_font.color).rgb();
            for (const TextRun& run : *stamp)
                FillBox(x + run.dx, y + run.dy, x + run.dx + run.length, y + run.dy + 1, rgb);
            return;
        }
    }
    if (!WithinReach({x, y}))
        return;
    const QFont& font = ResolvedFont();
    Paint([&](QPainter& p) {
        const QTransform surface = p.worldTransform();
        p.setRenderHint(QPainter::TextAntialiasing, !m_monochrome);
        p.setFont(font);
        p.translate(x, y);
        p.rotate(-m_font.escapement / 10.0);
        if (m_brushStyle == drawing::BrushStyle::Solid) {
            const QFontMetrics metrics(font);
            p.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                       Shade(m_brushColor));
        }
        p.setPen(Shade(m_font.color));
        p.drawText(QPoint(0, m_resolvedAscent), s);
        p.setWorldTransform(surface);
    });
}

int QtCanvas::TextWidth(std::string_view text)
{
    return QFontMetrics(ResolvedFont()).horizontalAdvance(ToQString(text));
}

} // namespace files
