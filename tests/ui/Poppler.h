#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
