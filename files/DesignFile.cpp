/*
 * Turns a design into JSON bytes and back, and words the text of the box shown when either
 * direction fails. On opening, the bytes are read under a size limit, parsed, checked for format,
 * version and unknown keys, and then read section by section. Numbers travel as texts, converted
 * between the file's decimal separator and the system's, so a typed text survives where it still
 * reads as the same double. The readers report trouble by throwing a Refusal, which ReadDesignFile
 * catches and turns into text, so the first problem met ends the reading. Saving uses the same
 * name tables in the other direction and writes numbers with the point.
 */
#include "files/DesignFile.h"

#include "core/ArithmeticFault.h"
#include "core/CutterBody.h"
#include "core/EchoedText.h"
#include "core/NumericEntry.h"
#include "core/SegmentInput.h"
#include "core/ToleranceClasses.h"
#include "files/RegularFile.h"
#include "files/ShownText.h"
#include "files/SystemError.h"
#include "files/SystemPath.h"
#include "files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace files {

namespace {

// Written by DesignFileBytes and compared exactly by CheckFormat, so changing this text makes the
// files already saved unreadable.
const QString Format = QStringLiteral("formcutter-design");
// CheckFormat accepts this one number and no other. Raising it refuses the files saved under the
// old one unless the check is widened too; the body and drawing sections avoid that by being
// optional.
constexpr int Version = 1;

// Where in the file a refusal lies and what is wrong there; the box text is formed at the top.
struct Refusal
{
    // Empty when the refusal concerns the file as a whole; RefusalText then prints the reason
    // alone.
    QString place;
    // Worded in lower case and without a final stop, since RefusalText adds both. It must not be
    // empty when the place is empty, because the first character of the joined text is
    // capitalised.
    QString what;
};

// Being noreturn lets the readers that return a value, and the switch in ReadDesignBytes, go on
// after a check without a dummy return or a break. Refusal has no base class, so a handler for
// std::exception does not catch it.
[[noreturn]] void Refuse(QString place, QString what)
{
    throw Refusal{std::move(place), std::move(what)};
}

// Puts the text between the marks unchanged. Names and values taken from the JSON go through
// QuotedValue instead, which shortens and neutralises them first.
QString Quoted(const QString& text)
{
    return QString::fromUtf8("«") + text + QString::fromUtf8("»");
}

// A name or a value the file holds, echoed in a refusal: shown so that it can neither break nor
// turn the message, and cut when long.
QString QuotedValue(const QString& text)
{
    return Quoted(QString::fromStdString(core::EchoedValue(text.toStdString())));
}

// Builds the place from the outside in: owner "участок 2" and key "kind" give "участок 2, поле
// «kind»". An empty owner means a key of the root object.
QString FieldPlace(const QString& owner, const QString& key)
{
    const QString field = QString::fromUtf8("поле ") + QuotedValue(key);
    return owner.isEmpty() ? field : owner + QStringLiteral(", ") + field;
}

// The number counts from 1, as ReadDesign passes it, not from the array index.
QString SegmentOwner(int number)
{
    return QString::fromUtf8("участок %1").arg(number);
}

const QString CutterOwner = QString::fromUtf8("резец");

// One row pairs an enumerator with its spelling in the file. The text points to a string literal,
// so NameOf can hand the pointer out without copying.
template <typename Value> struct Name
{
    Value value;
    const char* text;
};

// These spellings are part of the file format, read through ValueOf and written through NameOf.
// The refusal in ReadCutter lists them by hand, so a new kind has to be added there as well.
constexpr std::array<Name<core::CutterKind>, 2> CutterKinds{{
    {core::CutterKind::Prismatic, "prismatic"},
    {core::CutterKind::Circular, "circular"},
}};
// The refusal in ReadSegment repeats these four words by hand; keep the two in step.
constexpr std::array<Name<core::SegmentKind>, 4> SegmentKinds{{
    {core::SegmentKind::Cylindrical, "cylinder"},
    {core::SegmentKind::Conical, "cone"},
    {core::SegmentKind::ConcaveArc, "concave"},
    {core::SegmentKind::ConvexArc, "convex"},
}};
// The words of the axial list; ReadAxial names them again in its refusal.
constexpr std::array<Name<core::DimensioningSystem>, 3> Systems{{
    {core::DimensioningSystem::Open, "open"},
    {core::DimensioningSystem::Enveloping, "enveloping"},
    {core::DimensioningSystem::Enveloped, "enveloped"},
}};

template <typename Value, std::size_t N>
const char* NameOf(const std::array<Name<Value>, N>& names, Value value)
{
    // A value without a row falls through to the empty text and raises no error, so a new
    // enumerator needs its row before designs using it are saved.
    for (const Name<Value>& n : names)
        if (n.value == value)
            return n.text;
    return "";
}

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const std::array<Name<Value>, N>& names, const QString& text)
{
    // The comparison is exact and case-sensitive: "cone" is found, "Cone" gives nullopt, and the
    // caller words the refusal because it knows the place.
    for (const Name<Value>& n : names)
        if (text == QLatin1String(n.text))
            return n.value;
    return std::nullopt;
}

