#pragma once
// The bank file (".spb"): the entry count, the 16 inks, then each entry's name, size and
// rows of pen numbers. Read as a sequence of fields, so line breaks may fall anywhere.

#include "core/bank/sprite_banco.h"
#include "core/base/file_result.h"
#include "core/files/atomic_writer.h"
#include "core/sprite/pen_table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class SpriteBank;

// A bank file read and checked whole, before anything is changed by it.
struct BankFile
{
    int count = 0;    // the entries read
    int declared = 0; // the count the file gives; above count when the file is cut short
    std::array<int, PenTable::kDrawingPens> inks{};
    std::vector<SpriteBanco> entries; // entry j at index j - 1; rows beyond Alto empty
    bool cutShort() const { return declared > count; }
    bool operator==(const BankFile&) const = default;
};

// Far above the biggest bank the window can make (100 entries of 70 x 40 cells).
constexpr std::size_t kMaxBankFileBytes = std::size_t(16) << 20;

// A file that ends inside its entries (its count larger than the entries it holds) is
// read up to its end: the whole entries before it are kept and count becomes their
// number, declared still the file's count. Fails, with the reason, when the file ends
// before its inks, a count, size, ink or pen field is no number, the count is not
// 0..100, an ink not 0..26, a pen not 0..16, a size negative, a height above 41, or an
// entry of width 0 has a row that is not an empty line. Pen numbers are kept as plain
// decimals; whatever follows the last entry is ignored.
Result<BankFile> readBankFile(std::string_view bytes);

// The file's bytes: the count, the firmware number texts of pens 0 to 15 as they stand,
// then entries 1 to count. A name is written as a field that reads back the same
// (fieldText); one that no field can hold is refused.
Result<std::string> bankFileText(const SpriteBank& bank, const PenTable& pens);

// A bank of three empty entries named "None", with the pens' current inks.
std::string newBankFileText(const PenTable& pens);

// Sets pens 0 to 15 to the file's inks, each with its display colour.
void applyInks(const BankFile& file, PenTable& pens);

// "Guardar Banco": builds the file and writes it through the atomic writer, so a
// failure leaves the old file as it was.
Result<void> GuardarBanco(const std::string& path, const SpriteBank& bank, const PenTable& pens);

enum class BankLoadFailure
{
    None,
    CannotCreate, // the file was missing and a new one could not be written
    CannotRead,
    Damaged,
};

// The file read, or why not and how, the path given with it.
struct BankLoad : Result<BankFile>
{
    BankLoadFailure failure = BankLoadFailure::None;
    bool created = false; // a new bank file was written first
};

// The reading half of opening the bank: a missing file is first created as a new bank
// file with the pens' inks; then the whole file is read and checked. Nothing in the
// program changes here; the caller applies the result.
BankLoad CargaBanco(const std::string& path, const PenTable& pens);

} // namespace tarvo
