#pragma once
// A collected file written in another syntax than its sources hold: each source line is
// read back (readDataLine) and written again through the data writer, under the labels it
// had, made unique without regard to case. Lines without a label belong to the piece
// before them, or to the file's own label when there is none yet.

#include "core/base/file_result.h"
#include "core/export/data_writer.h"
#include "core/export/label_set.h"

#include <string>
#include <string_view>

namespace tarvo {

class CollectedWriter
{
public:
    CollectedWriter(Syntax syntax, std::string_view fileLabel);

    // One line of a source; where names the source in the error ("bloq007.asm"). The
    // first line that is no data line is kept as the error and ends the copy.
    void line(std::string_view text, std::string_view where);
    // A comment before the next lines; the file's own piece opens first when none is.
    void comment(std::string_view text);
    // The whole file, or the first error.
    Result<std::string> finish();

private:
    void openFilePiece();

    DataWriter m_writer;
    LabelSet m_labels;
    std::string m_fileLabel;
    bool m_open = false;
    std::string m_error;
};

} // namespace tarvo
