/*
 * Loads and stores the signing people through QSettings, or reads them from a JSON file. One table
 * ties each key to a string member, and all three functions walk it. A missing settings value
 * becomes an empty string, while a file is refused whole at the first entry that does not fit.
 */
#include "files/DocumentPeopleSettings.h"

#include "files/ShownText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <algorithm>
#include <array>

namespace files {

namespace {

struct PersonField
{
    const char* key;
    std::string core::DocumentPeople::*field;
};
// The size must match the rows: a spare element would hold a null key and a null member pointer,
// which the loops would use.
constexpr std::array<PersonField, 7> PersonFields{{
    {"developer", &core::DocumentPeople::developer},
    {"checker", &core::DocumentPeople::checker},
    {"techControl", &core::DocumentPeople::techControl},
    {"normControl", &core::DocumentPeople::normControl},
    {"approver", &core::DocumentPeople::approver},
    {"organisation", &core::DocumentPeople::organisation},
    {"year", &core::DocumentPeople::year},
}};

constexpr qint64 MaxPeopleFileSize = 64 * 1024;

} // namespace

core::DocumentPeople SavedDocumentPeople()
{
    QSettings settings(QStringLiteral("formcutter"), QStringLiteral("formcutter"));
    core::DocumentPeople people;
    for (const PersonField& f : PersonFields)
        people.*f.field = settings.value(QStringLiteral("people/") + QString::fromUtf8(f.key))
                              .toString()
                              .toStdString();
    return people;
}

void SaveDocumentPeople(const core::DocumentPeople& people)
{
    QSettings settings(QStringLiteral("formcutter"), QStringLiteral("formcutter"));
    for (const PersonField& f : PersonFields)
        settings.setValue(QStringLiteral("people/") + QString::fromUtf8(f.key),
                          QString::fromStdString(people.*f.field));
    settings.sync();
}

std::variant<core::DocumentPeople, QString> ReadDocumentPeopleFile(const QByteArray& path)
{
    const QString shown = ShownPath(path);
    const auto refuse = [&](const char* why) {
        // One arg call fills both places, so a "%2" inside the file name is not replaced.
        return QString::fromUtf8("Внимание: файл подписей «%1» не принят: %2.")
            .arg(shown, QString::fromUtf8(why));
    };
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return refuse("его нельзя прочитать");
    // Tested before the content is read: 65536 bytes still pass, 65537 do not.
    if (file.size() > MaxPeopleFileSize)
        return refuse("он больше 64 КБ");
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    // A top-level array parses without error, so the object test is needed too.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return refuse("это не объект JSON");
    core::DocumentPeople people;
    const QJsonObject object = json.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto field =
            std::find_if(PersonFields.begin(), PersonFields.end(), [&](const PersonField& f) {
                return it.key() == QString::fromUtf8(f.key);
            });
        // A misspelt key such as "aprover" is refused here instead of leaving its field silently
        // empty.
        if (field == PersonFields.end())
            return refuse("неизвестный ключ");
        // Numbers and null are refused as well: the year must be "2024", not 2024.
        if (!it.value().isString())
            return refuse("значение не строка");
        people.*field->field = it.value().toString().toStdString();
    }
    return people;
}

} // namespace files
