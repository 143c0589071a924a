/*
 * Writes labelled data in the syntax chosen at construction, with kRules holding what differs
 * between the text forms. Assembler text and raw bytes go straight to m_out as each call is made.
 * C needs the element count ahead of the values, so its rows gather in m_body and are counted
 * until end() writes the whole array to m_out. Callers begin a piece, add lines and then call
 * take(), which closes what is still open; a new begin() closes the piece before it.
 */
#include "core/export/data_writer.h"

#include "core/export/hex_digits.h"
#include "core/export/label.h"

#include <array>

namespace tarvo {

// One row of the table below. The header only declares the type, so a new field concerns this file
// alone.
struct DataSyntaxRules
{
    Syntax syntax;
    std::string_view spriteBytes; // the directive of sprite data
    std::string_view tableBytes;  // the directive of tables
    std::string_view words;       // the directive of 16-bit words
    std::string_view hex;         // before a hexadecimal byte's two digits
    std::string_view wordHex;     // before a word's four digits
    std::string_view indent;      // before every data line
    std::string_view labelPrefix;
    std::string_view labelSuffix;
    std::string_view separator; // between two values
};

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// sjasmplus takes a word at the start of a line for a label, and RASM the "&" of the
// sprite files for AND: the forms for them indent every directive and write "#".
constexpr std::array<DataSyntaxRules, 6> kRules{{
    {Syntax::Tarvo, "defb", "db", "dw", "$", "#", "", "", ":", ","},
    {Syntax::Pasmo, "defb", "defb", "defw", "#", "#", "\t", "", ":", ","},
    {Syntax::Rasm, "defb", "defb", "defw", "#", "#", "\t", "", "", ","},
    {Syntax::Sjasmplus, "db", "db", "dw", "#", "#", "\t", "", ":", ","},
    {Syntax::Sdasz80, ".db", ".db", ".dw", "0x", "0x", "\t", "_", "::", ","},
    {Syntax::C, "", "", "", "0x", "0x", "    ", "", "", ", "},
}};

// Copies text and returns the place after it. It checks no bounds: the caller must have made the
// room.
char* put(char* at, std::string_view text)
{
    for (const char c : text)
        *at++ = c;
    return at;
}

// A comment's text as C can hold it.
std::string cComment(std::string_view text)
{
    std::string safe(text);
    for (std::size_t at = safe.find("*/"); at != std::string::npos; at = safe.find("*/", at))
        safe.insert(at + 1, " ");
    return "/* " + safe + " */";
}

} // namespace

// kRules has no row for Basic, so it is turned into Tarvo once here and no other method has to
// think of it.
DataWriter::DataWriter(Syntax syntax) : m_syntax(syntax == Syntax::Basic ? Syntax::Tarvo : syntax)
{
}

// Bin has no row either and would get the first one; the methods below return for Bin before they
// ask for rules.
const DataSyntaxRules& DataWriter::rules() const
{
    for (const DataSyntaxRules& r : kRules)
        if (r.syntax == m_syntax)
            return r;
    return kRules[0];
}

std::string& DataWriter::target()
{
    return m_syntax == Syntax::C ? m_body : m_out;
}

void DataWriter::openIfNeeded()
{
    if (m_syntax == Syntax::C && !m_open)
        begin({});
}

// Closing comes first because the C branch resets the label, count and element type that end()
// needs to write the former array. m_open is set for C alone, so in the other forms this writes
// just the label line.
void DataWriter::begin(std::string_view label)
{
    if (m_open)
        end();
    switch (m_syntax) {
    case Syntax::Bin:
        return;
    case Syntax::C:
        m_open = true;
        m_label = label.empty() ? std::string("data") : std::string(label);
        m_body.clear();
        m_count = 0;
        m_words = false;
        m_pointers = false;
        return;
    default:
        if (label.empty())
            return;
        const DataSyntaxRules& r = rules();
        m_out += r.labelPrefix;
        m_out += label;
        m_out += r.labelSuffix;
        m_out += kLineEnd;
        return;
    }
}

// C rows take the indent and no directive, as the type stands in the array's head. For words, use
// makes no difference.
void DataWriter::lineStart(std::string& out, DataUse use, bool words)
{
    const DataSyntaxRules& r = rules();
    out += r.indent;
    if (m_syntax == Syntax::C)
        return;
    out += words ? r.words : use == DataUse::Sprite ? r.spriteBytes : r.tableBytes;
    out += ' ';
}

