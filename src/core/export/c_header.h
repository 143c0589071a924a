#pragma once
// A C export as a header and the source that defines what it declares. The data writer's
// c form defines its arrays, so a file of it included from two .c files is defined twice
// and does not link; the header holds what every user needs (the size defines and an
// extern declaration of each array), the source includes it and holds the arrays.

#include "core/files/file_pair_writer.h"

#include <string>
#include <string_view>

namespace tarvo {

struct CExportFiles
{
    std::string header;
    std::string source;
};

// Splits text, the data writer's c form, into the header named headerName (the name the
// source includes it by, "nave.h") and its source. Lines end with CR LF as the text's do.
CExportFiles splitCExport(std::string_view text, std::string_view headerName);

// The header's path beside a source path: "dir/nave.c" gives "dir/nave.h" (".C" gives ".H").
std::string headerPathOf(std::string_view sourcePath);

// Writes text, the c form, to sourcePath and its header beside it (headerPathOf), both or
// neither, the header first.
PairWriteResult writeCExport(const std::string& sourcePath, std::string_view text);

// Whether a path names a C source (".c") or a C header (".h"), in either case.
bool isCSourcePath(std::string_view path);
bool isCHeaderPath(std::string_view path);

} // namespace tarvo
