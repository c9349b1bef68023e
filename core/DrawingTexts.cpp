/*
 * Fills in the drawing texts left empty and converts the requirements between a list and the
 * multi-line text a user edits. Reading cuts the text at line feeds, trims each piece, strips a
 * typed number and drops what is then empty; writing joins the entries without numbers. No state
 * is kept between calls.
 */
#include "core/DrawingTexts.h"

#include <algorithm>

namespace core {

std::vector<std::string> DefaultRequirements(const std::string& material)
{
    return {
        "Материал — " + material + ".",
        "Твердость режущей части HRC 62…65.",
        "Шероховатость передней поверхности Ra 0,4 мкм, профиля Ra 0,8 мкм.",
        "Профиль контролировать по шаблону.",
        "Неуказанные предельные отклонения размеров: H14, h14, ±IT14/2.",
    };
}

DrawingTexts DrawingTextsOrDefaults(DrawingTexts texts, const std::string& fileName)
{
    // With no dot rfind returns npos, so substr keeps the whole name; "a.b.txt" gives "a.b".
    if (texts.designation.empty()) {
        // the file's name without its suffix
        texts.designation = fileName.substr(0, fileName.rfind('.'));
    }
    if (texts.material.empty())
        texts.material = DefaultMaterial;
    // Must follow the material's default, because the default list quotes the material.
    if (texts.requirements.empty())
        texts.requirements = DefaultRequirements(texts.material);
    return texts;
}

namespace {

bool Blank(char c)
{
    // '\r' is here because lines are cut at '\n' only, so CRLF text leaves one at each line's end.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trimmed(const std::string& line)
{
    std::size_t begin = 0, end = line.size();
    while (begin < end && Blank(line[begin]))
        ++begin;
    while (end > begin && Blank(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// "12. text" or "3) text": the text
std::string WithoutNumber(const std::string& line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // The blank after the mark is required, so "1.5 мм" keeps its number. The size test keeps
    // line[digits + 1] in range and leaves a bare "3." as it is.
    if (digits == 0 || digits + 1 >= line.size() || (line[digits] != '.' && line[digits] != ')') ||
        !Blank(line[digits + 1]))
        return line;
    return Trimmed(line.substr(digits + 1));
}

} // namespace

std::vector<std::string> RequirementsOfText(const std::string& text)
{
    std::vector<std::string> requirements;
    std::size_t begin = 0;
    // begin passes size() after the last piece, which ends the loop; empty text makes one pass and
    // yields nothing.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string line = WithoutNumber(Trimmed(text.substr(begin, end - begin)));
        if (!line.empty())
            requirements.push_back(line);
        begin = end + 1;
    }
    return requirements;
}

std::string TextOfRequirements(const std::vector<std::string>& requirements)
{
    std::string text;
    for (const std::string& line : requirements)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace core
