// The profile import on any bytes: the DXF file read (our pass over its group pairs, then the
// DXF library), the profile found above every axis the drawing offers, and its design made.
// Nothing may crash, hang, leak or read out of bounds, whatever the file holds.
#include "cad/DxfReading.h"
#include "core/ImportedDesign.h"
#include "core/ProfileImport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const cad::DxfReading reading =
        cad::ReadDxf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.refusal.empty())
        return 0;
    const core::DesignCutter cutter{core::CutterKind::Prismatic, "10", "12", std::nullopt, "", ""};
    std::size_t tried = 0;
    for (double axis : core::AxisChoices(reading.drawing)) {
        const core::FoundProfile profile = core::FindProfile(reading.drawing, axis);
        (void)core::DesignOfProfile(profile, cutter, {"h12", "", ""});
        if (++tried == 4)
            break;
    }
    return 0;
}
