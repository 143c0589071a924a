#pragma once
// An export with its data compressed (ZX0): each labelled piece of it becomes one
// stream, so that a program decompresses each sprite, table or screen on its own. The
// export is read back as the data writer wrote it, so the streams hold exactly the bytes
// the plain export assembles or compiles to:
// - the assembler forms: the piece's label, a comment with the decompressed size and
//   the in-place delta, then "db" lines of the stream;
// - c: "#define NAME_SIZE n" (decompressed), "#define NAME_ZX0_SIZE m" and
//   "const unsigned char name_zx0[m]"; the plain form's other defines (a sprite's _W and
//   _H) are kept;
// - bin: the whole file as one raw stream.

#include "core/base/result.h"
#include "core/export/syntax.h"

#include <string>
#include <string_view>

namespace tarvo {

Result<std::string> compressExport(std::string_view text, Syntax syntax);

} // namespace tarvo