// The cutter's fields, Rmax for a circular cutter only.
struct CutterField
{
    const char* key;
    // A pointer to member, so one loop can write all the plain cutter texts. Rmax has no row
    // because it is optional in DesignCutter and depends on the kind.
    std::string core::DesignCutter::*member;
};
// Used for writing. ReadCutter names the same keys itself, so a new field must be added in both
// places, and in the lists of known keys there.
constexpr std::array<CutterField, 4> CutterFields{{
    {"gamma", &core::DesignCutter::gamma},
    {"alfa", &core::DesignCutter::alfa},
    {"Lmax", &core::DesignCutter::Lmax},
    {"Dmax", &core::DesignCutter::Dmax},
}};

void RefuseUnknownKeys(const QJsonObject& object, std::initializer_list<QString> known,
                       const QString& owner)
{
    // QJsonObject returns its keys sorted, so of several unknown keys the first in that order is
    // named, whatever their order in the file.
    for (const QString& key : object.keys())
        if (std::find(known.begin(), known.end(), key) == known.end())
            Refuse(FieldPlace(owner, key), QString::fromUtf8("неизвестное поле"));
}

QJsonValue Required(const QJsonObject& object, const QString& key, const QString& owner)
{
    // An absent key gives an undefined value, while a JSON null is a defined one and passes here.
    // The type check in each caller then refuses the null with its own message.
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        Refuse(FieldPlace(owner, key), QString::fromUtf8("поле отсутствует"));
    return value;
}

QString RequiredText(const QJsonObject& object, const QString& key, const QString& owner)
{
    // Number fields come through here too, so "gamma": "10" is accepted and a bare 10 is refused.
    // Keeping numbers as texts preserves exactly what was typed, which a JSON number would lose.
    const QJsonValue value = Required(object, key, owner);
    if (!value.isString())
        Refuse(FieldPlace(owner, key),
               QString::fromUtf8("значение должно быть текстом в кавычках"));
    return value.toString();
}

// The double a number text converts to as the input converts it; none when it does not
// convert, or overflows (which the design run reports as typing does).
std::optional<double> NumberOf(const std::string& text, char separator)
{
    // Both failures give the same empty result, so callers cannot tell a malformed text from an
    // overflow. NumberTexts::Read needs that difference and converts the text itself.
    try {
        return static_cast<double>(core::TextToReal(text, separator));
    } catch (const core::ConversionError&) {
    } catch (const core::ArithmeticFault&) {
    }
    return std::nullopt;
}

