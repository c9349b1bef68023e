#include "files/ShownText.h"

#include "core/EchoedText.h"

namespace files {

namespace {

constexpr char16_t ControlPictures = 0x2400; // ␀, the first of the control pictures
constexpr char16_t DeletePicture = 0x2421;   // ␡

QString Hex(unsigned value)
{
    return QStringLiteral("\\x") +
           QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The length of the UTF-8 sequence starting at i, or 0 when the bytes there are not one.
int Utf8Sequence(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    const unsigned char first = at(i);
    int length = 0;
    unsigned least = 0;
    if (first < 0x80)
        return 1;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    unsigned code = first & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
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
        const int length = Utf8Sequence(path, i);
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
