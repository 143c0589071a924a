/*
 * Declares one accessor for each subcommand's description, through which the command table
 * collects them and a command's own code finds its entry when it has to print its usage.
 */
#pragma once
// Each subcommand of tarvo-convert, defined in its own file.

#include "cli/command.h"

namespace tarvo::cli {

const Command& listingCommand();
const Command& hexCommand();
const Command& spriteCommand();
const Command& paletteCommand();
const Command& bankCommand();
const Command& asicPaletteCommand();
const Command& subBlockCommand();
const Command& collectBlocksCommand();
const Command& collectMapCommand();
const Command& importCommand();
const Command& pngCommand();
const Command& sheetCommand();
const Command& dskCommand();
const Command& tiledCommand();
const Command& loaderCommand();
const Command& compressCommand();
const Command& decompressCommand();

} // namespace tarvo::cli
