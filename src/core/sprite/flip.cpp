/*
 * Turns flip names into Flip values and back; both orders of the two letters are read, but only hv
 * is written.
 */
#include "core/sprite/flip.h"

namespace tarvo {

std::optional<Flip> flipFromName(std::string_view name)
{
    if (name == "h")
        return Flip::Horizontal;
    if (name == "v")
        return Flip::Vertical;
    if (name == "hv" || name == "vh")
        return Flip::Both;
    return std::nullopt;
}

std::string_view flipName(Flip flip)
{
    switch (flip) {
    case Flip::Horizontal:
        return "h";
    case Flip::Vertical:
        return "v";
    case Flip::Both:
        return "hv";
    // None leaves the switch and gets the empty name.
    case Flip::None:
        break;
    }
    return {};
}

} // namespace tarvo
