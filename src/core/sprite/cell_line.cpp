#include "core/sprite/cell_line.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tarvo {

namespace {

// The grid walk of Amanatides and Woo along one axis: the parameter t (0 at a, 1 at b)
// where the segment next leaves the current cell, and how far t moves per cell.
struct Axis
{
    int step = 0;
    double next = std::numeric_limits<double>::infinity();
    double delta = std::numeric_limits<double>::infinity();
};

Axis axis(double from, double to, double pitch, int cell)
{
    Axis a;
    const double d = to - from;
    if (d > 0) {
        a.step = 1;
        a.next = ((cell + 1) * pitch - from) / d;
        a.delta = pitch / d;
    } else if (d < 0) {
        a.step = -1;
        a.next = (cell * pitch - from) / d;
        a.delta = -pitch / d;
    }
    return a;
}

} // namespace

std::vector<LatticeCell> cellsOnSegment(LatticePoint a, LatticePoint b, double pitchX,
                                        double pitchY)
{
    LatticeCell at{int(std::floor(a.x / pitchX)), int(std::floor(a.y / pitchY))};
    const LatticeCell end{int(std::floor(b.x / pitchX)), int(std::floor(b.y / pitchY))};
    Axis x = axis(a.x, b.x, pitchX, at.column);
    Axis y = axis(a.y, b.y, pitchY, at.row);
    std::vector<LatticeCell> cells{at};
    // Each step moves one column or one row or both, never past the end cell, so the
    // walk ends in end even when rounding puts a crossing a hair early or late.
    int left = std::abs(end.column - at.column) + std::abs(end.row - at.row);
    while (left > 0) {
        const bool moveX = at.column != end.column && (at.row == end.row || x.next <= y.next);
        const bool moveY = at.row != end.row && (at.column == end.column || y.next <= x.next);
        if (moveX) {
            at.column += x.step;
            x.next += x.delta;
            --left;
        }
        if (moveY) {
            at.row += y.step;
            y.next += y.delta;
            --left;
        }
        cells.push_back(at);
    }
    return cells;
}

bool clipSegment(LatticePoint& a, LatticePoint& b, double width, double height)
{
    // Liang-Barsky: the part of the segment inside each of the four edges.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x, width - a.x, a.y, height - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    const LatticePoint from = a;
    a = {from.x + t0 * dx, from.y + t0 * dy};
    b = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

} // namespace tarvo
