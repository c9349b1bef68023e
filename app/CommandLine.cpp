#include "app/CommandLine.h"

#include "app/Batch.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// Only the options of this program leave the windows closed; the options of Qt itself
// (-platform, -style...) are the windows' own.
bool HasOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        for (const char* name : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (arg == name)
                return true;
        if (arg.startsWith("--batch") || arg.startsWith("--out"))
            return true;
    }
    return false;
}

int UsageError(const QCommandLineParser& parser, const QString& why)
{
    std::fprintf(stderr, "formcutter: %s\n\n%s", why.toUtf8().constData(),
                 parser.helpText().toUtf8().constData());
    return BatchUsageError;
}

// The streams carry the run's own texts only; the platform's notes (an unset runtime folder of
// the offscreen platform, say) are not the user's concern.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        std::abort();
    }
}

} // namespace

std::optional<int> RunCommandLine(int argc, char* argv[])
{
    if (!HasOption(argc, argv))
        return std::nullopt;
    // no display is needed or wanted: the batch paints its report offscreen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("formcutter"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMCUTTER_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(
        "Расчет фасонных резцов. Без параметров открывает окна программы; с файлом расчета "
        "FILE.fcut открывает его.\nПакетный режим: formcutter --batch FILE.fcut --out DIR "
        "рассчитывает файл без окон и записывает в папку DIR results.json, report.pdf, "
        "tables/*.csv, cutter-profile.csv, cutter.dxf и part.dxf.\nКоды выхода: 0 — готово, "
        "1 — ошибка командной строки, 2 — файл не принят или расчет прерван, 3 — результаты "
        "не записаны."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption batch(QStringLiteral("batch"),
                                   QString::fromUtf8("Рассчитать файл расчета без окон."),
                                   QStringLiteral("FILE.fcut"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QString::fromUtf8("Папка для результатов пакетного режима."),
                                 QStringLiteral("DIR"));
    parser.addOption(batch);
    parser.addOption(out);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QString::fromUtf8("Файл расчета, который открыть в окнах."),
                                 QStringLiteral("[FILE.fcut]"));

    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return BatchDone;
    }
    if (parser.isSet(version)) {
        std::printf("formcutter %s\n", FORMCUTTER_VERSION);
        return BatchDone;
    }
    if (!parser.isSet(batch))
        return UsageError(parser,
                          QString::fromUtf8("--out служит только пакетному режиму --batch"));
    if (!parser.isSet(out))
        return UsageError(parser, QString::fromUtf8("пакетному режиму нужна папка --out DIR"));
    if (!parser.positionalArguments().isEmpty())
        return UsageError(parser, QString::fromUtf8("лишние аргументы: ") +
                                      parser.positionalArguments().join(QLatin1Char(' ')));
    if (parser.values(batch).size() > 1 || parser.values(out).size() > 1)
        return UsageError(parser, QString::fromUtf8("--batch и --out задаются по одному разу"));
    return RunBatch(parser.value(batch), parser.value(out), stdout, stderr);
}

} // namespace app