void DataWriter::sizeLine(int rowBytes, int rows, std::string_view rowsText)
{
    switch (m_syntax) {
    case Syntax::Bin:
        m_out += char(std::uint8_t(rowBytes));
        m_out += char(std::uint8_t(rows));
        return;
    case Syntax::C: {
        // Opening first gives m_label a value: with no array begun, the defines are DATA_W and
        // DATA_H. They go to m_out while the rows wait in m_body, so they come out above the
        // array.
        openIfNeeded();
        const std::string name = upperCase(m_label);
        m_out += "#define " + name + "_W " + std::to_string(rowBytes) + std::string(kLineEnd);
        m_out += "#define " + name + "_H " + std::to_string(rows) + std::string(kLineEnd);
        return;
    }
    default:
        lineStart(m_out, DataUse::Sprite, false);
        m_out += std::to_string(rowBytes);
        m_out += rules().separator;
        if (m_syntax == Syntax::Tarvo)
            m_out += rowsText;
        else
            m_out += std::to_string(rows);
        m_out += kLineEnd;
        return;
    }
}

void DataWriter::bytes(std::span<const std::uint8_t> values, DataUse use)
{
    // An assembler directive without a value would be no valid line.
    if (values.empty())
        return;
    if (m_syntax == Syntax::Bin) {
        m_out.append(reinterpret_cast<const char*>(values.data()), values.size());
        return;
    }
    openIfNeeded();
    const DataSyntaxRules& r = rules();
    std::string& out = target();
    lineStart(out, use, false);
    // Straight into room made for the whole line: appending character by character
    // costs more than the encoding itself.
    const std::size_t start = out.size();
    // The most the line can take: a prefix, two digits and a separator for each value, one
    // character for C's last comma, and the line end. Three values in the Pasmo form get 3 * 4 + 1
    // + 2 = 15 characters and use 13; the resize at the end cuts the rest.
    out.resize(start + values.size() * (r.hex.size() + 2 + r.separator.size()) + 1 +
               kLineEnd.size());
    // Taken after the resize, which may move the text; nothing may change the size of out while at
    // is in use.
    char* at = out.data() + start;
    if (r.hex.size() == 1 && r.separator.size() == 1) {
        // The common forms ("$80,$08", "#80,#08") one character at a time.
        const char hex = r.hex[0], separator = r.separator[0];
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                *at++ = separator;
            *at++ = hex;
            const HexPair h = hexPair(values[i]);
            *at++ = h.high;
            *at++ = h.low;
        }
    } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                at = put(at, r.separator);
            at = put(at, r.hex);
            const HexPair h = hexPair(values[i]);
            *at++ = h.high;
            *at++ = h.low;
        }
    }
    // Each C row ends in a comma so that another can follow it. The count becomes the N of the
    // array, so each method that adds values must add to it.
    if (m_syntax == Syntax::C) {
        *at++ = ',';
        m_count += values.size();
    }
    at = put(at, kLineEnd);
    out.resize(std::size_t(at - out.data()));
}

void DataWriter::reserveBytes(std::size_t lines, std::size_t valuesPerLine)
{
    if (m_syntax == Syntax::Bin) {
        m_out.reserve(m_out.size() + lines * valuesPerLine);
        return;
    }
    const DataSyntaxRules& r = rules();
    // The 2 stands for the blank after the directive and C's last comma. This changes capacity and
    // no content, so a wrong guess costs time but not correctness.
    const std::size_t line = r.indent.size() + r.spriteBytes.size() + 2 + kLineEnd.size() +
                             valuesPerLine * (r.hex.size() + 2 + r.separator.size());
    std::string& out = target();
    out.reserve(out.size() + lines * line);
}

// The values are not checked against 0 to 255: text shows the number as given, while bin keeps its
// low byte.
void DataWriter::decimals(std::span<const int> values, DataUse use)
{
    if (values.empty())
        return;
    if (m_syntax == Syntax::Bin) {
        for (const int v : values)
            m_out += char(std::uint8_t(v));
        return;
    }
    openIfNeeded();
    const DataSyntaxRules& r = rules();
    std::string& out = target();
    lineStart(out, use, false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += r.separator;
        out += std::to_string(values[i]);
    }
    if (m_syntax == Syntax::C) {
        out += ',';
        m_count += values.size();
    }
    out += kLineEnd;
}

