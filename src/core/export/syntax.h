#pragma once
// The forms an export can take: the program's own listing form and one per toolchain a
// CPC program is built with. What each form looks like is known by DataWriter alone.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

enum class Syntax
{
    Tarvo,     // the program's own form: "defb" / "db" at the start of a line, "$" hexadecimal
    Pasmo,     // "defb" indented, "#" hexadecimal, "name:" labels
    Rasm,      // the same, labels without a colon; never "&", which RASM reads as AND
    Sjasmplus, // "db" indented (a word at the start of a line is a label there)
    Sdasz80,   // SDCC's assembler: ".db 0x..", global labels "_name::"
    C,         // const unsigned char arrays, sizes as #defines
    Bin,       // the bytes alone, for incbin
    Basic,     // one BASIC line of INK statements; palettes only
};

// Every syntax in the order the help lists them.
std::span<const Syntax> allSyntaxes();

// "tarvo", "pasmo" ... as typed after --syntax.
std::string_view syntaxName(Syntax syntax);
// The syntax of a name, exactly as syntaxName gives it; nothing for any other text.
std::optional<Syntax> syntaxFromName(std::string_view name);
// "tarvo, pasmo, rasm, sjasmplus, sdasz80, c, bin" (and ", basic" when it is allowed).
std::string syntaxNameList(bool withBasic);

// Whether the form is text (everything but bin).
constexpr bool isTextSyntax(Syntax syntax)
{
    return syntax != Syntax::Bin;
}

// The file name ending a file of this form usually has: ".asm", ".s", ".c", ".bin", ".bas".
std::string_view syntaxFileExtension(Syntax syntax);

} // namespace tarvo
