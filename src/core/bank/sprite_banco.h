#pragma once
// One entry of the sprite bank: a name, a size and one text of pen numbers per row.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

struct SpriteBanco
{
    static constexpr int kRows = 41;

    std::string Nombre;
    std::int16_t Ancho = 0;
    std::int16_t Alto = 0;
    // Pen numbers of a row, left to right, joined by ","; only rows below Alto mean anything.
    std::array<std::string, kRows> Filas;

    bool empty() const { return Ancho <= 0 || Alto <= 0; }
    bool operator==(const SpriteBanco&) const = default;
};

// The n-th field (from 1) of a row text, the fields being the stretches between commas;
// empty when the row has fewer than n fields.
std::string CampoFila(std::string_view row, int n);

// The pen of column c (from 1) in row r of an entry, or nothing when that field is not a
// pen number 0..16 (a row shorter than the width, or a row never filled).
std::optional<int> entryPen(const SpriteBanco& entry, int row, int column);

} // namespace tarvo
