/*
 * Decides from argv whether the program opens its windows or does one job on the console and ends
 * with an exit code. Parse gathers the arguments into a Request, and RunCommandLine then judges
 * them in a fixed order: errors, help, version, import, batch. Later checks rely on what earlier
 * ones have ruled out. Only a batch creates a Qt application here, once its arguments have passed.
 * A separate pair of functions swaps Qt's message handler around the start of the windows, and
 * both share the replaced handler through one global.
 */
#include "app/CommandLine.h"

#include "app/Batch.h"
#include "app/Console.h"
#include "app/ImportCommand.h"
#include "files/BundledFonts.h"
#include "files/DocumentPeopleSettings.h"
#include "files/ResultsExport.h"
#include "files/ShownText.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace app {

namespace {

constexpr char Usage[] =
    "Использование:\n"
    "  formcutter [FILE.fcut]                        открыть окна программы (и в них файл "
    "расчета)\n"
    "  formcutter --batch FILE.fcut... --out DIR [--no-ЧАСТЬ...]\n"
    "                                                рассчитать файлы расчета без окон\n"
    "  formcutter --import PART.dxf --out FILE.fcut  профиль детали из чертежа DXF в файл "
    "расчета\n"
    "  formcutter --help | --help-all | --version\n";

// The %1 is replaced by LeaveOutHelp's lines, which bring their own line ends, so no newline
// follows it here. The replacement covers every %1, so the text must not hold another.
constexpr char Help[] =
    "\n"
    "Расчет фасонных резцов. Без параметров открывает окна программы; с файлом расчета\n"
    "FILE.fcut открывает его в них.\n"
    "Пакетный режим рассчитывает файлы без окон и без экрана. С одним файлом он записывает в\n"
    "папку DIR все результаты, которые перечислены ниже у параметров --no-...; с несколькими\n"
    "файлами A.fcut B.fcut ... — то же в папки DIR/A, DIR/B ..., рассчитывая их параллельно.\n"
    "На каждый файл — одна строка итога.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help              показать эту справку\n"
    "  --help-all              показать справку и параметры Qt для окон\n"
    "  -v, --version           показать версию программы\n"
    "  --batch FILE.fcut...    пакетный режим: рассчитать файлы расчета без окон\n"
    "  --out DIR               папка для результатов пакетного режима\n"
    "  --people FILE           подписи основной надписи чертежей (JSON: developer, checker,\n"
    "                          techControl, normControl, approver, organisation, year);\n"
    "                          без него — подписи из настроек программы\n"
    "%1"
    "  --import PART.dxf       профиль детали из чертежа DXF записать в файл расчета --out\n"
    "                          FILE.fcut; к нему --kind prismatic|circular, --gamma G,\n"
    "                          --alfa A, --rmax R и --tolerance h12 (или ES/EI, мм);\n"
    "                          без них: призматический резец, 10°, 12°, h12\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — ошибка командной строки или нет экрана для окон, 2 — файл\n"
    "не принят или расчет прерван, 3 — результаты или итог не записаны; у нескольких файлов —\n"
    "худший из кодов.\n";

constexpr char QtHelp[] = "\n"
                          "Параметры Qt для окон (в пакетном режиме не применяются):\n"
                          "  -platform ИМЯ           платформа окон (xcb, wayland ...)\n"
                          "  -display ДИСПЛЕЙ        дисплей X11\n"
                          "  -style СТИЛЬ            стиль окон\n"
                          "  -stylesheet ФАЙЛ        таблица стилей окон\n"
                          "  -platformtheme ИМЯ      тема платформы\n"
                          "  -platformpluginpath ПУТЬ папка модулей платформы\n"
                          "  -plugin ИМЯ             дополнительный модуль ввода\n"
                          "  -qwindowgeometry ГЕОМ   размер и место первого окна\n"
                          "  -qwindowtitle ТЕКСТ     заголовок первого окна\n"
                          "  -qwindowicon ФАЙЛ       значок окон\n"
                          "  -reverse                окна справа налево\n"
                          "  -session ИМЯ            сеанс, который восстановить\n";

// Qt's own options of the windows, with a value or without; the windows take them.
struct QtOption
{
    std::string_view name;
    // True when the option takes a value, either after '=' or as the next argument, which Parse
    // then skips.
    bool value;
};
// The size is written out and has to grow with the list: a longer list would not compile, and a
// shorter one would leave entries with empty names.
constexpr std::array<QtOption, 21> QtOptions{{
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"display", true},         {"style", true},
    {"stylesheet", true},      {"session", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"geometry", true},
    {"title", true},           {"name", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
    {"testability", false},
}};

const QtOption* QtOptionOf(std::string_view argument)
{
    if (!argument.starts_with('-'))
        return nullptr;
    // One dash or two are accepted: --platform=xcb loses two characters and then everything from
    // '=', leaving platform to look up. Without '=' find gives npos, and substr keeps the whole
    // name.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    argument = argument.substr(0, argument.find('='));
    for (const QtOption& option : QtOptions)
        if (option.name == argument)
            return &option;
    return nullptr;
}

// The part of the outputs a "--no-NAME" leaves out; null for any other argument.
const files::ExportPartName* LeftOutPart(std::string_view argument)
{
    if (!argument.starts_with("--no-"))
        return nullptr;
    // Drops the five characters of --no-, so --no-report is looked up as report. An unlisted name
    // gives null, and Parse ends in its unknown option error.
    argument.remove_prefix(5);
    for (const files::ExportPartName& part : files::ExportPartNames)
        if (part.name == argument)
            return &part;
    return nullptr;
}

// The help's lines of the batch's outputs, one for each part that can be left out.
QByteArray LeaveOutHelp()
{
    QByteArray lines;
    for (const files::ExportPartName& part : files::ExportPartNames) {
        QByteArray option = "  --no-" + QByteArray(part.name.data(), part.name.size());
        // Padding to 25 columns plus one space starts the descriptions where those of Help's other
        // options start. The space also keeps a longer option apart from its text.
        option = option.leftJustified(25) + ' ';
        lines +=
            option + "не записывать " + QByteArray(part.files.data(), part.files.size()) + '\n';
    }
    return lines;
}

// What the arguments ask for.
struct Request
{
    bool help = false;
    bool helpAll = false;
    bool version = false;
    bool batch = false;
    std::vector<QByteArray> designs;
    // Unset when --out is missing, empty when its name is empty; batch mode reports the two
    // differently.
    std::optional<QByteArray> out;
    ImportOptions import; // with --import: its drawing named
    std::optional<QByteArray> importDrawing;
    bool importing = false;
    // Counted because out keeps only the last value, which would hide a repeated --out.
    int outCount = 0;
    files::ExportParts parts;
    std::optional<QByteArray> people; // --people FILE
    QByteArray batchOption;           // the first option of the batch alone met (--out, --no-...)
    std::vector<QByteArray> files;    // for the windows; in batch mode, stray
    QByteArray qtOption;              // the first of Qt's options met
    QString error;                    // the first usage error met
};

// The value an option of --import sets, null for another option.
QByteArray OptionName(const QByteArray& arg)
{
    // Cuts at the first '=', so --gamma=10 gives --gamma.
    const qsizetype equals = arg.indexOf('=');
    return equals < 0 ? arg : arg.left(equals);
}

// Returns the address of a field inside r, so Parse fills all these options with the same code.
// The pointer holds only while r stays in place.
std::optional<QByteArray>* ImportValue(Request& r, const QByteArray& arg)
{
    const QByteArray name = OptionName(arg);
    if (name == "--import")
        return &r.importDrawing;
    if (name == "--kind")
        return &r.import.kind;
    if (name == "--gamma")
        return &r.import.gamma;
    if (name == "--alfa")
        return &r.import.alfa;
    if (name == "--rmax")
        return &r.import.Rmax;
    if (name == "--tolerance")
        return &r.import.tolerance;
    return nullptr;
}

// Walks the arguments once and goes on after an error. Combinations of options are left to
// RunCommandLine, since they are known only after the last argument.
Request Parse(int argc, char* argv[])
{
    Request r;
    const auto fail = [&](QString why) {
        if (r.error.isEmpty())
            r.error = std::move(why);
    };
    bool options = true;
    bool listing = false; // right after --batch, where its files are listed
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const std::string_view view(argv[i]);
        // A lone '-' counts as a file name, as does everything after --. In --batch a.fcut b.fcut
        // --out d c.fcut the first two become designs, while c.fcut lands in files, because --out
        // has ended the list, and is refused later as stray.
        if (!options || arg == "-" || !arg.startsWith('-')) {
            (listing ? r.designs : r.files).push_back(arg);
            continue;
        }
        listing = false;
        if (arg == "--") {
            options = false;
            // With no design listed yet, names behind -- still belong to --batch, so --batch --
            // -a.fcut takes -a.fcut as a design. Otherwise they go to files.
            listing = r.batch && r.designs.empty();
            continue;
        }
        if (arg == "-h" || arg == "-?" || arg == "--help") {
            r.help = true;
        } else if (arg == "--help-all") {
            r.helpAll = true;
        } else if (arg == "-v" || arg == "--version") {
            r.version = true;
        } else if (arg == "--batch" || arg.startsWith("--batch=")) {
            if (r.batch)
                fail(QString::fromUtf8("--batch задается один раз; файлы расчета перечисляются "
                                       "после него"));
            r.batch = true;
            listing = true;
            if (arg.startsWith("--batch=")) {
                // Skips the 8 characters of --batch=. The list stays open, so more designs may
                // follow as separate arguments.
                const QByteArray name = arg.mid(8);
                if (name.isEmpty())
                    fail(QString::fromUtf8("--batch= без имени файла расчета"));
                else
                    r.designs.push_back(name);
            }
        } else if (const files::ExportPartName* part = LeftOutPart(view)) {
            r.parts.Leave(part->part);
            if (r.batchOption.isEmpty())
                r.batchOption = arg;
        } else if (arg == "--people" || arg.startsWith("--people=")) {
            if (r.batchOption.isEmpty())
                r.batchOption = "--people";
            if (arg == "--people") {
                if (i + 1 >= argc) {
                    fail(QString::fromUtf8("после --people нужен файл подписей"));
                    // No argument is left, so this ends the loop; reading on would take the null
                    // at argv[argc].
                    continue;
                }
                r.people = QByteArray(argv[++i]);
            } else {
                r.people = arg.mid(9);
            }
        } else if (arg == "--out" || arg.startsWith("--out=")) {
            ++r.outCount;
            if (r.batchOption.isEmpty())
                r.batchOption = "--out";
            if (arg == "--out") {
                if (i + 1 >= argc) {
                    fail(QString::fromUtf8("после --out нужна папка DIR"));
                    continue;
                }
                r.out = QByteArray(argv[++i]);
            } else {
                r.out = arg.mid(6);
            }
        } else if (std::optional<QByteArray>* value = ImportValue(r, arg)) {
            const QByteArray name = OptionName(arg);
            // Both --gamma=10 and --gamma 10 are taken, and a repeated option overwrites the
            // earlier value.
            if (arg.contains('='))
                *value = arg.mid(arg.indexOf('=') + 1);
            else if (i + 1 < argc)
                *value = QByteArray(argv[++i]);
            else
                fail(QString::fromUtf8("после ") + QString::fromLatin1(name) +
                     QString::fromUtf8(" нужно значение"));
            if (name == "--import") {
                r.importing = true;
                // Empty when the value is missing, where fail has already recorded the error, or
                // for --import= with no name, which RunCommandLine refuses.
                r.import.drawing = value->value_or(QByteArray());
            }
        } else if (const QtOption* option = QtOptionOf(view)) {
            if (r.qtOption.isEmpty())
                r.qtOption = arg;
            // Steps over xcb in -platform xcb, so that it is not counted as a design file;
            // -platform=xcb already carries its value.
            if (option->value && !arg.contains('=') && i + 1 < argc)
                ++i;
        } else {
            fail(QString::fromUtf8("неизвестный параметр ") + files::ShownPath(arg));
        }
    }
    return r;
}

