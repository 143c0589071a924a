#include "core/import/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace tarvo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The sRGB primaries and the D65 white point (x 0.3127, y 0.3290) give this matrix; the
// white is its row sums, so every grey comes out with a = b = 0.
constexpr double kToXyz[3][3] = {
    {0.41239079926595948, 0.35758433938387796, 0.18048078840183429},
    {0.21263900587151036, 0.71516867876775593, 0.07219231536073371},
    {0.01933081871559185, 0.11919477979462599, 0.95053215224966059},
};
constexpr double kWhite[3] = {
    kToXyz[0][0] + kToXyz[0][1] + kToXyz[0][2],
    kToXyz[1][0] + kToXyz[1][1] + kToXyz[1][2],
    kToXyz[2][0] + kToXyz[2][1] + kToXyz[2][2],
};

const std::array<double, 256>& linearTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[std::size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The cube root of t in (0.008, 1.2], the only range the curve takes it in: a guess from
// the exponent's bits and three Halley steps (each triples the correct digits) come to
// within a unit or two of the last place, in a fraction of the library's time.
double cubeRoot(double t)
{
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    bits = bits / 3 + 0x2A9F7893782DA1CEull;
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 3; ++i) {
        const double y3 = y * y * y;
        y *= (y3 + 2.0 * t) / (2.0 * y3 + t);
    }
    return y;
}

double labCurve(double t)
{
    constexpr double kEpsilon = 216.0 / 24389.0; // (6/29)^3
    constexpr double kKappa = 24389.0 / 27.0;    // (29/3)^3
    return t > kEpsilon ? cubeRoot(t) : (kKappa * t + 16.0) / 116.0;
}

double seventhPower(double v)
{
    const double v2 = v * v;
    return v2 * v2 * v2 * v;
}

// Hue angle in degrees, 0 up to 360; 0 for a neutral.
double hueDegrees(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = std::atan2(b, a) / kDegree;
    return h < 0 ? h + 360.0 : h;
}

} // namespace

double linearFromSrgb(int channel)
{
    return linearTable()[std::size_t(channel & 0xFF)];
}

int srgbFromLinearCurve(double linear)
{
    const double v = std::clamp(linear, 0.0, 1.0);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(s * 255)), 0, 255);
}

namespace {

// The curve rounded to bytes only steps up, so it is wholly given by the 255 least
// values at which it reaches each byte: found from the inverse curve and then moved a
// last place at a time until the curve itself agrees.
struct ByteSteps
{
    static constexpr int kBuckets = 4096;
    std::array<double, 256> reach{}; // reach[k]: the least value giving k (reach[0] unused)
    std::array<std::uint8_t, kBuckets + 1> start{}; // the byte at bucket / kBuckets

    ByteSteps()
    {
        for (int k = 1; k < 256; ++k) {
            const double s = (k - 0.5) / 255.0;
            double v = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            while (v > 0 && srgbFromLinearCurve(v) >= k)
                v = std::nextafter(v, 0.0);
            while (srgbFromLinearCurve(v) < k)
                v = std::nextafter(v, 2.0);
            reach[std::size_t(k)] = v;
        }
        int k = 0;
        for (int b = 0; b <= kBuckets; ++b) {
            while (k < 255 && reach[std::size_t(k) + 1] <= double(b) / kBuckets)
                ++k;
            start[std::size_t(b)] = std::uint8_t(k);
        }
    }
};

const ByteSteps& byteSteps()
{
    static const ByteSteps steps;
    return steps;
}

} // namespace

int srgbFromLinear(double linear)
{
    if (!(linear > 0)) // NaN too, as the curve gives it
        return 0;
    if (linear >= 1)
        return 255;
    const ByteSteps& steps = byteSteps();
    // Scaling by a power of two is exact, so the bucket's start is never above linear.
    int k = steps.start[std::size_t(linear * ByteSteps::kBuckets)];
    while (k < 255 && steps.reach[std::size_t(k) + 1] <= linear)
        ++k;
    return k;
}

