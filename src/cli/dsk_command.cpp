// tarvo-convert dsk: files onto a CPC data disk image, and its directory and files back.

#include "cli/address_option.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/disk/amsdos_file.h"
#include "core/disk/data_disk.h"
#include "core/files/message_text.h"

#include <cstdio>
#include <filesystem>

namespace tarvo::cli {

namespace {

using amsdos::FileName;
using dsk::DataDisk;

// Formats an address the way the CPC writes hexadecimal: 64 becomes "&0040". The mask keeps the
// value to four digits, so the text takes five characters and its terminator and fits the buffer.
std::string hexWord(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "&%04X", value & 0xFFFF);
    return text;
}

// A disk image read whole and checked, or nothing after telling why.
std::optional<DataDisk> loadDisk(const std::string& path, const Io& io)
{
    const auto bytes = readInput(path, dsk::kMaxImageBytes, io);
    if (!bytes)
        return std::nullopt;
    // readInput has already told its own failure; from here only an image that was read but does
    // not parse needs a message.
    auto read = dsk::readDataDisk(bytesOf(*bytes));
    if (!read.value)
        fileError(io, path, read.error);
    // After a parse error value is empty, so this same return also serves the failure case. The
    // move is written out because a member of a local is not moved implicitly.
    return std::move(read.value);
}

// "NAME.EXT" or "U:NAME.EXT", U a user from 0 to 15.
std::optional<std::pair<int, FileName>> diskFileName(const std::string& text)
{
    int user = 0;
    std::string_view rest = text;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        const auto number = readAddress(std::string(rest.substr(0, colon)));
        // The number reader also takes hexadecimal forms, so the digit test keeps the user
        // decimal: "3:GAME.BAS" is user 3, while "&3:GAME.BAS" and "16:GAME.BAS" are refused.
        if (!number || *number > 15 ||
            rest.substr(0, colon).find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        user = *number;
        rest.remove_prefix(colon + 1);
    }
    const auto name = amsdos::parseFileName(rest);
    if (!name)
        return std::nullopt;
    return std::pair(user, *name);
}

// A header can carry a type outside the three named ones; it falls past the switch and is listed
// as "other".
const char* typeText(amsdos::FileType type)
{
    switch (type) {
    case amsdos::FileType::Basic:
        return "BASIC";
    case amsdos::FileType::ProtectedBasic:
        return "protected";
    case amsdos::FileType::Binary:
        return "binary";
    }
    return "other";
}

// Collects the whole table in one string and writes it once at the end, so a disk that cannot be
// loaded leaves no half-printed list.
int listDisk(const std::string& path, const Io& io)
{
    const auto disk = loadDisk(path, io);
    if (!disk)
        return kFileError;
    std::string text = "NAME            BYTES  TYPE       LOAD   EXEC\n";
    for (const dsk::DiskFile& file : disk->files()) {
        const auto records = disk->contents(file);
        // The same two calls as in extractFile, so the BYTES column shows the length that taking
        // the file out would write. A change to one should be made to both.
        const auto stored = amsdos::storedFile(records, file.wholeRecords());
        // User 0 gets no prefix and any other user does, as in "3:GAME.BAS", which is the form
        // diskFileName reads back for --extract.
        const std::string name =
            (file.user ? std::to_string(file.user) + ":" : "") + file.name.text();
        char line[160];
        // Load and entry addresses exist only in a header, so a file without a readable one is
        // listed as ASCII with those two columns left out.
        if (const auto header = amsdos::readHeader(stored))
            std::snprintf(line, sizeof line, "%-14s %6zu  %-9s %6s %6s\n",
                          printableText(name).c_str(), stored.size(), typeText(header->type),
                          hexWord(header->load).c_str(), hexWord(header->exec).c_str());
        else
            std::snprintf(line, sizeof line, "%-14s %6zu  ASCII\n", printableText(name).c_str(),
                          stored.size());
        text += line;
    }
    const std::size_t count = disk->files().size();
    // The product is formed in size_t and divided last, so rounding down to whole KiB happens
    // once, on the total. An empty disk reads "0 files".
    text += std::to_string(count) + (count == 1 ? " file, " : " files, ") +
            std::to_string(std::size_t(disk->freeBlocks()) * dsk::kBlockBytes / 1024) +
            " KiB free\n";
    return writeOutput("-", text, io);
}

// Everything on the command line is checked before the disk is opened, so a usage mistake is told
// as such even when the image is also missing or damaged.
int extractFile(const Command& self, const std::string& path, const Arguments& parsed, const Io& io)
{
    if (parsed.positional.size() != 1)
        return usageError(io, self,
                          parsed.positional.empty() ? "no file name given to take out"
                                                    : "one file name only");
    const auto out = parsed.value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o FILE, or -o - for standard output)");
    // A name without a user prefix means user 0 alone: a file that --list shows as "3:GAME.BAS" is
    // not found by asking for "GAME.BAS".
    const auto name = diskFileName(parsed.positional[0]);
    if (!name)
        return usageError(io, self, quotedField(parsed.positional[0]) + " is not a CPC file name");
    const auto disk = loadDisk(path, io);
    if (!disk)
        return kFileError;
    const dsk::DiskFile* file = disk->find(name->first, name->second);
    if (!file) {
        fileError(io, path,
                  "holds no file " + (name->first ? std::to_string(name->first) + ":" : "") +
                      name->second.text());
        return kFileError;
    }
    const auto records = disk->contents(*file);
    const auto stored = amsdos::storedFile(records, file->wholeRecords());
    return writeOutput(*out, textOf(stored), io);
}

