#pragma once
// Each subcommand of tarvo-convert, defined in its own file.

#include "cli/command.h"

namespace tarvo::cli {

const Command& listingCommand();
const Command& hexCommand();
const Command& spriteCommand();

} // namespace tarvo::cli
