#pragma once
// The one writer of byte data: every export (listings, banks, palettes, sub-blocks, the
// collected map files) says what it holds through this class, and the syntax alone
// decides how it is written: the directive, the hexadecimal form, the label form, the
// comment form and the indentation. A new assembler is one entry in its table.
//
// What each form holds:
// - the assembler forms: a label line (when there is a label), then one data line per
//   call, CR LF ended. A sprite's size is a data line of two numbers before its rows.
// - c: "#define LABEL_W n" and "#define LABEL_H n" for a sprite's size (the bytes of a
//   row without its masks, and the rows), then "const unsigned char label[N] = {...};"
//   with the rows alone (mask bytes interleaved, each before its data byte, when the
//   export has them); words make "const unsigned short". A piece without a value (a
//   sprite of width 0) gets its defines and only a declaration of its array, as C has no
//   empty arrays.
// - bin: the bytes the assembler forms assemble to, size bytes included, words low byte
//   first; labels and comments leave nothing.

#include "core/export/syntax.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

struct DataSyntaxRules;

// Which of the program's own directives a data line takes in the tarvo form: the
// listings' "defb" or the tables' (palettes, blocks, screens) "db". The other forms
// write both alike.
enum class DataUse
{
    Sprite,
    Table,
};

class DataWriter
{
public:
    // Basic is no data form; a writer made with it writes as tarvo does.
    explicit DataWriter(Syntax syntax);

    Syntax syntax() const { return m_syntax; }

    // Opens a piece of data named label: a label line in the assembler forms (none for an
    // empty label), an array in C ("data" when the label is empty). The label must be
    // valid (labelProblem), unique in the export where that matters.
    void begin(std::string_view label);
    // A sprite's size, before its rows. The tarvo form writes the row count as the size
    // field holds it (rowsText), the others the number; C makes its two defines of it.
    void sizeLine(int rowBytes, int rows, std::string_view rowsText);
    // One data line of bytes in hexadecimal; nothing for no byte.
    void bytes(std::span<const std::uint8_t> values, DataUse use);
    // One data line of byte values 0..255 in decimal; nothing for no value.
    void decimals(std::span<const int> values, DataUse use);
    // One data line of 16-bit words in hexadecimal, four digits.
    void words(std::span<const std::uint16_t> values);
    // One data line of the addresses of labels written by begin: words in the assembler
    // forms, pointers to the arrays in C. Nothing in bin, which knows no address.
    void addresses(std::span<const std::string> labels);
    // A number the program reads, under label: a byte in the assembler forms and bin, a
    // define of the label in capitals in C.
    void count(std::string_view label, int value);
    // A comment line, in the array in C when one is open.
    void comment(std::string_view text);
    // Room for lines more data lines of valuesPerLine bytes, made at once: growing
    // line by line costs more than writing them.
    void reserveBytes(std::size_t lines, std::size_t valuesPerLine);
    // Closes the piece begun: C writes its array now.
    void end();

    // Everything written, the open piece closed; the writer starts empty again.
    std::string take();

private:
    const DataSyntaxRules& rules() const;
    std::string& target();
    void openIfNeeded();
    void lineStart(std::string& out, DataUse use, bool words);

    Syntax m_syntax;
    std::string m_out;
    // C: the open array's label, its lines and how many values they hold.
    bool m_open = false;
    std::string m_label;
    std::string m_body;
    std::size_t m_count = 0;
    bool m_words = false;
    bool m_pointers = false;
};

} // namespace tarvo