// An input paired with its name on the disk. The pairs are gathered first so that a bad name among
// the arguments is refused before any file is read.
struct Source
{
    std::string path;
    FileName name;
};

// Works in memory from start to end: options, then names, then the disk, then the sources. The
// output is written by the last statement, so a failure at an earlier step leaves an existing
// image as it was.
int writeDisk(const Command& self, const Arguments& parsed, const Io& io)
{
    const auto out = parsed.value("-o");
    if (!out)
        return usageError(io, self, "no disk given (-o DISK.dsk)");
    const bool adding = parsed.has("--add");
    if (adding && parsed.positional.empty())
        return usageError(io, self, "no files given to add");
    // With --add the path given to -o is both read and rewritten, which standard output cannot
    // serve.
    if (adding && *out == "-")
        return usageError(io, self, "--add takes a disk file, not standard output");
    std::uint16_t load = 0;
    if (const auto text = parsed.value("--load")) {
        const auto value = readAddress(*text);
        if (!value)
            return usageError(io, self,
                              "--load takes an address from 0 to &FFFF, not " + quotedField(*text));
        load = *value;
    }
    // Must follow the reading of --load, whose value it starts from: "--load &4000" alone gives
    // the entry address &4000 too, and --exec then replaces only this one.
    std::uint16_t exec = load;
    if (const auto text = parsed.value("--exec")) {
        const auto value = readAddress(*text);
        if (!value)
            return usageError(io, self,
                              "--exec takes an address from 0 to &FFFF, not " + quotedField(*text));
        exec = *value;
    }

    std::vector<Source> sources;
    for (const std::string& argument : parsed.positional) {
        // The last '=' splits the argument, since a CPC name cannot hold one but a path can:
        // "a=b.bin=GAME.BIN" reads "a=b.bin" and stores GAME.BIN. A path with '=' therefore needs
        // its disk name given, as "a=b.bin" alone would read "a".
        const auto eq = argument.rfind('=');
        const std::string path = eq == std::string::npos ? argument : argument.substr(0, eq);
        const std::string given = eq == std::string::npos
                                      ? std::filesystem::path(argument).filename().string()
                                      : argument.substr(eq + 1);
        const auto name = amsdos::parseFileName(given);
        if (!name)
            return usageError(
                io, self,
                quotedField(given) +
                    " is not a CPC file name (up to 8 characters, a dot and up to 3, "
                    "no spaces or < > . , ; : = [ ] * ? / \\ | \"); give one as FILE=NAME.EXT");
        sources.push_back({path, *name});
    }

    std::optional<DataDisk> disk = adding ? loadDisk(*out, io) : DataDisk::blank();
    if (!disk)
        return kFileError;
    std::vector<dsk::NewFile> files;
    for (const Source& source : sources) {
        // The limit is the file space of a whole disk, so a single source that could never fit is
        // refused while reading. Whether all of them fit together is left to add.
        const auto bytes = readInput(source.path, dsk::kFileSpaceBytes, io);
        if (!bytes)
            return kFileError;
        const auto data = bytesOf(*bytes);
        // Decided for each source, so headed and plain files can be mixed in one call. The message
        // below is only a warning: the loop goes on, and the addresses still apply to the plain
        // files.
        const bool headed = amsdos::hasHeader(data);
        if (headed && (parsed.has("--load") || parsed.has("--exec")))
            fileError(io, source.path,
                      "warning: keeps its own header; --load and --exec are not used for it");
        // The ASCII choice looks at the source's path, not its disk name: "intro.txt=INTRO.DAT"
        // goes as ASCII and "intro.dat=INTRO.TXT" as binary. A headed file takes the binary way
        // whatever its extension, so its header is kept.
        files.push_back({source.name, !headed && amsdos::isAsciiFileName(source.path)
                                          ? amsdos::asciiFile(data)
                                          : amsdos::binaryFile(data, source.name, load, exec)});
    }
    // The files go in as one batch and an empty string means success. Adding them one at a time
    // would let a later refusal come after earlier files were already placed.
    if (const std::string refused = disk->add(files); !refused.empty()) {
        fileError(io, *out, refused + "; nothing was written");
        return kFileError;
    }
    return writeOutput(*out, textOf(disk->image().bytes()), io);
}