// The same double, bit for bit: -0 is not 0.
bool SameNumber(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Replaces every occurrence and checks nothing, so the result may be no number or a different one;
// TextFor tests for that.
std::string WithSeparator(std::string text, char from, char to)
{
    if (from != to)
        std::replace(text.begin(), text.end(), from, to);
    return text;
}

// The shortest plain text that converts back to x exactly, with the separator given.
std::string ShortestText(double x, char separator)
{
    char buffer[400]; // the longest fixed-point double has some 330 characters
    // Without a precision to_chars gives the fewest digits that read back to the same double, and
    // the fixed format keeps an exponent out: 0.0125 gives "0.0125". It writes no terminating
    // zero, hence the string built up to written.ptr.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return WithSeparator(std::string(buffer, written.ptr), '.', separator);
}

// The text as the other separator's system reads it to the same double: the text itself with
// the separator changed where that holds, else the shortest text of the number.
std::string TextFor(const std::string& text, double number, char from, char to)
{
    // For "1,50" going from comma to point this is "1.50". It has one point and reads back as 1.5,
    // so it is kept with its trailing zero, where ShortestText would give "1.5".
    const std::string changed = WithSeparator(text, from, to);
    const std::optional<double> read = NumberOf(changed, to);
    // a plain number: the point the input reads as an exponent does not travel
    const bool plain = std::count(changed.begin(), changed.end(), '.') +
                           (to == '.' ? 0 : std::count(changed.begin(), changed.end(), to)) <=
                       1;
    // Both tests are needed: a text with two marks may still convert, and a text with one mark may
    // convert to another double. When the target is the point, it is counted once, not twice.
    if (plain && read && SameNumber(*read, number))
        return changed;
    return ShortestText(number, to);
}

// Reads the number texts of a file with its separator, exactly as the input reads them with
// that separator on any system; each text gets the system's separator, or where that would
// change its number, the shortest text of that number. A number too large for a double
// converts (to the overflow the input reports on typing it), so it is left to the design run.
class NumberTexts
{
public:
    // Both parameters are plain chars, so the compiler does not notice them swapped: the file's
    // separator comes first, the system's second.
    NumberTexts(char fileSeparator, char systemSeparator)
        : m_file(fileSeparator), m_system(systemSeparator)
    {}

    std::string Read(const QJsonObject& object, const QString& key, const QString& owner) const
    {
        const std::string text = RequiredText(object, key, owner).toStdString();
        try {
            // The conversion runs even when the separators agree, so a text that is no number is
            // refused here on any system.
            const double number = static_cast<double>(core::TextToReal(text, m_file));
            // With equal separators the text goes back untouched, without the rewriting that
            // TextFor may do.
            if (m_file == m_system)
                return text;
            return TextFor(text, number, m_file, m_system);
        } catch (const core::ConversionError&) {
            // The refusal echoes the text as the file holds it, before any change of separator, so
            // the user can find it there.
            Refuse(FieldPlace(owner, key), QString::fromUtf8("значение ") +
                                               QuotedValue(object.value(key).toString()) +
                                               QString::fromUtf8(" не является числом"));
        } catch (const core::ArithmeticFault&) {
        }
        // Reached only after an ArithmeticFault. The text is kept with its separator changed, so
        // that the design run meets the same overflow and reports it.
        return WithSeparator(text, m_file, m_system);
    }

private:
    char m_file;
    char m_system;
};

char FileSeparator(const QJsonObject& root)
{
    const QString key = QStringLiteral("decimalSeparator");
    const QString text = RequiredText(root, key, QString());
    // After this check the text is exactly one character long, which is what makes at(0) below
    // valid.
    if (text != QLatin1String(".") && text != QLatin1String(","))
        Refuse(FieldPlace(QString(), key),
               QString::fromUtf8("разделитель должен быть точкой или запятой, а не ") +
                   QuotedValue(text));
    return text.at(0).toLatin1();
}

void CheckFormat(const QJsonObject& root)
{
    const QString format = RequiredText(root, QStringLiteral("format"), QString());
    if (format != Format)
        Refuse(FieldPlace(QString(), QStringLiteral("format")),
               QString::fromUtf8("это не файл расчета фасонного резца (ожидается ") +
                   Quoted(Format) + QStringLiteral(")"));
    const QJsonValue version = Required(root, QStringLiteral("version"), QString());
    // The version must be a JSON number: 1 and 1.0 pass, 1.5 and the text "1" are refused.
    if (!version.isDouble() || version.toDouble() != Version)
        Refuse(
            FieldPlace(QString(), QStringLiteral("version")),
            QString::fromUtf8("версия файла не поддерживается (поддерживается %1)").arg(Version));
}

QJsonObject RequiredObject(const QJsonObject& object, const QString& key, const QString& owner)
{
    const QJsonValue value = Required(object, key, owner);
    if (!value.isObject())
        Refuse(FieldPlace(owner, key), QString::fromUtf8("ожидается объект { }"));
    return value.toObject();
}

// Takes no owner, because the lists read through it, segments and axial, stand at the root.
QJsonArray RequiredArray(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = Required(object, key, QString());
    if (!value.isArray())
        Refuse(FieldPlace(QString(), key), QString::fromUtf8("ожидается список [ ]"));
    return value.toArray();
}

core::DesignCutter ReadCutter(const QJsonObject& root, const NumberTexts& numbers)
{
    const QJsonObject object = RequiredObject(root, QStringLiteral("cutter"), QString());
    // The kind is read before the other keys are checked, since it decides whether Rmax is a known
    // field. A prismatic cutter with Rmax is refused as having an unknown field.
    const QString kindText = RequiredText(object, QStringLiteral("kind"), CutterOwner);
    const std::optional<core::CutterKind> kind = ValueOf(CutterKinds, kindText);
    if (!kind)
        Refuse(FieldPlace(CutterOwner, QStringLiteral("kind")),
               QString::fromUtf8("неизвестный тип резца ") + QuotedValue(kindText) +
                   QString::fromUtf8(" (prismatic или circular)"));
    core::DesignCutter cutter;
    cutter.kind = *kind;
    const bool circular = cutter.kind == core::CutterKind::Circular;
    if (circular)
        RefuseUnknownKeys(object, {"kind", "gamma", "alfa", "Rmax", "Lmax", "Dmax"}, CutterOwner);
    else
        RefuseUnknownKeys(object, {"kind", "gamma", "alfa", "Lmax", "Dmax"}, CutterOwner);
    // in the order of the dialog's fields
    cutter.gamma = numbers.Read(object, QStringLiteral("gamma"), CutterOwner);
    cutter.alfa = numbers.Read(object, QStringLiteral("alfa"), CutterOwner);
    // For a prismatic cutter Rmax stays unset, not empty; DesignFileBytes tests for that before
    // writing it.
    if (circular)
        cutter.Rmax = numbers.Read(object, QStringLiteral("Rmax"), CutterOwner);
    cutter.Lmax = numbers.Read(object, QStringLiteral("Lmax"), CutterOwner);
    cutter.Dmax = numbers.Read(object, QStringLiteral("Dmax"), CutterOwner);
    return cutter;
}

// A diameter's class: "fit1", "fit2", "fitm".
const core::ClassedDiameter* ClassOfKey(const QString& key)
{
    // The result points into the core table, and null means that the key names no class.
    // ReadSegment uses the null to fall back to the table of input steps.
    for (const core::ClassedDiameter& d : core::ClassedDiameters())
        if (key == QLatin1String(d.fitName))
            return &d;
    return nullptr;
}

core::DesignSegment ReadSegment(const QJsonValue& value, int number, const NumberTexts& numbers)
{
    const QString owner = SegmentOwner(number);
    if (!value.isObject())
        Refuse(owner, QString::fromUtf8("ожидается объект { }"));
    const QJsonObject object = value.toObject();
    const QString kindText = RequiredText(object, QStringLiteral("kind"), owner);
    const std::optional<core::SegmentKind> kind = ValueOf(SegmentKinds, kindText);
    if (!kind)
        Refuse(FieldPlace(owner, QStringLiteral("kind")),
               QString::fromUtf8("неизвестный вид участка ") + QuotedValue(kindText) +
                   QString::fromUtf8(" (cylinder, cone, concave или convex)"));
    core::DesignSegment segment;
    segment.kind = *kind;
    // The keys are checked against the kind before any value is read, so a field foreign to the
    // kind is reported ahead of a bad number in a proper one.
    for (const QString& key : object.keys()) {
        if (key == QLatin1String("kind"))
            continue;
        // the input's own table of the fields each kind asks for; a class goes with its diameter
        const core::ClassedDiameter* fit = ClassOfKey(key);
        // The two branches ask different tables: a class key must belong to a diameter this kind
        // has, while any other key must name an input step this kind asks for.
        if (fit ? !fit->Of(segment.kind)
                : !core::KindAsksField(segment.kind, core::StepOfField(key.toStdString())))
            Refuse(FieldPlace(owner, key),
                   QString::fromUtf8("неизвестное поле для участка вида ") + QuotedValue(kindText));
    }
    // Reading goes by input step, not by the order of keys, so of several bad numbers the one
    // typed first in the editor is reported. An absent field stays unset, and no refusal is raised
    // for it here.
    for (int step = 1; step <= core::LastInputStep; ++step) {
        const core::SegmentField field = core::FieldOfStep(step);
        if (object.contains(QLatin1String(field.name)))
            segment.*field.text = numbers.Read(object, QLatin1String(field.name), owner);
    }
    // a class is a text, not a number; whether it is one and agrees with the deviations beside
    // it the design run judges, as it would in the editor
    for (const core::ClassedDiameter& d : core::ClassedDiameters())
        if (object.contains(QLatin1String(d.fitName)))
            segment.*d.fit =
                RequiredText(object, QLatin1String(d.fitName), owner).toUtf8().toStdString();
    return segment;
}

const QString BodyOwner = QString::fromUtf8("корпус резца");

// The body's fields, each one absent taking its default: files written before the body had
// fields hold none of them.
core::DesignBody ReadBody(const QJsonObject& root, const NumberTexts& numbers)
{
    core::DesignBody body;
    const QString key = QStringLiteral("body");
    // An absent section is different from a null one: "body": null contains the key and is refused
    // by RequiredObject.
    if (!root.contains(key))
        return body;
    const QJsonObject object = RequiredObject(root, key, QString());
    for (const QString& name : object.keys()) {
        const auto fields = core::BodyFields();
        // The known names come from the core table plus the lock, so a field added to BodyFields
        // is accepted, read and written here without further change.
        if (name != QLatin1String(core::BodyLockField) &&
            std::none_of(fields.begin(), fields.end(), [&](const core::BodyField& field) {
                return name == QLatin1String(field.name);
            }))
            Refuse(FieldPlace(BodyOwner, name), QString::fromUtf8("неизвестное поле"));
    }
    for (const core::BodyField& field : core::BodyFields())
        if (object.contains(QLatin1String(field.name)))
            body.*field.text = numbers.Read(object, QLatin1String(field.name), BodyOwner);
    if (object.contains(QLatin1String(core::BodyLockField))) {
        const QString lock = RequiredText(object, QLatin1String(core::BodyLockField), BodyOwner);
        // BodyLockNamed gives an empty result for a name it does not know, and that must be
        // refused here: left in place, it would look like a lock that was not set.
        body.lock = core::BodyLockNamed(lock.toStdString());
        if (!body.lock)
            Refuse(FieldPlace(BodyOwner, QLatin1String(core::BodyLockField)),
                   QString::fromUtf8("неизвестное крепление ") + QuotedValue(lock) +
                       QString::fromUtf8(" (serrations или pin)"));
    }
    return body;
}

std::vector<core::DimensioningSystem> ReadAxial(const QJsonObject& root)
{
    const QString key = QStringLiteral("axial");
    std::vector<core::DimensioningSystem> systems;
    const QJsonArray array = RequiredArray(root, key);
    // The order of the entries is kept. Their number is not compared with the segments here, and
    // an empty list passes.
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Elements are counted from 1 in the message, so index 2 is reported as "элемент 3".
        const QString place =
            FieldPlace(QString(), key) + QString::fromUtf8(", элемент %1").arg(i + 1);
        const std::optional<core::DimensioningSystem> system =
            ValueOf(Systems, array.at(i).toString());
        // toString turns a value of another type into an empty text without complaint, so the type
        // is tested as well as the name.
        if (!array.at(i).isString() || !system)
            Refuse(place, QString::fromUtf8("система простановки должна быть open, enveloping или "
                                            "enveloped"));
        systems.push_back(*system);
    }
    return systems;
}

