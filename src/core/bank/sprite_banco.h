#pragma once
// One entry of the sprite bank: a name, a size and one text of pen numbers per row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The pens of a row text, field by field as CampoFila gives them, up to the first field
// that is not a pen number 0..16: column c (from 1) has a pen when c <= size(). One walk
// over the row, however wide a hand-made file makes it.
std::vector<int> rowPens(std::string_view row);

} // namespace tarvo
