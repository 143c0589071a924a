#include "core/export/syntax.h"

#include <array>

namespace tarvo {

namespace {

struct Named
{
    Syntax syntax;
    std::string_view name;
    std::string_view extension;
};

constexpr std::array<Named, 8> kNames{{
    {Syntax::Tarvo, "tarvo", ".asm"},
    {Syntax::Pasmo, "pasmo", ".asm"},
    {Syntax::Rasm, "rasm", ".asm"},
    {Syntax::Sjasmplus, "sjasmplus", ".asm"},
    {Syntax::Sdasz80, "sdasz80", ".s"},
    {Syntax::C, "c", ".c"},
    {Syntax::Bin, "bin", ".bin"},
    {Syntax::Basic, "basic", ".bas"},
}};

constexpr std::array<Syntax, kNames.size()> kAll = [] {
    std::array<Syntax, kNames.size()> all{};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        all[i] = kNames[i].syntax;
    return all;
}();

const Named& named(Syntax syntax)
{
    for (const Named& n : kNames)
        if (n.syntax == syntax)
            return n;
    return kNames[0];
}

} // namespace

std::span<const Syntax> allSyntaxes()
{
    return kAll;
}

std::string_view syntaxName(Syntax syntax)
{
    return named(syntax).name;
}

std::optional<Syntax> syntaxFromName(std::string_view name)
{
    for (const Named& n : kNames)
        if (n.name == name)
            return n.syntax;
    return std::nullopt;
}

std::string syntaxNameList(bool withBasic)
{
    std::string list;
    for (const Named& n : kNames) {
        if (n.syntax == Syntax::Basic && !withBasic)
            continue;
        if (!list.empty())
            list += ", ";
        list += n.name;
    }
    return list;
}

std::string_view syntaxFileExtension(Syntax syntax)
{
    return named(syntax).extension;
}

} // namespace tarvo
