#pragma once
// "tarvo.cfg": the working folders as 16 lines, each key followed by its folder value.
// Readers go by field position only; keys are never compared.

#include "core/files/atomic_writer.h"
#include "core/files/working_folders.h"

#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::string_view kConfigFileName = "tarvo.cfg";

// Reads the file's first 16 fields; fields 2, 4, ..., 16 become the values in order. A
// value the file does not reach keeps what it held. False when the file is missing,
// unreadable or ends before the 16th field. Of a file of more than a megabyte only the
// whole lines of its first megabyte are read.
bool lee_path(const std::string& path, WorkingFolders& folders);
// The same over the file's bytes.
bool readConfigText(std::string_view bytes, WorkingFolders& folders);

// The file's text: for each folder its key and its value, lines ended by CR LF. A value
// the reader would not give back as it is (a comma, a leading blank) is double-quoted.
std::string configText(const WorkingFolders& folders);

// Writes the file anew; on failure the file that was there stays as it was.
Result<void> actualizar_rutas(const std::string& path, const WorkingFolders& folders);

// The image and assembler folders that the block editor and the mapper use as plain
// prefixes of their file names.
struct MapFolders
{
    std::string images;    // field 10, "mapa_gif"
    std::string assembler; // field 12, "mapa_asm"
};

// Reads the first 12 fields of the file; a value the file does not reach keeps what it
// held. Silent: a missing or short file is not an error here.
void leerRutaMapa(const std::string& path, MapFolders& folders);

} // namespace tarvo