bool Write(std::FILE* stream, const QByteArray& bytes)
{
    // Success needs the flush too: fwrite may only fill the stream's buffer, and a full disk would
    // then first show in fflush.
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

int UsageError(const QString& why)
{
    Write(stderr,
          files::TerminalBytes(QStringLiteral("formcutter: ") + why + QStringLiteral("\n\n")) +
              QByteArray(Usage) + QByteArray("Подробнее: formcutter --help\n"));
    return BatchUsageError;
}

// A text the program prints and nothing else: a lost help is a failed run.
int Printed(const QByteArray& text)
{
    return Write(stdout, text) ? BatchDone : BatchNotWritten;
}

// Counts unknown options as the program's own. So -style fusion a.fcut opens the windows, while -x
// a.fcut goes on to the unknown option error instead of being passed over.
bool HasOwnOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg.starts_with('-') && arg != "-" && !QtOptionOf(arg))
            return true;
    }
    return false;
}

// The streams carry the run's own texts only; the platform's notes (an unset runtime folder of
// the offscreen platform, say) are not the user's concern.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only a fatal message gets through. Its text is written before abort, so the run does not end
    // without a reason.
    if (type == QtFatalMsg) {
        std::fputs(files::TerminalBytes(message + QStringLiteral("\n")).constData(), stderr);
        std::abort();
    }
}

