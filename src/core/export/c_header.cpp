#include "core/export/c_header.h"

#include "core/export/label.h"

#include <filesystem>

namespace tarvo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool endsWithExtension(std::string_view path, char letter)
{
    return path.size() > 2 && path[path.size() - 2] == '.' &&
           (path.back() == letter || path.back() == char(letter - 'a' + 'A'));
}

// "NAVE_H_INCLUDED": the data's defines all end in _W or _H, so no guard meets one.
std::string guardOf(std::string_view headerName)
{
    return upperCase(labelFromText(std::string(headerName), "tarvo")) + "_INCLUDED";
}

} // namespace

CExportFiles splitCExport(std::string_view text, std::string_view headerName)
{
    const std::string guard = guardOf(headerName);
    CExportFiles files;
    files.header = "#ifndef " + guard + std::string(kLineEnd) + "#define " + guard +
                   std::string(kLineEnd) + std::string(kLineEnd);
    files.source = "#include \"" + std::string(headerName) + "\"" + std::string(kLineEnd);
    constexpr std::string_view kDefinition = "const unsigned ";
    constexpr std::string_view kOpening = " = {";
    while (!text.empty()) {
        const std::size_t end = text.find(kLineEnd);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 2;
        const std::string_view line = text.substr(0, next);
        const std::string_view body =
            line.substr(0, end == std::string_view::npos ? line.size() : end);
        text.remove_prefix(next);
        if (startsWith(body, "#define ") || startsWith(body, "extern ")) {
            files.header += line;
            continue;
        }
        // "const unsigned char nave[15] = {": declared in the header, defined here.
        if (startsWith(body, kDefinition) && body.size() > kOpening.size() &&
            body.substr(body.size() - kOpening.size()) == kOpening)
            files.header += "extern " + std::string(body.substr(0, body.size() - kOpening.size())) +
                            ";" + std::string(kLineEnd);
        files.source += line;
    }
    files.header += std::string(kLineEnd) + "#endif" + std::string(kLineEnd);
    return files;
}

std::string headerPathOf(std::string_view sourcePath)
{
    std::string path(sourcePath);
    if (isCSourcePath(path))
        path.back() = path.back() == 'C' ? 'H' : 'h';
    return path;
}

PairWriteResult writeCExport(const std::string& sourcePath, std::string_view text)
{
    const std::string headerPath = headerPathOf(sourcePath);
    const CExportFiles files =
        splitCExport(text, std::filesystem::path(headerPath).filename().string());
    return writeFilePair(headerPath, files.header, sourcePath, files.source);
}

bool isCSourcePath(std::string_view path)
{
    return endsWithExtension(path, 'c');
}

bool isCHeaderPath(std::string_view path)
{
    return endsWithExtension(path, 'h');
}

} // namespace tarvo
