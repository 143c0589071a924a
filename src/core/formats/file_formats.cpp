/*
 * Carries out the loading and saving behind the format table, giving differing readers one shape:
 * a Result and a value filled in place. Each loader here that unpacks a read result assigns to the
 * caller's value only after the read succeeded, so a failure leaves it untouched.
 */
#include "core/formats/file_formats.h"

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/name_ending.h"

namespace tarvo {

template <class T> bool FileFormat<T>::names(std::string_view path) const
{
    return endsWithIgnoringCase(path, extension());
}

// The body of names() is visible only in this source, so a format over another type needs its own
// line here to link.
template struct FileFormat<EditorModel>;
template struct FileFormat<PaletteInks>;
template struct FileFormat<BankFile>;
template struct FileFormat<formats::ScreenFile>;

namespace formats {

Result<void> loadHex(const std::string& path, EditorModel& model)
{
    // Any mode other than 0 takes the second reader.
    return model.sprite.mode() == 0 ? CargaHex(path, model) : CargaHexModo1(path, model);
}

Result<void> saveHex(const std::string& path, const EditorModel& model)
{
    return saveHexFile(path, model, model.sprite.mode());
}

Result<void> loadPalette(const std::string& path, PaletteInks& inks)
{
    const Result<PaletteInks> read = readPaletteFile(path);
    if (!read.ok())
        return Result<void>::failure(read.error, read.path);
    inks = *read.value;
    return Result<void>::success();
}

Result<void> savePalette(const std::string& path, const PaletteInks& inks)
{
    // The qualifier picks the outer function, which yields the bytes, over this one.
    return writeFileAtomically(path, tarvo::savePalette(pensForInks(inks)));
}

Result<void> loadBank(const std::string& path, BankFile& bank)
{
    const FileRead bytes = readFile(path, kMaxBankFileBytes);
    if (!bytes.ok())
        return Result<void>::failure(bytes.error, path);
    Result<BankFile> read = readBankFile(*bytes.value);
    if (!read.ok())
        return Result<void>::failure(read.error, path);
    bank = std::move(*read.value);
    return Result<void>::success();
}

Result<void> loadScreen(const std::string& path, ScreenFile& file)
{
    // The mode is an input: callers set it before loading, and success replaces it with the rest
    // of the screen.
    ScrRead read = loadScrFile(path, file.screen.mode);
    if (!read.ok())
        return Result<void>::failure(read.error, read.path);
    file.screen = std::move(*read.value);
    file.warning = std::move(read.warning);
    return Result<void>::success();
}

} // namespace formats

} // namespace tarvo
