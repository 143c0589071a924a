#include "core/export/collected_writer.h"

#include "core/export/data_line.h"

namespace tarvo {

CollectedWriter::CollectedWriter(Syntax syntax, std::string_view fileLabel)
    : m_writer(syntax), m_fileLabel(fileLabel)
{
}

void CollectedWriter::openFilePiece()
{
    if (m_open)
        return;
    m_writer.begin(m_labels.unique(m_fileLabel));
    m_open = true;
}

void CollectedWriter::line(std::string_view text, std::string_view where)
{
    if (!m_error.empty())
        return;
    const Result<DataLineRead> read = readDataLine(text);
    if (!read.ok()) {
        m_error = std::string(where) + ": " + read.error;
        return;
    }
    if (!read.value->label.empty()) {
        m_writer.begin(m_labels.unique(read.value->label));
        m_open = true;
    }
    if (read.value->values.empty())
        return;
    openFilePiece();
    const std::vector<int>& values = read.value->values;
    if (read.value->hex) {
        const std::vector<std::uint8_t> bytes(values.begin(), values.end());
        m_writer.bytes(bytes, DataUse::Table);
    } else {
        m_writer.decimals(values, DataUse::Table);
    }
}

void CollectedWriter::comment(std::string_view text)
{
    openFilePiece();
    m_writer.comment(text);
}

Result<std::string> CollectedWriter::finish()
{
    if (!m_error.empty())
        return Result<std::string>::failure(m_error);
    return Result<std::string>::success(m_writer.take());
}

} // namespace tarvo
