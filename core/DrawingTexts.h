#pragma once

#include <string>
#include <vector>

// The texts of a design's working drawing that the user may word as the shop wants them: the
// designation, the material of the title block and the technical requirements above it. Each has
// its default (docs/guide.md states them); an empty text takes the default.
namespace core {

struct DrawingTexts
{
    std::string designation;               // empty: the design file's name
    std::string material;                  // empty: DefaultMaterial
    std::vector<std::string> requirements; // empty: DefaultRequirements, numbered on the sheet

    friend bool operator==(const DrawingTexts&, const DrawingTexts&) = default;
};

inline constexpr const char* DefaultMaterial = "Р6М5";

// The technical requirements a form cutter's drawing carries unless the design words its own.
std::vector<std::string> DefaultRequirements(const std::string& material);

// The texts as the drawing writes them: every empty one replaced by its default.
DrawingTexts DrawingTextsOrDefaults(DrawingTexts texts, const std::string& fileName);

// The requirements as the user types them, one to a line: blank lines dropped, and a number the
// user typed in front ("1.", "2)") left to the sheet, which numbers them itself.
std::vector<std::string> RequirementsOfText(const std::string& text);
// One to a line, as RequirementsOfText reads them back.
std::string TextOfRequirements(const std::vector<std::string>& requirements);

// The undo step of an edit of these texts in the design editor.
inline constexpr const char* NameOfDrawingTextsEdit = "Надписи чертежа";

} // namespace core
