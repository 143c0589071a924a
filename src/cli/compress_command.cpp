// tarvo-convert compress / decompress: any file to a ZX0 stream and back, for data made
// elsewhere and for checking a stream before it goes into a program.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/zx0/zx0.h"

namespace tarvo::cli {

namespace {

// The one input and -o, which both commands need: raw bytes are no text for a terminal.
std::optional<Arguments> streamArguments(const std::vector<std::string>& args, const Command& self,
                                         const std::string& inputWhat, const Io& io, int& exit)
{
    auto parsed = commandArguments(args, self, {{"-o", true}}, inputWhat, io, exit);
    if (parsed && !parsed->value("-o")) {
        exit = usageError(io, self, "no output given (-o OUT)");
        return std::nullopt;
    }
    return parsed;
}

int runCompress(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = compressCommand();
    int exit = kSuccess;
    const auto parsed = streamArguments(args, self, "file", io, exit);
    if (!parsed)
        return exit;
    const std::string& input = parsed->positional[0];
    const auto bytes = readInput(input, zx0::kMaxOutput, io);
    if (!bytes)
        return kFileError;
    if (bytes->empty()) {
        fileError(io, input, "is empty: a ZX0 stream holds at least one byte");
        return kFileError;
    }
    const zx0::Compressed c = zx0::compress(bytesOf(*bytes));
    const int written = writeOutput(*parsed->value("-o"), textOf(c.stream), io);
    if (written == kSuccess)
        std::fprintf(io.err, "%zu bytes to %zu, delta %zu\n", bytes->size(), c.stream.size(),
                     c.delta);
    return written;
}

int runDecompress(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = decompressCommand();
    int exit = kSuccess;
    const auto parsed = streamArguments(args, self, "ZX0 file", io, exit);
    if (!parsed)
        return exit;
    const std::string& input = parsed->positional[0];
    // A stream is never longer than its data by more than a few bytes in 16 MiB.
    const auto bytes = readInput(input, zx0::kMaxOutput + zx0::kMaxOutput / 64, io);
    if (!bytes)
        return kFileError;
    if (bytes->empty()) {
        fileError(io, input, "is empty: no ZX0 stream");
        return kFileError;
    }
    const Result<zx0::Decompressed> d = zx0::decompress(bytesOf(*bytes));
    if (!d.ok()) {
        fileError(io, input, "is no ZX0 stream: " + d.error);
        return kFileError;
    }
    return writeOutput(*parsed->value("-o"), textOf(d.value->data), io);
}

} // namespace

const Command& compressCommand()
{
    static const Command command{
        "compress", "FILE -o OUT.zx0",
        "compress a file into a ZX0 stream (the size and the in-place delta on standard error)",
        "  -o OUT         the stream, for the standard ZX0 decompressors (\"-\" is standard\n"
        "                 output)\n",
        runCompress};
    return command;
}

const Command& decompressCommand()
{
    static const Command command{
        "decompress", "FILE.zx0 -o OUT", "decompress a ZX0 stream, refusing a damaged one",
        "  -o OUT         the data (\"-\" is standard output)\n", runDecompress};
    return command;
}

} // namespace tarvo::cli
