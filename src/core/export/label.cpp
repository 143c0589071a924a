/*
 * Decides which names can stand as labels in both the assemblers and C, and makes such names from
 * free text. labelProblem tests a given name and says what is wrong with it, while labelFromText
 * repairs instead of refusing. Both rest on the same character tests and the same list of kept
 * names, so a name added there affects both. The case helpers change ASCII letters alone and leave
 * other bytes as they are, whatever the locale.
 */
#include "core/export/label.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tarvo {

namespace {

// Names a Z80 assembler reads as something else when they stand where a label is used,
// and C's keywords; compared in lower case.
constexpr std::string_view kKeptNames[] = {
    // registers and conditions
    "a", "b", "c", "d", "e", "h", "l", "i", "r", "f", "af", "bc", "de", "hl", "ix", "iy", "sp",
    "pc", "ixh", "ixl", "iyh", "iyl", "hx", "lx", "hy", "ly", "xh", "xl", "yh", "yl", "nz", "z",
    "nc", "po", "pe", "p", "m",
    // instructions
    "adc", "add", "and", "bit", "call", "ccf", "cp", "cpd", "cpdr", "cpi", "cpir", "cpl", "daa",
    "dec", "di", "djnz", "ei", "ex", "exx", "halt", "im", "in", "inc", "ind", "indr", "ini", "inir",
    "jp", "jr", "ld", "ldd", "lddr", "ldi", "ldir", "neg", "nop", "or", "otdr", "otir", "out",
    "outd", "outi", "pop", "push", "res", "ret", "reti", "retn", "rl", "rla", "rlc", "rlca", "rld",
    "rr", "rra", "rrc", "rrca", "rrd", "rst", "sbc", "scf", "set", "sla", "sll", "sra", "srl",
    "sub", "xor",
    // directives
    "db", "dw", "ds", "dm", "defb", "defw", "defs", "defm", "byte", "word", "org", "equ", "end",
    "include", "incbin", "macro", "endm", "if", "else", "endif", "module", "align",
    // pasmo's other directives and its operators, which it never takes as a label
    "defl", "public", "local", "rept", "irp", "exitm", "proc", "endp", "mod", "shl", "shr", "not",
    "eq", "ne", "lt", "le", "gt", "ge", "high", "low", "nul", "defined",
    // C
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "enum",
    "extern", "float", "for", "goto", "inline", "int", "long", "register", "restrict", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned",
    "void", "volatile", "while", "bool"};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLabelChar(char c)
{
    return isLetter(c) || isDigit(c) || c == '_';
}

// Compares in lower case, so "LD" and "Ld" are refused like "ld"; entries of the list must be in
// lower case to be found.
bool isKeptName(std::string_view label)
{
    const std::string lower = lowerCase(label);
    return std::find(std::begin(kKeptNames), std::end(kKeptNames), lower) != std::end(kKeptNames);
}

} // namespace

// No value means the label can be used. The test for an empty label must come first, because the
// next one reads label[0]. A leading underscore is refused although later ones are allowed, so
// sdasz80's prefix has to be taken off before asking.
std::optional<std::string> labelProblem(std::string_view label)
{
    if (label.empty())
        return "a label cannot be empty";
    if (!isLetter(label[0]))
        return "a label must start with a letter (a to z)";
    if (!std::all_of(label.begin(), label.end(), isLabelChar))
        return "a label holds only letters a to z, digits and _";
    if (label.size() > kMaxLabelLength)
        return "a label has at most " + std::to_string(kMaxLabelLength) + " characters";
    if (isKeptName(label))
        return "\"" + lowerCase(label) + "\" is a name the assemblers or C keep for themselves";
    return std::nullopt;
}

// A run of other characters becomes one underscore: "my  sprite-1!" gives my_sprite_1. The gap is
// written when the next good character comes, so one at the start or the end leaves nothing.
std::string labelFromText(std::string_view text, std::string_view fallback)
{
    std::string label;
    bool gap = false;
    for (const char c : text) {
        if (!isLabelChar(c)) {
            gap = true;
            continue;
        }
        if (gap && !label.empty())
            label += '_';
        gap = false;
        label += c;
    }
    // Underscores count as label characters above, so those of the text itself are still at the
    // ends.
    while (!label.empty() && label.front() == '_')
        label.erase(0, 1);
    while (!label.empty() && label.back() == '_')
        label.pop_back();
    if (label.empty())
        return std::string(fallback);
    // With the fallback bloq, "007" becomes bloq_007 and "ld" becomes bloq_ld. The fallback itself
    // is not checked, so it must be a valid label.
    if (!isLetter(label[0]) || isKeptName(label))
        label = std::string(fallback) + "_" + label;
    // Cut after the prefix is added, so that it counts towards the limit; the cut may leave an
    // underscore last, which the loop below removes.
    if (label.size() > kMaxLabelLength)
        label.resize(kMaxLabelLength);
    while (label.back() == '_')
        label.pop_back();
    return label;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

std::string fileStem(std::string_view path)
{
    // Drops the folders and the last extension: "maps/bloq.tar.gz" gives "bloq.tar". The result
    // may hold characters no label can.
    return std::filesystem::path(path).stem().string();
}

} // namespace tarvo
