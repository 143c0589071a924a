#include "core/bank/sprite_bank.h"

#include "core/bank/bank_file.h"

#include <algorithm>
#include <vector>

namespace tarvo {

void SpriteBank::apply(const BankFile& file)
{
    for (std::size_t j = 0; j < file.entries.size() && int(j) < kMaxEntries; ++j) {
        const SpriteBanco& read = file.entries[j];
        SpriteBanco& record = m_records[j + 1];
        record.Nombre = read.Nombre;
        record.Ancho = read.Ancho;
        record.Alto = read.Alto;
        for (int r = 0; r < read.Alto && r < SpriteBanco::kRows; ++r)
            record.Filas[std::size_t(r)] = read.Filas[std::size_t(r)];
    }
    m_count = file.count;
}

bool SpriteBank::add()
{
    if (m_count >= kMaxEntries)
        return false;
    ++m_count;
    SpriteBanco& record = m_records[std::size_t(m_count)];
    record.Alto = 0;
    record.Ancho = 0;
    record.Nombre = "None";
    return true;
}

bool SpriteBank::clearEntry(int e)
{
    if (!isEntry(e))
        return false;
    SpriteBanco& record = m_records[std::size_t(e)];
    record.Alto = 0;
    record.Ancho = 0;
    record.Nombre = "vacio";
    return true;
}

bool SpriteBank::storeSprite(int e, const Sprite& sprite, const PenTable& pens)
{
    if (!isEntry(e))
        return false;
    const int width = sprite.size().width();
    const int height = sprite.size().height();
    SpriteBanco& record = m_records[std::size_t(e)];
    record.Alto = std::int16_t(height);
    record.Ancho = std::int16_t(width);
    record.Nombre = sprite.name();
    for (int r = 0; r < height; ++r) {
        std::string row;
        row.reserve(std::size_t(width) * 3);
        for (int c = 0; c < width; ++c) {
            if (c > 0)
                row += ',';
            row += std::to_string(pens.findPen(sprite.cell(cellIndex(r, c))));
        }
        record.Filas[std::size_t(r)] = std::move(row);
    }
    return true;
}

bool SpriteBank::dropLast()
{
    if (m_count <= 0)
        return false;
    --m_count;
    return true;
}

bool SpriteBank::moveEntry(int from, int to)
{
    if (from < 1 || from > m_count || to < 1 || to > m_count || m_count > kMaxEntries)
        return false;
    const auto at = m_records.begin();
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
    return true;
}

bool loadIntoEditor(const SpriteBanco& entry, EditorModel& model)
{
    model.sprite.size().setHeightText(std::to_string(entry.Alto));
    model.sprite.size().setWidthText(std::to_string(entry.Ancho));
    const int height = std::min<int>(entry.Alto, SpriteBanco::kRows);
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < height; ++r)
        rows.push_back(rowPens(entry.Filas[std::size_t(r)]));
    for (int c = 1; c <= entry.Ancho; ++c) {
        for (int r = 0; r < height; ++r) {
            const std::vector<int>& pens = rows[std::size_t(r)];
            // Past column 69 a cell lands in the next row, as the grid's numbering goes.
            const int cell = kGridColumns * r + (c - 1);
            if (std::size_t(c) > pens.size() || cell >= kGridCells)
                return false;
            model.sprite.setCell(cell, model.pens.colour(pens[std::size_t(c - 1)]));
        }
    }
    return true;
}

} // namespace tarvo
