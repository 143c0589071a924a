#pragma once
// Which cells of a grid a straight pointer movement passes through, so that a drag
// paints every cell it crosses however far apart the pointer's positions arrive.

#include <vector>

namespace tarvo {

struct LatticeCell
{
    int column;
    int row;
    bool operator==(const LatticeCell&) const = default;
};

struct LatticePoint
{
    double x;
    double y;
};

// Every cell of an unbounded grid of pitchX x pitchY cells (cell (c, r) covering
// [c * pitchX, (c + 1) * pitchX) x [r * pitchY, (r + 1) * pitchY)) whose inside the
// segment from a to b passes through, from a's cell to b's, each once. A segment that
// only touches a corner goes diagonally past the two cells beside it.
std::vector<LatticeCell> cellsOnSegment(LatticePoint a, LatticePoint b, double pitchX,
                                        double pitchY);

// Cuts the segment from a to b to the rectangle [0, width] x [0, height]. False, leaving
// a and b alone, when no part of it lies inside.
bool clipSegment(LatticePoint& a, LatticePoint& b, double width, double height);

} // namespace tarvo