// What the JSON reader met, in Russian: its own texts are English.
QString JsonError(QJsonParseError::ParseError error)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators points out
    // one that a newer Qt adds. Until it gets a case, it takes the general text at the end.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QString::fromUtf8("объект не закрыт скобкой }");
    case QJsonParseError::MissingNameSeparator:
        return QString::fromUtf8("после имени поля нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QString::fromUtf8("список не закрыт скобкой ]");
    case QJsonParseError::MissingValueSeparator:
        return QString::fromUtf8("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QString::fromUtf8("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return QString::fromUtf8("документ оборван на числе");
    case QJsonParseError::IllegalNumber:
        return QString::fromUtf8("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QString::fromUtf8("недопустимая escape-последовательность");
    case QJsonParseError::IllegalUTF8String:
        return QString::fromUtf8("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QString::fromUtf8("текст не закрыт кавычкой");
    case QJsonParseError::MissingObject:
        return QString::fromUtf8("ожидается объект");
    case QJsonParseError::DeepNesting:
        return QString::fromUtf8("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QString::fromUtf8("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return QString::fromUtf8("лишние символы после документа");
    // ReadDesign calls this only after an error, so the case is here to complete the switch.
    case QJsonParseError::NoError:
        break;
    }
    return QString::fromUtf8("ошибка разбора");
}

// The working drawing's texts, all of them optional: a file without them takes the defaults.
core::DrawingTexts ReadDrawingTexts(const QJsonObject& root)
{
    core::DrawingTexts texts;
    const QString key = QStringLiteral("drawing");
    if (!root.contains(key))
        return texts;
    // The section may be absent, but once present it must be an object; a null is refused, not
    // taken as the defaults.
    if (!root.value(key).isObject())
        Refuse(FieldPlace(QString(), key), QString::fromUtf8("ожидается объект { }"));
    const QJsonObject object = root.value(key).toObject();
    // The bare key serves as the owner here, so places read "drawing, поле «material»".
    RefuseUnknownKeys(object, {"designation", "material", "requirements"}, key);
    // std::pair deduces its types by value, so both literals decay to const char* and the two
    // pairs share one type, which the braced list needs in spite of the literals' different
    // lengths.
    for (const auto& [name, member] : {std::pair{"designation", &core::DrawingTexts::designation},
                                       std::pair{"material", &core::DrawingTexts::material}}) {
        const QJsonValue value = object.value(QLatin1String(name));
        if (value.isUndefined())
            continue;
        if (!value.isString())
            Refuse(FieldPlace(key, QLatin1String(name)), QString::fromUtf8("ожидается строка"));
        texts.*member = value.toString().toStdString();
    }
    const QJsonValue requirements = object.value(QStringLiteral("requirements"));
    // An empty list leaves the requirements as an absent one does. DesignFileBytes relies on this
    // when it leaves empty requirements out.
    if (!requirements.isUndefined()) {
        if (!requirements.isArray())
            Refuse(FieldPlace(key, QStringLiteral("requirements")),
                   QString::fromUtf8("ожидается массив строк [ ]"));
        for (const QJsonValue& line : requirements.toArray()) {
            if (!line.isString())
                Refuse(FieldPlace(key, QStringLiteral("requirements")),
                       QString::fromUtf8("ожидается массив строк [ ]"));
            texts.requirements.push_back(line.toString().toStdString());
        }
    }
    return texts;
}

core::Design ReadDesign(const QByteArray& bytes, char systemSeparator)
{
    QByteArray text = bytes;
    // Some editors put a UTF-8 byte order mark at the start. Three bytes are removed, and the
    // offset in the message below then counts from after the mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        Refuse(QString(), QString::fromUtf8("файл не является документом JSON: ") +
                              JsonError(parseError.error) + QString::fromUtf8(" (символ ") +
                              QString::number(parseError.offset) + QStringLiteral(")"));
    if (!document.isObject())
        Refuse(QString(), QString::fromUtf8("ожидается объект JSON { }"));
    const QJsonObject root = document.object();
    // Comes before the check for unknown keys, so that another program's JSON or a file of another
    // version is refused for what it is and not for some unfamiliar field.
    CheckFormat(root);
    RefuseUnknownKeys(
        root,
        {"format", "version", "decimalSeparator", "cutter", "segments", "axial", "body", "drawing"},
        QString());
    // The separator must be known before the first number is read; the cutter, the segments and
    // the body all use this one object.
    const NumberTexts numbers(FileSeparator(root), systemSeparator);

    core::Design design;
    design.cutter = ReadCutter(root, numbers);
    const QJsonArray segments = RequiredArray(root, QStringLiteral("segments"));
    // Checked before any segment is read, so an overlong list is refused as such and the index
    // below fits an int. An empty list passes this check.
    if (segments.size() > core::MaxSegments)
        Refuse(FieldPlace(QString(), QStringLiteral("segments")),
               QString::fromUtf8("участков %1, а профиль вмещает не больше %2")
                   .arg(segments.size())
                   .arg(core::MaxSegments));
    for (qsizetype i = 0; i < segments.size(); ++i)
        design.segments.push_back(ReadSegment(segments.at(i), static_cast<int>(i + 1), numbers));
    design.axial = ReadAxial(root);
    design.body = ReadBody(root, numbers);
    design.drawing = ReadDrawingTexts(root);
    return design;
}

QString RefusalText(const QString& path, const Refusal& refusal)
{
    // Joins place and reason: "участок 2, поле «kind»" and "поле отсутствует" become "Участок 2,
    // поле «kind»: поле отсутствует." after the capital and the stop are added.
    QString reason = refusal.place.isEmpty() ? refusal.what
                                             : refusal.place + QStringLiteral(": ") + refusal.what;
    reason[0] = reason[0].toUpper();
    return DesignFileRefusal(path, reason + QStringLiteral("."));
}

// A typed text as the file holds it, with the point: the text itself where it reads back to
// the number typed, else the shortest text of that number ("1.2,5" typed on a Russian desktop
// is 0.0125, and is saved so).
QString WrittenText(const std::string& text, char systemSeparator)
{
    // Saving does not refuse a text: one that fails to convert or overflows is written with its
    // separator changed, and judging it is left to the opening of the file and the design run.
    const std::optional<double> typed = NumberOf(text, systemSeparator);
    if (!typed)
        return QString::fromStdString(WithSeparator(text, systemSeparator, '.'));
    return QString::fromStdString(TextFor(text, *typed, systemSeparator, '.'));
}

} // namespace

