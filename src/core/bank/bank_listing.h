#pragma once
// A whole bank as assembler data: each entry that holds a sprite gets a label made of its
// number and its name, then the listing the sprite editor shows for it, so that a CPC
// program can include the bank and address every sprite.

#include "core/base/file_result.h"
#include "core/export/syntax.h"
#include "core/sprite/editor_model.h"
#include "core/sprite/flip.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// "sprite_01_nave": the entry's number, at least two digits, and its name reduced to
// ASCII letters, digits and "_" (left off when nothing of the name remains).
std::string bankEntryLabel(int number, std::string_view name);

// The listing of every entry of width and height above 0, in entry order, each after its
// label line (in C, each its own array); lines end with CR LF. Labels are made unique
// without regard to case. Each entry is drawn with the bank's inks into a fresh
// editor in the given mode. Fails when the bank file is damaged, or when an entry would
// not stand in the editor as it is (an odd width, more than 70 x 40 cells).
Result<std::string> bankListing(std::string_view bankBytes, int mode, bool mask,
                                Syntax syntax = Syntax::Tarvo);
// The same for a bank file already read.
struct BankFile;
Result<std::string> bankListing(const BankFile& bank, int mode, bool mask,
                                Syntax syntax = Syntax::Tarvo);

// A bank's export with its sets: each entry turned over, flipped copies after it, a table
// of addresses.
struct BankListingOptions
{
    int mode = 0;
    bool mask = false;
    Syntax syntax = Syntax::Tarvo;
    Flip flip = Flip::None; // every entry is written turned over so
    // After each entry, a copy of it turned over each way, labelled LABEL_h, LABEL_v ...
    std::vector<Flip> withFlips;
    // After the data, the label kTableLabel over the address of every piece in the order
    // written, and kCountLabel over their number. Not in bin, which has no address.
    bool table = false;
};
inline constexpr std::string_view kTableLabel = "sprite_table";
inline constexpr std::string_view kCountLabel = "sprite_count";
Result<std::string> bankListing(const BankFile& bank, const BankListingOptions& options);

// Entry number of a bank drawn with pens into a fresh editor in the given mode, or why it
// cannot stand there as it is. Every export of a bank's sprites takes them so.
struct SpriteBanco;
Result<EditorModel> bankEntryInEditor(const SpriteBanco& entry, int number, const PenTable& pens,
                                      int mode);

} // namespace tarvo
