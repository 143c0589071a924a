#pragma once
// How far apart two colours look: display colours (8-bit sRGB) turned into CIELAB under
// the D65 white, and compared with CIEDE2000 (kL = kC = kH = 1).

#include "core/base/colour.h"

namespace tarvo {

// CIE XYZ with the white's Y at 1.
struct Xyz
{
    double x = 0;
    double y = 0;
    double z = 0;
};

struct Lab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

// An 8-bit gamma-encoded sRGB channel (0..255) as linear light 0..1.
double linearFromSrgb(int channel);
// Linear light (clamped to 0..1) back to an 8-bit gamma-encoded channel, rounded.
int srgbFromLinear(double linear);
// The same from the curve itself, with a power for each call: what the quicker one
// above is built from, and must agree with at every value.
int srgbFromLinearCurve(double linear);

// A display colour 0x00BBGGRR in XYZ; the top byte is ignored.
Xyz xyzFromColour(Colour c);

// XYZ relative to the D65 white in CIELAB.
Lab labFromXyz(const Xyz& xyz);

Lab labFromColour(Colour c);

// CIEDE2000 colour difference. Symmetric, 0 for equal colours.
double ciede2000(const Lab& first, const Lab& second);

// A colour with its chroma worked out once, for measuring it against many others.
struct PreparedLab
{
    Lab lab;
    double chroma = 0;
};
PreparedLab prepareLab(const Lab& lab);
// The same difference as above, to the last bit.
double ciede2000(const PreparedLab& first, const PreparedLab& second);
// The same, or infinity when it is sure to be above the square root of limitSquared
// (which saves most of the work for a colour that is too far).
double ciede2000Within(const PreparedLab& first, const PreparedLab& second, double limitSquared);

// CIEDE2000 in two steps, for searches: all but the blue region's rotation (the one
// term that needs the angles), with bounds on the whole difference; then that term, only
// for a colour the bounds leave in doubt. ciede2000Rest gives what ciede2000 gives.
struct Ciede2000Part
{
    bool tooFar = false; // sure to be above the square root of the limit
    // The square of the whole difference is no less than low and no more than high.
    double low = 0;
    double high = 0;
    // What the rest takes.
    double sum = 0;
    double c = 0;
    double h = 0;
    double rc = 0;
    double hx = 1;
    double hy = 0;
    double meanHue = -1;
};
Ciede2000Part ciede2000Part(const PreparedLab& first, const PreparedLab& second,
                            double limitSquared);
double ciede2000Rest(const Ciede2000Part& part);

// CIEDE2000 between two display colours.
double colourDistance(Colour first, Colour second);

} // namespace tarvo
