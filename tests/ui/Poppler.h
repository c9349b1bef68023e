#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// Poppler's tools read a saved PDF file as any other program would.

// Runs one of the tools on a file and returns what it printed; empty when it failed.
inline QString Poppler(const char* tool, QStringList arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(tool), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PageCount(const QString& pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text on the page; a layout option ("-layout", "-raw") chooses how it is ordered.
inline QString PdfText(const QString& pdf, const char* layout = nullptr)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        arguments << QString::fromUtf8(layout);
    return Poppler("pdftotext", arguments << pdf << QStringLiteral("-"));
}

// Every word pdftotext finds on the page, with its box in points.
struct PdfWord
{
    QString text;
    QRectF box;
};
inline std::vector<PdfWord> PdfWords(const QString& pdf, int page, QSizeF* size)
{
    const QString html =
        Poppler("pdftotext", {"-bbox", "-enc", "UTF-8", "-f", QString::number(page), "-l",
                              QString::number(page), pdf, "-"});
    const QRegularExpression pageSize(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const auto sized = pageSize.match(html);
    if (sized.hasMatch())
        *size = QSizeF(sized.captured(1).toDouble(), sized.captured(2).toDouble());
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
