/*
 * Turns the export options of a command line into a checked ExportChoice, then uses that choice to
 * name, compress and write the data. A command normally starts with exportArguments, which adds
 * the shared rules to its own, parses, and refuses bad combinations before input is read. It then
 * asks for a label, builds its text in the chosen syntax and hands it to writeExport, which
 * compresses if asked and picks a single file or a C source and header pair. The option readers
 * return nothing and fill an error string, while the functions given an Io tell the user
 * themselves. No state is kept between calls.
 */
#include "cli/export_options.h"

#include "cli/conversion.h"
#include "core/encoding/mode1_pens.h"
#include "core/export/c_header.h"
#include "core/export/compressed_export.h"
#include "core/export/label.h"
#include "core/files/message_text.h"

#include <algorithm>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
// The Windows runtime has the same two functions under names with an underscore. The second turns
// a stdio stream into the descriptor that the first needs.
#define TARVO_ISATTY _isatty
#define TARVO_FILENO _fileno
#else
#include <unistd.h>
#define TARVO_ISATTY isatty
#define TARVO_FILENO fileno
#endif

namespace tarvo::cli {

std::vector<OptionRule> exportRules(bool withLabel)
{
    std::vector<OptionRule> rules = {{"--syntax", true}, {"--compress", true}};
    if (withLabel)
        rules.push_back({"--label", true});
    return rules;
}

std::optional<ExportChoice> exportChoice(const Arguments& arguments, bool allowBasic,
                                         std::string& error)
{
    ExportChoice choice;
    if (const auto name = arguments.value("--syntax")) {
        const auto syntax = syntaxFromName(*name);
        // A basic that this command does not allow gets the same message as an unknown name, and
        // the list in it leaves basic out as well.
        if (!syntax || (*syntax == Syntax::Basic && !allowBasic)) {
            error = "--syntax must be one of " + syntaxNameList(allowBasic) + ", not " +
                    quotedField(*name);
            return std::nullopt;
        }
        choice.syntax = *syntax;
        choice.syntaxGiven = true;
    }
    if (const auto label = arguments.value("--label")) {
        // The test runs the other way from the usual: a value here is the description of what is
        // wrong with the label, and nothing means it can be used.
        if (const auto problem = labelProblem(*label)) {
            error = "--label " + quotedField(*label) + " cannot name the data: " + *problem;
            return std::nullopt;
        }
        choice.label = *label;
    }
    if (const auto method = arguments.value("--compress")) {
        if (*method != "zx0") {
            error = "--compress knows zx0 only, not " + quotedField(*method);
            return std::nullopt;
        }
        // Relies on --syntax having been read above. Moved before it, this would see the default
        // syntax and let basic through with --compress.
        if (choice.syntax == Syntax::Basic) {
            error = "--compress zx0 goes with the data syntaxes: a BASIC line holds no data";
            return std::nullopt;
        }
        choice.compress = true;
    }
    return choice;
}

// Each failure leaves its status in exit before returning nothing. A missing -o is not refused
// here: only a given one is checked, and the command decides whether it needs one.
std::optional<ExportArguments> exportArguments(const std::vector<std::string>& args,
                                               const Command& self, std::vector<OptionRule> rules,
                                               bool withLabel, bool allowBasic,
                                               const std::string& inputWhat, const Io& io,
                                               int& exit)
{
    for (const OptionRule& r : exportRules(withLabel))
        rules.push_back(r);
    auto parsed = commandArguments(args, self, std::move(rules), inputWhat, io, exit);
    if (!parsed)
        return std::nullopt;
    std::string error;
    auto choice = exportChoice(*parsed, allowBasic, error);
    if (!choice) {
        exit = usageError(io, self, error);
        return std::nullopt;
    }
    // Refused before any input is read.
    if (const auto output = parsed->value("-o"))
        if (const auto problem = cOutputProblem(*choice, *output)) {
            exit = usageError(io, self, *problem);
            return std::nullopt;
        }
    return ExportArguments{std::move(*parsed), std::move(*choice)};
}

std::optional<std::string> cOutputProblem(const ExportChoice& choice, const std::string& output)
{
    if (choice.syntax != Syntax::C || output == "-")
        return std::nullopt;
    // The suggestion swaps the last letter: "ship.h" becomes "ship.c" with its folder kept.
    if (isCHeaderPath(output))
        return "--syntax c writes a .c file and its .h beside it: give -o " +
               printableText(output.substr(0, output.size() - 1)) + "c, not " + quotedField(output);
    // Only the file name matters, since the source includes its header by name without the folder.
    // Names that do not end as a C source get no include, so they may hold these characters.
    const std::string name = std::filesystem::path(output).filename().string();
    if (isCSourcePath(output) && name.find_first_of("\"\\") != std::string::npos)
        return "the C file " + quotedField(output) +
               " cannot be included by its name, which holds a double quote or a backslash";
    return std::nullopt;
}

std::optional<std::string> exportedText(const ExportChoice& choice, std::string_view text,
                                        std::string& error)
{
    if (!choice.compress)
        return std::string(text);
    Result<std::string> compressed = compressExport(text, choice.syntax);
    if (!compressed.ok()) {
        error = compressed.error;
        return std::nullopt;
    }
    return std::move(*compressed.value);
}

// Repeats the output check made by exportArguments, so the rule also holds for a caller that built
// its choice or output another way.
int writeExport(const Command& command, const ExportChoice& choice, const std::string& output,
                std::string_view plain, const Io& io)
{
    if (const auto problem = cOutputProblem(choice, output))
        return usageError(io, command, *problem);
    std::string error;
    const auto exported = exportedText(choice, plain, error);
    if (!exported) {
        fileError(io, output, "not written: " + error);
        return kFileError;
    }
    // A view into exported, which has to stay alive until the writing below is done.
    const std::string_view text = *exported;
    // The pair is written only for C going to a C source path. C sent to standard output or to a
    // name such as "ship.inc" is written whole, as one text.
    if (choice.syntax != Syntax::C || output == "-" || !isCSourcePath(output))
        return writeOutput(output, text, io);
    const PairWriteResult written = writeCExport(output, text);
    return written.ok() ? kSuccess : writeError(io, written.error);
}

// The order of the tests is the priority: a label given by the user wins even in the tarvo syntax,
// which otherwise gets an empty one. With -o ship.asm the label is made from "ship"; for standard
// output the input's name stands in, as "-" names nothing.
std::string exportLabel(const ExportChoice& choice, const std::string& output,
                        const std::string& input, std::string_view fallback)
{
    if (choice.label)
        return *choice.label;
    if (choice.syntax == Syntax::Tarvo)
        return {};
    return labelFromText(fileStem(output == "-" ? input : output), fallback);
}

void warnPensBeyondMode1(const Io& io, const std::string& path, const Sprite& sprite,
                         const PenTable& pens, int mode, std::string_view where)
{
    // Mode 0 shows all 16 pens, so no cell can be out of range there.
    if (mode == 0)
        return;
    const PensBeyondMode1 found = pensBeyondMode1(sprite, pens);
    if (found.count == 0)
        return;
    std::string text = "warning: ";
    if (!where.empty())
        text += std::string(where) + ": ";
    // With two such cells and where as "entry 3", the text begins "warning: entry 3: 2 cells use
    // pens 4 to 15" and ends with the position of the first. It is a warning only, and the caller
    // carries on.
    text += std::to_string(found.count) + (found.count == 1 ? " cell uses" : " cells use") +
            " pens 4 to 15, which mode 1 cannot show; written as pen 0 (" +
            (found.count == 1 ? "at" : "first at") + " column " +
            std::to_string(found.firstColumn) + ", row " + std::to_string(found.firstRow) + ")";
    fileError(io, path, text);
}

bool binaryToTerminal(const ExportChoice& choice, const std::string& output, const Io& io,
                      const Command& command)
{
    // The terminal is asked about last, only for bin on standard output. It is io.out that is
    // tested, so the answer follows the stream the command really writes to.
    if (choice.syntax != Syntax::Bin || output != "-" || !TARVO_ISATTY(TARVO_FILENO(io.out)))
        return false;
    usageError(io, command,
               "--syntax bin writes raw bytes: give -o FILE, or send standard output to a file "
               "or a pipe");
    return true;
}

std::optional<Flip> flipOption(const Arguments& arguments, std::string& error)
{
    const auto name = arguments.value("--flip");
    // Flip::None is a valid answer for an absent option and differs from the empty optional, which
    // means a wrong value. Callers must test the optional, not the flip.
    if (!name)
        return Flip::None;
    if (const auto flip = flipFromName(*name))
        return flip;
    error = "--flip must be h, v or hv, not " + quotedField(*name);
    return std::nullopt;
}

std::optional<std::vector<Flip>> withFlipsOption(const Arguments& arguments, std::string& error)
{
    std::vector<Flip> flips;
    const auto list = arguments.value("--with-flips");
    // Without the option the result is an empty list, not an empty optional, so only a mistake
    // looks like a failure.
    if (!list)
        return flips;
    std::string_view rest = *list;
    while (true) {
        // For "h,v" the first pass finds the comma at 1 and takes "h"; the second finds none, and
        // substr up to npos takes the rest, "v".
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const auto flip = flipFromName(name);
        if (!flip) {
            error =
                "--with-flips takes h, v or hv, joined by commas (h,v), not " + quotedField(*list);
            return std::nullopt;
        }
        if (std::find(flips.begin(), flips.end(), *flip) != flips.end()) {
            error = "--with-flips names " + std::string(flipName(*flip)) + " twice";
            return std::nullopt;
        }
        flips.push_back(*flip);
        // The only successful way out of the loop once a list is given. It comes after the push so
        // that the last name is kept too.
        if (comma == std::string_view::npos)
            return flips;
        rest.remove_prefix(comma + 1);
    }
}

std::string flipHelp()
{
    return "  --flip h|v|hv  write the sprite turned over: h reverses each row's drawn\n"
           "                 pixels (a row's padding to a whole byte stays on the right),\n"
           "                 v the order of the rows, hv both; masks turn with their pixels\n";
}

std::string syntaxHelp(bool withBasic)
{
    std::string help =
        "  --syntax NAME  the data for an assembler or a compiler: tarvo (the default),\n"
        "                 pasmo, rasm, sjasmplus, sdasz80 (SDCC's assembler), c (a\n"
        "                 const unsigned char array) or bin (the bytes alone)";
    // The text above stops without a line end so that either ending can complete the sentence; a
    // newline added there would break the list.
    help += withBasic ? ", or\n                 basic (one BASIC line of INK statements)\n" : "\n";
    help += "  --compress zx0 each label's bytes as one ZX0 stream (bin: the whole file), for\n"
            "                 the standard ZX0 decompressors; a comment gives the size\n"
            "                 decompressed and the delta, c the defines NAME_SIZE and\n"
            "                 NAME_ZX0_SIZE and the array name_zx0\n";
    return help;
}

std::string labelHelp()
{
    return "  --label NAME   the data's label (letters, digits and _, a letter first); by\n"
           "                 default made from the output's file name, none in tarvo\n";
}

std::string cOutputHelp()
{
    return "                 in c, -o NAME.c also writes NAME.h beside it: include NAME.h\n"
           "                 wherever the data is used and build NAME.c once\n";
}

} // namespace tarvo::cli