Xyz xyzFromColour(Colour c)
{
    const double r = linearFromSrgb(red(c));
    const double g = linearFromSrgb(green(c));
    const double b = linearFromSrgb(blue(c));
    return {kToXyz[0][0] * r + kToXyz[0][1] * g + kToXyz[0][2] * b,
            kToXyz[1][0] * r + kToXyz[1][1] * g + kToXyz[1][2] * b,
            kToXyz[2][0] * r + kToXyz[2][1] * g + kToXyz[2][2] * b};
}

Lab labFromXyz(const Xyz& xyz)
{
    const double fx = labCurve(xyz.x / kWhite[0]);
    const double fy = labCurve(xyz.y / kWhite[1]);
    const double fz = labCurve(xyz.z / kWhite[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab labFromColour(Colour c)
{
    return labFromXyz(xyzFromColour(c));
}

PreparedLab prepareLab(const Lab& lab)
{
    return {lab, std::sqrt(lab.a * lab.a + lab.b * lab.b)};
}

double ciede2000(const Lab& first, const Lab& second)
{
    return ciede2000(prepareLab(first), prepareLab(second));
}

namespace {

constexpr double k25To7 = 6103515625.0; // 25^7

// CIEDE2000's T from the mean hue given as a direction: the multiple-angle formulas save
// four cosines.
double hueWeight(double c1, double s1)
{
    const double c2 = 2.0 * c1 * c1 - 1.0;
    const double s2 = 2.0 * s1 * c1;
    const double c3 = c1 * (4.0 * c1 * c1 - 3.0);
    const double s3 = s1 * (3.0 - 4.0 * s1 * s1);
    const double c4 = 2.0 * c2 * c2 - 1.0;
    const double s4 = 2.0 * s2 * c2;
    static const double cos30 = std::cos(30.0 * kDegree), sin30 = std::sin(30.0 * kDegree);
    static const double cos6 = std::cos(6.0 * kDegree), sin6 = std::sin(6.0 * kDegree);
    static const double cos63 = std::cos(63.0 * kDegree), sin63 = std::sin(63.0 * kDegree);
    return 1.0 - 0.17 * (c1 * cos30 + s1 * sin30) + 0.24 * c2 + 0.32 * (c3 * cos6 - s3 * sin6) -
           0.20 * (c4 * cos63 + s4 * sin63);
}

// How much of |c h| the blue region's rotation may add or take away at most, by the
// cosine of the angle between the mean hue and 275°, in 1024 steps: sin(2 dTheta) for the
// least angle of the step below and of the step itself (so that rounding in the cosine
// never takes a step too far).
const std::array<double, 1025>& rotationShare()
{
    static const std::array<double, 1025> share = [] {
        std::array<double, 1025> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            const double cosine = std::min(1.0, double(b + 2) / 512.0 - 1.0);
            const double least = std::acos(cosine) / kDegree;
            const double dTheta = 30.0 * std::exp(-(least / 25.0) * (least / 25.0));
            t[b] = std::sin(2.0 * dTheta * kDegree) * (1.0 + 1e-6) + 1e-12;
        }
        return t;
    }();
    return share;
}

} // namespace

Ciede2000Part ciede2000Part(const PreparedLab& first, const PreparedLab& second,
                            double limitSquared)
{
    Ciede2000Part part;
    const Lab& p = first.lab;
    const Lab& q = second.lab;
    const double meanC7 = seventhPower((first.chroma + second.chroma) / 2.0);
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + k25To7)));

    const double a1 = (1.0 + g) * p.a;
    const double a2 = (1.0 + g) * q.a;
    const double cp1 = std::sqrt(a1 * a1 + p.b * p.b);
    const double cp2 = std::sqrt(a2 * a2 + q.b * q.b);
    const double dL = q.l - p.l;
    const double dC = cp2 - cp1;

    const double meanL = (p.l + q.l) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    const double meanCp7 = seventhPower(meanCp);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + k25To7));
    const double l50 = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * meanCp;
    const double l = dL / sl;
    const double c = dC / sc;

    // The blue region's rotation turns by at most 60°: the cross term can take away no
    // more than k |c h| with k = sin 60° rc, which leaves at least l² + (1 - k² / 4) c²
    // whatever the hue term. Past the limit so, or with the hue term below, a colour is
    // too far without the angles.
    const double k = 0.8660254037844387 * rc;
    if (l * l + (1.0 - k * k / 4.0) * c * c > limitSquared) {
        part.tooFar = true;
        return part;
    }

    // The hue difference and the mean hue come from the two hue directions as unit
    // vectors: the chord between them is 2 sin(dh / 2), their sum points to the mean
    // hue (the middle of the shorter arc). Only exactly opposite hues need the angles.
    double dH = 0;
    double hx = 1, hy = 0; // the mean hue's direction, of length 1
    double meanHue = -1;   // degrees, once known
    const double cross = a1 * q.b - p.b * a2;
    const double dot = a1 * a2 + p.b * q.b;
    if (cp1 * cp2 == 0) {
        // One neutral: the mean hue is the other's; both: 0.
        const double cp = cp1 == 0 ? cp2 : cp1;
        if (cp != 0) {
            hx = (cp1 == 0 ? a2 : a1) / cp;
            hy = (cp1 == 0 ? q.b : p.b) / cp;
        } else {
            meanHue = 0;
        }
    } else if (cross == 0 && dot < 0) {
        const double h1 = hueDegrees(p.b, a1);
        const double h2 = hueDegrees(q.b, a2);
        dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin((h2 - h1) / 2.0 * kDegree); // +-180 apart
        meanHue = (h1 + h2) / 2.0;
        hx = std::cos(meanHue * kDegree);
        hy = std::sin(meanHue * kDegree);
    } else {
        const double i1 = 1.0 / cp1, i2 = 1.0 / cp2;
        const double u1x = a1 * i1, u1y = p.b * i1;
        const double u2x = a2 * i2, u2y = q.b * i2;
        const double chord = std::sqrt((u1x - u2x) * (u1x - u2x) + (u1y - u2y) * (u1y - u2y));
        dH = std::sqrt(cp1 * cp2) * (cross < 0 ? -chord : chord);
        const double wx = u1x + u2x, wy = u1y + u2y;
        const double iw = 1.0 / std::sqrt(wx * wx + wy * wy);
        hx = wx * iw;
        hy = wy * iw;
    }

    const double sh = 1.0 + 0.015 * meanCp * hueWeight(hx, hy);
    const double h = dH / sh;
    const double sum = l * l + c * c + h * h;
    // How far the mean hue is from 275° bounds the rotation; the margins cover the
    // rounding of the last step.
    const double cosine = hx * 0.08715574274765817 - hy * 0.9961946980917455;
    const double turn = rotationShare()[std::size_t(std::clamp((cosine + 1.0) * 512.0, 0.0, 1024.0))];
    const double most = std::abs(c * h) * std::min(k, turn * rc) * (1.0 + 1e-12);
    part.low = (sum - most) * (1.0 - 1e-12);
    part.high = (sum + most) * (1.0 + 1e-12);
    if (part.low > limitSquared) {
        part.tooFar = true;
        return part;
    }
    part.sum = sum;
    part.c = c;
    part.h = h;
    part.rc = rc;
    part.hx = hx;
    part.hy = hy;
    part.meanHue = meanHue;
    return part;
}

double ciede2000Rest(const Ciede2000Part& part)
{
    const double meanHue = part.meanHue < 0 ? hueDegrees(part.hy, part.hx) : part.meanHue;
    const double x = (meanHue - 275.0) / 25.0;
    const double dTheta = 30.0 * std::exp(-x * x);
    const double rt = -std::sin(2.0 * dTheta * kDegree) * part.rc;
    // The sum is never below 0.13 (c² + h²); the floor only keeps rounding from it.
    return std::sqrt(std::max(0.0, part.sum + rt * part.c * part.h));
}

double ciede2000Within(const PreparedLab& first, const PreparedLab& second, double limitSquared)
{
    const Ciede2000Part part = ciede2000Part(first, second, limitSquared);
    return part.tooFar ? std::numeric_limits<double>::infinity() : ciede2000Rest(part);
}

double ciede2000(const PreparedLab& first, const PreparedLab& second)
{
    return ciede2000Within(first, second, std::numeric_limits<double>::infinity());
}

double colourDistance(Colour first, Colour second)
{
    return ciede2000(labFromColour(first), labFromColour(second));
}

} // namespace tarvo
