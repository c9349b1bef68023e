/*
 * Makes foreign text fit to show by replacing characters that would act instead of appearing. Each
 * function serves one outlet: message boxes, the terminal, or file names, which arrive as bytes
 * and may not be valid UTF-8.
 */
#include "files/ShownText.h"

#include "core/EchoedText.h"

namespace files {

namespace {

// The block follows the order of the control codes, so adding the code gives its picture: 0x1B
// becomes 0x241B. DEL lies outside that run and needs its own constant.
constexpr char16_t ControlPictures = 0x2400; // ␀, the first of the control pictures
constexpr char16_t DeletePicture = 0x2421;   // ␡

// Padded to two digits, so 0x0A gives \x0A and not \xA.
QString Hex(unsigned value)
{
    return QStringLiteral("\\x") +
           QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString WithNulShown(QString text)
{
    text.replace(QChar(0), QChar(ControlPictures));
    return text;
}

QByteArray TerminalBytes(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\t')
            shown.append(c);
        else if (u < 0x20)
            shown.append(QChar(char16_t(ControlPictures + u)));
        else if (u == 0x7F)
            shown.append(QChar(DeletePicture));
        else if (u >= 0x80 && u < 0xA0)
            shown.append(Hex(u));
        else
            shown.append(c);
    }
    return shown.toUtf8();
}

QString ShownPath(const QByteArray& path)
{
    QString shown;
    for (qsizetype i = 0; i < path.size();) {
        const int length =
            static_cast<int>(core::DecodeUtf8(std::string_view(path.constData(), path.size()),
                                              static_cast<std::size_t>(i))
                                 .second);
        // Length 0 marks a byte that starts no valid sequence. It is shown alone and skipped, so
        // decoding resumes at the next byte.
        if (length == 0) {
            shown.append(Hex(static_cast<unsigned char>(path.at(i))));
            ++i;
            continue;
        }
        shown.append(QString::fromUtf8(path.constData() + i, length));
        i += length;
    }
    // a name may hold a line feed or a mark that turns the direction of what follows
    return QString::fromStdString(core::VisibleText(shown.toStdString()));
}

} // namespace files
