#pragma once
// One subcommand of tarvo-convert. Each lives in its own file and has one entry in the
// table of command_table.cpp; main only dispatches.

#include <cstdio>
#include <string>
#include <vector>

namespace tarvo::cli {

// Exit statuses, the same for every command.
enum Exit : int
{
    kSuccess = 0,
    kFileError = 1, // a file cannot be read or written, or is not of its format
    kUsageError = 2 // bad arguments
};

struct Io
{
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

struct Command
{
    const char* name;
    const char* synopsis; // the arguments, after the command name
    const char* summary;  // one line for the overview
    const char* details;  // option lines for the command's own help; may be empty
    int (*run)(const std::vector<std::string>& args, const Io& io);
};

// Every command, in the order the help lists them.
const std::vector<Command>& commands();

// The help of the whole program, and of one command.
std::string usageText();
std::string usageText(const Command& command);
// "tarvo-convert 3.0": the project's version, as the build gives it.
std::string versionText();

// Runs the program on its arguments (argv[0] left out).
int run(const std::vector<std::string>& args, const Io& io);

} // namespace tarvo::cli
