/*
 * Builds a screen's file names and label from its number, with one shared number format for all
 * three.
 */
#include "core/mapper/mapper_names.h"

#include "core/blocks/map_names.h"

namespace tarvo {

std::string screenDataName(int n)
{
    return "map" + fileNumber(n) + ".asm";
}

std::string screenPictureName(int n)
{
    return "pant" + fileNumber(n) + ".gif";
}

std::string screenLabel(int n)
{
    return "mapa" + fileNumber(n);
}

} // namespace tarvo
