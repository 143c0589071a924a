#include "cli/command.h"

// tarvo-convert: the editor's conversions for shells and Makefiles, no display needed.
int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tarvo::cli::run(args, {});
}
