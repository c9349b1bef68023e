#include "cad/ByteStream.h"

namespace cad {

ByteStream OpenByteStream(std::string_view bytes)
{
    // fmemopen reads the caller's buffer in place; the mode "rb" never writes to it
    return ByteStream(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), &std::fclose);
}

} // namespace cad
