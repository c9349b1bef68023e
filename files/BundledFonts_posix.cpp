#include "files/BundledFonts.h"

namespace files {

void UseBundledFonts() {}

} // namespace files
