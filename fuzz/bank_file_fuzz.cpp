#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"

#include <cstddef>
#include <cstdint>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = readBankFile(bytes);
    if (!parsed.ok())
        return 0;
    SpriteBank bank;
    bank.apply(*parsed.value);
    PenTable pens;
    applyInks(*parsed.value, pens);
    // A bank read writes back as a file that reads the same.
    const auto text = bankFileText(bank, pens);
    if (!text.ok())
        __builtin_trap(); // a name read is always one the file can keep
    const auto again = readBankFile(*text.value);
    if (!again.ok())
        __builtin_trap();
    SpriteBank reread;
    reread.apply(*again.value);
    if (reread.count() != bank.count())
        __builtin_trap();
    for (int e = 1; e <= bank.count(); ++e)
        if (reread.record(e).Nombre != bank.record(e).Nombre ||
            reread.record(e).Ancho != bank.record(e).Ancho ||
            reread.record(e).Alto != bank.record(e).Alto)
            __builtin_trap();
    return 0;
}