int runDsk(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = dskCommand();
    int exit = kSuccess;
    // No value means the command is finished, either because help was shown or because the
    // arguments were wrong; exit holds the status for both. The true in a rule marks an option
    // followed by a value.
    const auto parsed = optionsOrHelp(args, self,
                                    {{"-o", true},
                                     {"--add", false},
                                     {"--load", true},
                                     {"--exec", true},
                                     {"--list", true},
                                     {"--extract", true}}, io, exit);
    if (!parsed)
        return exit;
    // The options that only make sense when writing a disk. "-o" is not among them because
    // --extract needs it too, so --list tests for it separately.
    const bool writing = parsed->has("--add") || parsed->has("--load") || parsed->has("--exec");
    // Tested before --extract, so giving both is refused here instead of one of them being
    // silently ignored.
    if (const auto disk = parsed->value("--list")) {
        if (writing || parsed->has("--extract") || parsed->has("-o") || !parsed->positional.empty())
            return usageError(io, self, "--list takes the disk alone");
        return listDisk(*disk, io);
    }
    if (const auto disk = parsed->value("--extract")) {
        if (writing)
            return usageError(io, self,
                              "--extract takes a file out: --add, --load and --exec put files on");
        return extractFile(self, *disk, *parsed, io);
    }
    return writeDisk(self, *parsed, io);
}

constexpr const char* kDetails =
    "  -o DISK.dsk    the disk image to write: a new data disk (40 tracks, 178 KiB for\n"
    "                 files, 64 directory entries) holding the files; with no FILE, a\n"
    "                 blank formatted disk\n"
    "  FILE=NAME.EXT  the name on the disk; without it, FILE's own name, upper case\n"
    "  --add          put the files on the existing DISK.dsk instead, keeping what it holds\n"
    "  --load ADDR    the load address of files without an AMSDOS header (0 by default);\n"
    "                 ADDR in &hex, #hex, 0xhex or decimal\n"
    "  --exec ADDR    their entry address (the load address by default)\n"
    "  --list DISK.dsk\n"
    "                 print the disk's files: name, bytes, type, load and entry addresses\n"
    "  --extract DISK.dsk NAME -o OUT\n"
    "                 write the file NAME (U:NAME for one of user U) to OUT, \"-\" being\n"
    "                 standard output\n"
    "\n"
    "A binary FILE gets an AMSDOS header, unless it has a valid one already, which it keeps.\n"
    "A FILE named .bas or .txt without a header goes as an ASCII file, ended with &1A. A\n"
    "name the disk holds, or a disk or directory without room for every FILE, is refused\n"
    "and nothing is written. A file taken out comes as it went in: a headed file to the\n"
    "length its header gives, any other without the &1A that pads its last record.\n";

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. runDsk
// calls it again to name the command in its messages.
const Command& dskCommand()
{
    static const Command command{
        "dsk",
        "-o DISK.dsk [--add] [--load ADDR] [--exec ADDR] FILE[=NAME.EXT]... | --list DISK.dsk | "
        "--extract DISK.dsk NAME -o OUT",
        "put files on a CPC disk image, list one or take a file out", kDetails, runDsk};
    return command;
}

} // namespace tarvo::cli
