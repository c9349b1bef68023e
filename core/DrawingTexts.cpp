#include "core/DrawingTexts.h"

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
    if (texts.designation.empty()) {
        // the file's name without its suffix
        texts.designation = fileName.substr(0, fileName.rfind('.'));
    }
    if (texts.material.empty())
        texts.material = DefaultMaterial;
    if (texts.requirements.empty())
        texts.requirements = DefaultRequirements(texts.material);
    return texts;
}

} // namespace core