QString DesignFileRefusal(const QString& file, const QString& reason)
{
    // The reason starts on a line of its own and must bring its own closing punctuation, as
    // nothing is added after it.
    return QString::fromUtf8("Внимание: файл расчета ") +
           Quoted(QString::fromStdString(core::VisibleText(file.toStdString()))) +
           QString::fromUtf8(" не открыт.\n") + reason;
}

namespace {

QByteArray ReadDesignBytes(const QByteArray& path)
{
    const ReadResult read = ReadRegularFile(path, MaxDesignFileSize);
    // Refuse does not return, so the cases after None need no break, and the bytes are returned
    // only when the reading succeeded.
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::Unreadable:
        Refuse(QString(), QString::fromUtf8("файл не читается: ") + SystemErrorText(read.error));
    case ReadFailure::Folder:
        Refuse(QString(), QString::fromUtf8("это папка, а не файл"));
    case ReadFailure::NotRegular:
        Refuse(QString(), QString::fromUtf8("это не обычный файл"));
    case ReadFailure::TooLarge:
        // The size is written out in the text, so a change of MaxDesignFileSize must be made here
        // too.
        Refuse(QString(), QString::fromUtf8("файл больше 1 МБ"));
    }
    return read.bytes;
}

} // namespace

std::variant<core::Design, QString> ReadDesignFile(const QByteArray& path, char systemSeparator)
{
    try {
        // Reading the bytes lies inside the try as well, so a file that cannot be read and one
        // with wrong contents are refused through the same path. Exceptions of other types pass on
        // to the caller.
        return ReadDesign(ReadDesignBytes(path), systemSeparator);
    } catch (const Refusal& refusal) {
        return RefusalText(ShownPath(path), refusal);
    }
}