void DataWriter::words(std::span<const std::uint16_t> values)
{
    if (values.empty())
        return;
    if (m_syntax == Syntax::Bin) {
        for (const std::uint16_t v : values) {
            // The bytes go low first here, as an assembler stores a word, while the text below has
            // the high digits first: 0x0FFF is FF 0F in bin and #0FFF in the Pasmo form.
            m_out += char(std::uint8_t(v & 0xFF));
            m_out += char(std::uint8_t(v >> 8));
        }
        return;
    }
    openIfNeeded();
    const DataSyntaxRules& r = rules();
    std::string& out = target();
    lineStart(out, DataUse::Table, true);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += r.separator;
        out += r.wordHex;
        const HexPair high = hexPair(std::uint8_t(values[i] >> 8));
        const HexPair low = hexPair(std::uint8_t(values[i] & 0xFF));
        out += {high.high, high.low, low.high, low.low};
    }
    if (m_syntax == Syntax::C) {
        out += ',';
        m_count += values.size();
        // Holds for the whole array: bytes added to the same piece would be declared as shorts
        // too.
        m_words = true;
    }
    out += kLineEnd;
}

void DataWriter::addresses(std::span<const std::string> labels)
{
    if (m_syntax == Syntax::Bin)
        return;
    openIfNeeded();
    // An empty table is still declared as a table of pointers.
    m_pointers = m_pointers || m_syntax == Syntax::C;
    if (labels.empty())
        return;
    const DataSyntaxRules& r = rules();
    std::string& out = target();
    lineStart(out, DataUse::Table, true);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            out += r.separator;
        // The prefix must match the one begin() writes, or sdasz80 would look for a name without
        // its underscore.
        out += r.labelPrefix;
        out += labels[i];
    }
    if (m_syntax == Syntax::C) {
        out += ',';
        m_count += labels.size();
    }
    out += kLineEnd;
}

void DataWriter::count(std::string_view label, int value)
{
    // A define cannot sit in the array, so an open one is closed first and later rows need a new
    // begin().
    if (m_syntax == Syntax::C) {
        if (m_open)
            end();
        m_out +=
            "#define " + upperCase(label) + " " + std::to_string(value) + std::string(kLineEnd);
        return;
    }
    begin(label);
    const int values[] = {value};
    decimals(values, DataUse::Table);
}

void DataWriter::comment(std::string_view text)
{
    switch (m_syntax) {
    case Syntax::Bin:
        return;
    case Syntax::C: {
        // Unlike the data methods this opens no array, so a comment between pieces stays outside
        // them.
        std::string& out = m_open ? m_body : m_out;
        if (m_open)
            out += rules().indent;
        out += cComment(text);
        out += kLineEnd;
        return;
    }
    default:
        m_out += "; ";
        m_out += text;
        m_out += kLineEnd;
        return;
    }
}

// Does nothing with no array open, which lets begin(), count() and take() call it freely.
void DataWriter::end()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_count == 0) {
        // C has no empty array; the name is still declared, so that a file of nothing
        // else is no empty translation unit.
        m_out += std::string("extern const unsigned ") + (m_pointers ? "char* const " : "char ") +
                 m_label + "[];" + std::string(kLineEnd);
        m_body.clear();
        return;
    }
    // Three words under the label pal give "const unsigned short pal[3] = {". Pointers win over
    // words. compressC in the compressed export looks for these very words and for "};" alone on
    // its line, so the two must change together.
    m_out += "const unsigned ";
    // The table of a bank's sprites points at their arrays, which never change.
    m_out += m_pointers ? "char* const " : m_words ? "short " : "char ";
    m_out += m_label;
    m_out += '[' + std::to_string(m_count) + "] = {";
    m_out += kLineEnd;
    m_out += m_body;
    m_out += "};";
    m_out += kLineEnd;
    m_body.clear();
}

std::string DataWriter::take()
{
    // Must come before the move, since an open C array is still in m_body.
    end();
    std::string out = std::move(m_out);
    m_out.clear();
    return out;
}

} // namespace tarvo
