#include "cad/ByteStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ReadAll(FILE* stream)
{
    std::string read;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        read.append(buffer, n);
    return read;
}

// The DXF library must see a drawing's bytes as the file holds them: a text-mode stream would
// turn CR LF into LF (shifting every line count it reports) and stop at a Ctrl+Z.
TEST(ByteStream, HandsOverEveryByteUnchangedFromTheStart)
{
    std::string bytes = "  0\r\nSECTION\r\n\x1a  2\nHEADER\r";
    bytes += std::string(1, '\0') + "\xff\xfe";
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>('0' + i % 43);
    const cad::ByteStream stream = cad::OpenByteStream(bytes);
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(stream.get()), bytes);
    EXPECT_NE(std::feof(stream.get()), 0);
}

} // namespace
