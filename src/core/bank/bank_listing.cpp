#include "core/bank/bank_listing.h"

#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"
#include "core/encoding/listing.h"
#include "core/export/data_writer.h"
#include "core/export/label_set.h"

#include <algorithm>
#include <span>

namespace tarvo {

namespace {

bool isLabelChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string bankEntryLabel(int number, std::string_view name)
{
    std::string label = "sprite_";
    if (number >= 0 && number < 10)
        label += '0';
    label += std::to_string(number);
    std::string reduced;
    for (const char c : name)
        if (isLabelChar(c))
            reduced += c;
    if (!reduced.empty())
        label += "_" + reduced;
    return label;
}

Result<EditorModel> bankEntryInEditor(const SpriteBanco& entry, int number, const PenTable& pens,
                                      int mode)
{
    using Entry = Result<EditorModel>;
    const std::string where = "entry " + std::to_string(number);
    // The editor's size rules would quietly change such a sprite; a program that
    // includes the bank must get the sprite that was drawn, or nothing.
    if (entry.Ancho > kGridColumns || entry.Alto > kGridRows)
        return Entry::failure(where + " is " + std::to_string(entry.Ancho) + " x " +
                              std::to_string(entry.Alto) +
                              " cells, more than the editor's 70 x 40");
    if (entry.Ancho % 2 != 0)
        return Entry::failure(where + " has an odd width, " + std::to_string(entry.Ancho));
    EditorModel model;
    model.pens = pens;
    model.sprite.selectMode(mode);
    if (!loadIntoEditor(entry, model))
        return Entry::failure(where + " does not fit the editor's grid");
    return Entry::success(std::move(model));
}

Result<std::string> bankListing(std::string_view bankBytes, int mode, bool mask, Syntax syntax)
{
    const auto file = readBankFile(bankBytes);
    if (!file.ok())
        return Result<std::string>::failure(file.error);
    return bankListing(*file.value, mode, mask, syntax);
}

Result<std::string> bankListing(const BankFile& bank, int mode, bool mask, Syntax syntax)
{
    BankListingOptions options;
    options.mode = mode;
    options.mask = mask;
    options.syntax = syntax;
    return bankListing(bank, options);
}

Result<std::string> bankListing(const BankFile& bank, const BankListingOptions& options)
{
    using Out = Result<std::string>;
    DataWriter writer(options.syntax);
    LabelSet labels;
    PenTable pens;
    applyInks(bank, pens);
    std::vector<std::string> written;
    const auto write = [&](const EditorModel& model, const std::string& label) {
        written.push_back(label);
        writeListing(writer, model.sprite, model.pens, options.mode, options.mask, label);
    };
    for (int j = 1; j <= bank.count; ++j) {
        const SpriteBanco& entry = bank.entries[std::size_t(j - 1)];
        if (entry.empty())
            continue;
        auto model = bankEntryInEditor(entry, j, pens, options.mode);
        if (!model.ok())
            return Out::failure(model.error);
        flipSprite(model.value->sprite, options.flip);
        const std::string label = labels.unique(bankEntryLabel(j, entry.Nombre));
        write(*model.value, label);
        // The set keeps LABEL_h for the C define of the height; a copy's array is
        // "sprite_..._h" in small letters, which no define spells, and no other entry
        // can start with this entry's number.
        for (const Flip copy : options.withFlips) {
            EditorModel flipped = *model.value;
            flipSprite(flipped.sprite, copy);
            write(flipped, label + "_" + std::string(flipName(copy)));
        }
    }
    if (options.table && options.syntax != Syntax::Bin) {
        // A few to a line: the assemblers' line buffers are not endless.
        constexpr std::size_t kPerLine = 8;
        writer.begin(labels.unique(std::string(kTableLabel)));
        std::size_t at = 0;
        do {
            const std::size_t n = std::min(kPerLine, written.size() - at);
            writer.addresses(std::span<const std::string>(written).subspan(at, n));
            at += n;
        } while (at < written.size());
        writer.end();
        writer.count(labels.unique(std::string(kCountLabel)), int(written.size()));
    }
    return Out::success(writer.take());
}

} // namespace tarvo
