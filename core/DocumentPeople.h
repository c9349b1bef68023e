#pragma once

#include <string>

// Who made and signed a design's documents, and for whom: the same fields fill the working
// drawing's title block and the calculation note's title sheet, so both name the same people.
// The user sets them once for every design; a design file does not carry them.
namespace core {

struct DocumentPeople
{
    std::string developer;    // Разраб.
    std::string checker;      // Пров.
    std::string techControl;  // Т. контр.
    std::string normControl;  // Н. контр.
    std::string approver;     // Утв.
    std::string organisation; // the organisation's name, as the title block's last column holds it
    std::string year;         // as printed; empty prints the year of the run

    friend bool operator==(const DocumentPeople&, const DocumentPeople&) = default;
};

} // namespace core