// The handler NoDisplay replaces: it receives the messages passed on, and EndDisplayCheck puts it
// back.
QtMessageHandler g_windowsHandler = nullptr;

void NoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // While this handler is installed, a fatal message is taken to mean a missing display. Other
    // messages go on to the earlier handler, except those of the qt.qpa categories.
    if (type != QtFatalMsg) {
        // the platform's own account of a missing display, in English, the message below gives
        if (context.category && std::string_view(context.category).starts_with("qt.qpa"))
            return;
        if (g_windowsHandler)
            g_windowsHandler(type, context, message);
        else
            std::fputs(files::TerminalBytes(message + QStringLiteral("\n")).constData(), stderr);
        return;
    }
    std::fputs(files::TerminalBytes(
                   QString::fromUtf8("formcutter: окна программы не открываются: нет экрана "
                                     "(дисплея), к которому можно подключиться.\nБез экрана "
                                     "работает пакетный режим: formcutter --batch FILE.fcut "
                                     "--out DIR\n"))
                   .constData(),
               stderr);
    // _Exit runs no destructors or exit handlers and may leave streams unflushed, so the message
    // is flushed first. Not returning also keeps Qt from aborting, which gives exit code 1.
    std::fflush(stderr);
    std::_Exit(BatchUsageError);
}

} // namespace