std::variant<core::Design, QString> ReadDesignFile(const QString& path, char systemSeparator)
{
    // Converts the path and leaves the work to the overload for bytes, so both forms refuse with
    // the same texts.
    return ReadDesignFile(SystemPathBytes(path), systemSeparator);
}

QByteArray DesignFileBytes(const core::Design& design, char systemSeparator)
{
    QJsonObject cutter;
    cutter.insert(QStringLiteral("kind"), QLatin1String(NameOf(CutterKinds, design.cutter.kind)));
    for (const CutterField& field : CutterFields)
        cutter.insert(QLatin1String(field.key),
                      WrittenText(design.cutter.*field.member, systemSeparator));
    // Rmax is left out for a prismatic cutter even when it holds a value, because ReadCutter would
    // refuse the saved file for it.
    if (design.cutter.kind == core::CutterKind::Circular && design.cutter.Rmax)
        cutter.insert(QStringLiteral("Rmax"), WrittenText(*design.cutter.Rmax, systemSeparator));

    QJsonArray segments;
    for (const core::DesignSegment& segment : design.segments) {
        QJsonObject object;
        object.insert(QStringLiteral("kind"), QLatin1String(NameOf(SegmentKinds, segment.kind)));
        for (int step = 1; step <= core::LastInputStep; ++step) {
            const core::SegmentField field = core::FieldOfStep(step);
            // Unset fields are omitted and not written empty: an empty text would be read back as
            // a value that was given.
            if (const std::optional<std::string>& text = segment.*field.text)
                object.insert(QLatin1String(field.name), WrittenText(*text, systemSeparator));
        }
        // A class is copied as it stands, with no change of separator, just as ReadSegment takes
        // it.
        for (const core::ClassedDiameter& d : core::ClassedDiameters())
            if (const std::optional<std::string>& fit = segment.*d.fit)
                object.insert(QLatin1String(d.fitName), QString::fromStdString(*fit));
        segments.append(object);
    }

    QJsonArray axial;
    for (core::DimensioningSystem system : design.axial)
        axial.append(QLatin1String(NameOf(Systems, system)));

    QJsonObject root;
    root.insert(QStringLiteral("format"), Format);
    root.insert(QStringLiteral("version"), Version);
    // Must agree with the point that WrittenText converts to, since the reader takes all the
    // numbers of the file by this field.
    root.insert(QStringLiteral("decimalSeparator"), QStringLiteral("."));
    root.insert(QStringLiteral("cutter"), cutter);
    root.insert(QStringLiteral("segments"), segments);
    root.insert(QStringLiteral("axial"), axial);
    // only what the user set: a design of defaults writes the file it always did
    QJsonObject body;
    for (const core::BodyField& field : core::BodyFields())
        if (const std::optional<std::string>& text = design.body.*field.text)
            body.insert(QLatin1String(field.name), WrittenText(*text, systemSeparator));
    if (design.body.lock)
        body.insert(QLatin1String(core::BodyLockField),
                    QLatin1String(core::BodyLockName(*design.body.lock)));
    // Testing the finished object covers the fields and the lock together; ReadBody gives the
    // defaults when the section is absent.
    if (!body.isEmpty())
        root.insert(QStringLiteral("body"), body);
    // only what the user worded: a design of the defaults is written as before
    if (design.drawing != core::DrawingTexts{}) {
        QJsonObject drawing;
        // Each text is tested separately, so a drawing with only a material set writes just that
        // key, and the reader leaves the others at their defaults.
        if (!design.drawing.designation.empty())
            drawing.insert(QStringLiteral("designation"),
                           QString::fromStdString(design.drawing.designation));
        if (!design.drawing.material.empty())
            drawing.insert(QStringLiteral("material"),
                           QString::fromStdString(design.drawing.material));
        if (!design.drawing.requirements.empty()) {
            QJsonArray lines;
            for (const std::string& line : design.drawing.requirements)
                lines.append(QString::fromStdString(line));
            drawing.insert(QStringLiteral("requirements"), lines);
        }
        root.insert(QStringLiteral("drawing"), drawing);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WriteDesignFile(const core::Design& design, const QString& path, char systemSeparator,
                     QString* error)
{
    int failure = 0;
    // The bytes are complete before the writing starts, so forming the JSON cannot leave a
    // half-written file behind.
    if (WriteWholeFile(SystemPathBytes(path), DesignFileBytes(design, systemSeparator), &failure))
        return true;
    // The caller may pass null when it needs no text; the false result still tells of the failure.
    if (error)
        *error = QString::fromUtf8("Внимание: файл расчета ") + Quoted(path) +
                 QString::fromUtf8(" не сохранен: ") + SystemErrorText(failure);
    return false;
}

QString DesignRefusalText(const core::DesignRefusal& refusal, const QString& fileName)
{
    // a calculation that faults on its own says so as it does when typed
    if (refusal.segment == 0 && refusal.field.empty())
        return QString::fromStdString(refusal.text);
    const QString why = QString::fromStdString(core::DescribeRefusal(refusal));
    // Without a file name the design did not come from a file, so the reason stands alone, without
    // the sentence about a file that was not opened.
    if (fileName.isEmpty())
        return why;
    return DesignFileRefusal(fileName, why);
}

} // namespace files
