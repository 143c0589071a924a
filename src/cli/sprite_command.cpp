// tarvo-convert sprite: a hexadecimal sprite file, read with the initial inks, to a
// sprite file.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/formats/file_formats.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"

namespace tarvo::cli {

namespace {

// The options are settled before the input is opened and the output is written last, so a refused
// name or a failed load returns before writeOutput is reached.
int runSprite(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = spriteCommand();
    int exit = kSuccess;
    // An empty result ends the run with whatever exit holds by then; it starts as success.
    const auto parsed =
        commandArguments(args, self, {{"--mode", true}, {"--name", true}, {"-o", true}},
                         "hexadecimal sprite file", io, exit);
    if (!parsed)
        return exit;
    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.spt, or -o - for standard output)");
    const auto name = parsed->value("--name");
    if (name && !fieldText(*name))
        return usageError(io, self,
                          "the name " + quotedField(*name) +
                              " cannot be written: " + fieldTextProblem(*name));

    // Indexing the positional here relies on commandArguments having insisted on the input file.
    const std::string& input = parsed->positional[0];
    EditorModel model = startedEditor(parsed->mode);
    const Result<void> loaded = kHexSpriteFile.load(input, model);
    if (!loaded.ok()) {
        fileError(io, input, loaded.error);
        return kFileError;
    }
    // Set after the load, so the option wins over any name the model held before.
    if (name)
        model.sprite.setName(*name);
    // The whole file is built in memory first. A failure here is reported against the output path,
    // since the input has already been read.
    const auto bytes = GuardaSprite(model);
    if (!bytes.ok()) {
        fileError(io, *out, bytes.error);
        return kFileError;
    }
    return writeOutput(*out, *bytes.value, io);
}

} // namespace

const Command& spriteCommand()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Command command{
        "sprite", "HEX.sph [--mode 0|1] [--name NAME] -o OUT.spt",
        "read a hexadecimal sprite file with the initial inks and write a sprite file",
        "  --mode 0|1   CPC screen mode the file was written in, 0 by default\n"
        "  --name NAME  the sprite's name, \"Nombre\" by default\n"
        "  -o OUT.spt   the file to write; \"-\" is standard output\n",
        runSprite};
    return command;
}

} // namespace tarvo::cli
