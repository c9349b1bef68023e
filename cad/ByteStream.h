#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

// The DXF library reads only from a C stream: this hands it bytes already in memory, unchanged
// (binary, no line-end or end-of-file translation), positioned at their start.
namespace cad {

using ByteStream = std::unique_ptr<FILE, int (*)(FILE*)>;

// A stream reading `bytes`, which must outlive it; empty when the system cannot make one.
ByteStream OpenByteStream(std::string_view bytes);

} // namespace cad
