#pragma once

#include <QByteArray>

#include <cstdio>
#include <optional>

// formcutter --import part.dxf --out design.fcut: the part's profile read from its drawing and
// written as a design file, without windows. The cutter and the tolerance are those given, or
// the import's starting values: a prismatic cutter, γ = 10°, α = 12°, every diameter h12.
namespace app {

struct ImportOptions
{
    QByteArray drawing;                  // part.dxf
    QByteArray design;                   // design.fcut
    std::optional<QByteArray> kind;      // "prismatic" or "circular"
    std::optional<QByteArray> gamma;     // degrees
    std::optional<QByteArray> alfa;      // degrees
    std::optional<QByteArray> Rmax;      // mm, a circular cutter's
    std::optional<QByteArray> tolerance; // a class ("h12") or "ES/EI" in mm
};

// The batch's exit codes: 0 written, 1 a usage error, 2 the drawing or its profile refused,
// 3 the design file not written. Every refusal's text goes to err.
int RunImport(const ImportOptions& options, std::FILE* err);

} // namespace app