// Must not be called twice without EndDisplayCheck between: NoDisplay would be stored as its own
// predecessor and pass messages to itself without end.
void ExitClearlyWithoutDisplay()
{
    g_windowsHandler = qInstallMessageHandler(NoDisplay);
}

// Needed once the application exists, or a later fatal message of another cause would be reported
// as a missing display.
void EndDisplayCheck()
{
    qInstallMessageHandler(g_windowsHandler);
}

std::optional<int> RunCommandLine(int argc, char* argv[])
{
    const Request request = Parse(argc, argv);
    if (!HasOwnOption(argc, argv)) {
        if (request.files.size() > 1) {
            UseStartingConsole();
            return UsageError(QString::fromUtf8("окна открывают один файл расчета, а не ") +
                              QString::number(request.files.size()));
        }
        return std::nullopt;
    }
    UseStartingConsole();
    if (!request.error.isEmpty())
        return UsageError(request.error);
    // Comes after the error test, so --help beside an unknown option gives the usage error, not
    // the help.
    if (request.help || request.helpAll)
        return Printed(QByteArray(Usage) + QByteArray(Help).replace("%1", LeaveOutHelp()) +
                       (request.helpAll ? QtHelp : ""));
    if (request.version)
        return Printed("formcutter " FORMCUTTER_VERSION "\n");
    if (request.importing) {
        if (request.batch)
            return UsageError(QString::fromUtf8("--import и --batch вместе не задаются"));
        if (request.batchOption.startsWith("--no-"))
            return UsageError(files::ShownPath(request.batchOption) +
                              QString::fromUtf8(" служит только пакетному режиму --batch"));
        // The same option names a file here and a folder in batch mode.
        if (!request.out || request.out->isEmpty() || request.outCount > 1)
            return UsageError(
                QString::fromUtf8("--import нужен один файл расчета --out FILE.fcut"));
        if (!request.files.empty() || !request.qtOption.isEmpty() ||
            request.import.drawing.isEmpty())
            return UsageError(
                QString::fromUtf8("--import PART.dxf --out FILE.fcut, и больше ничего"));
        ImportOptions options = request.import;
        options.design = *request.out;
        return RunImport(options, stderr);
    }
    const ImportOptions& i = request.import;
    // Reached only without --import, so its settings are out of place, beside --batch as much as
    // alone.
    if (i.kind || i.gamma || i.alfa || i.Rmax || i.tolerance)
        return UsageError(QString::fromUtf8("--kind, --gamma, --alfa, --rmax и --tolerance служат "
                                            "только --import"));
    if (!request.batch)
        return UsageError(files::ShownPath(request.batchOption) +
                          QString::fromUtf8(" служит только пакетному режиму --batch"));
    if (!request.qtOption.isEmpty())
        return UsageError(QString::fromUtf8("пакетный режим работает без окон: параметр окон ") +
                          files::ShownPath(request.qtOption) + QString::fromUtf8(" ему не нужен"));
    if (request.designs.empty())
        return UsageError(
            QString::fromUtf8("пакетному режиму нужен файл расчета --batch FILE.fcut"));
    if (!request.out)
        return UsageError(QString::fromUtf8("пакетному режиму нужна папка --out DIR"));
    if (request.outCount > 1)
        return UsageError(QString::fromUtf8("--out задается один раз"));
    if (request.out->isEmpty())
        return UsageError(QString::fromUtf8("--out задан пустым именем папки"));
    if (!request.files.empty())
        return UsageError(QString::fromUtf8("лишний аргумент ") +
                          files::ShownPath(request.files.front()) +
                          QString::fromUtf8(": файлы расчета перечисляются сразу после --batch"));
    QString why;
    // Checked before anything is calculated: a/x.fcut and b/x.fcut would both write into DIR/x, so
    // the pair is refused. A single design passes.
    if (!BatchFoldersDistinct(request.designs, &why))
        return UsageError(why);

    // no display is needed or wanted: the batch paints its report offscreen, and Qt's options
    // of the windows have been refused above
    BlockStopSignals();
    // Has to precede the QGuiApplication, whose constructor picks the platform. It overrides a
    // value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    // Qt gets the program's name alone, none of the batch's arguments. QGuiApplication keeps
    // referring to argc and argv, so both are declared before it and outlive it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QStringLiteral("formcutter"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMCUTTER_VERSION));
    files::UseBundledFonts();
    // The saved names are the default; a --people file replaces them as a whole, not field by
    // field.
    BatchOptions options{request.parts, files::SavedDocumentPeople()};
    if (request.people) {
        auto read = files::ReadDocumentPeopleFile(*request.people);
        if (const QString* refusal = std::get_if<QString>(&read)) {
            std::fputs(files::TerminalBytes(*refusal + QStringLiteral("\n")).constData(), stderr);
            // An unreadable or refused file of names ends the run before any design is read.
            return BatchRefused;
        }
        options.people = std::get<core::DocumentPeople>(read);
    }
    return RunBatch(request.designs, *request.out, stdout, stderr, options);
}

} // namespace app
