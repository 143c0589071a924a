/*
 * Checks the colour arithmetic against published figures and slower reference forms. The CIEDE2000
 * tests go from a table of known pairs to a long-hand formula run over many random pairs, which
 * also holds the limited search distance to the full one. The sRGB tests follow a channel into
 * linear light, XYZ and CIELAB, then back to a byte. The last test compares the quick byte
 * encoding with the curve it replaces.
 */
#include "core/import/cielab.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tarvo {
namespace {

struct ReferencePair
{
    Lab first;
    Lab second;
    double deltaE;
};

// Sharma, Wu and Dalal's published test data for CIEDE2000, all 34 pairs.
const ReferencePair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesThePublishedReferencePairsBothWays)
{
    // Counted from 1 so that a failure names the pair by its place in the table.
    int pair = 1;
    for (const ReferencePair& p : kSharmaPairs) {
        // The published distances have four decimals, so the tolerance is half a unit in the last
        // one. Both orders are tried because the mean hue and the hue difference each have
        // branches that depend on which colour comes first.
        EXPECT_NEAR(ciede2000(p.first, p.second), p.deltaE, 0.00005) << "pair " << pair;
        EXPECT_NEAR(ciede2000(p.second, p.first), p.deltaE, 0.00005) << "pair " << pair;
        ++pair;
    }
}

// The formula as it is usually written, with every angle, to hold the quicker form to.
double textbookCiede2000(const Lab& p, const Lab& q)
{
    // Multiplying by deg turns degrees into radians. The hues below are kept in degrees, as the
    // formula's constants are.
    const double deg = 3.14159265358979323846 / 180.0;
    const double c1 = std::sqrt(p.a * p.a + p.b * p.b), c2 = std::sqrt(q.a * q.a + q.b * q.b);
    const double m7 = std::pow((c1 + c2) / 2.0, 7.0);
    // g runs from 0.5 near neutral down towards 0 for strong colours, so a weak colour has its a
    // axis stretched by nearly 1.5 before chroma and hue are taken.
    const double g = 0.5 * (1.0 - std::sqrt(m7 / (m7 + std::pow(25.0, 7.0))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::sqrt(a1 * a1 + p.b * p.b), cp2 = std::sqrt(a2 * a2 + q.b * q.b);
    // atan2 gives -180 to 180, so negative angles move up a full turn: -90 becomes 270. A neutral
    // has no direction and is given hue 0, which the mean hue below relies on.
    auto hue = [deg](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) / deg;
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (cp1 * cp2 != 0) {
        // Takes the short way round the circle. From hue 350 to hue 10 the plain difference is
        // -340, which becomes 20. With a neutral on either side dh stays 0.
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(dh / 2 * deg);
    // The sum is left unhalved when either colour is neutral: the neutral's hue is 0, so the sum
    // is already the other colour's hue. Otherwise hues more than 180 apart are averaged across
    // the wrap: 350 and 10 add up to 360 and give 0, not 180.
    double mh = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            mh /= 2;
        else
            mh = mh < 360 ? (mh + 360) / 2 : (mh - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos((mh - 30) * deg) + 0.24 * std::cos(2 * mh * deg) +
                     0.32 * std::cos((3 * mh + 6) * deg) - 0.20 * std::cos((4 * mh - 63) * deg);
    const double dTheta = 30 * std::exp(-std::pow((mh - 275) / 25, 2));
    const double mc7 = std::pow((cp1 + cp2) / 2, 7.0);
    const double rc = 2 * std::sqrt(mc7 / (mc7 + std::pow(25.0, 7.0)));
    const double ml = (p.l + q.l) / 2;
    // The lightness weight is 1 at a mean lightness of 50 and grows towards both ends, so the same
    // step in lightness counts for less in very dark or very light pairs.
    const double sl = 1 + 0.015 * std::pow(ml - 50, 2) / std::sqrt(20 + std::pow(ml - 50, 2));
    const double sc = 1 + 0.045 * (cp1 + cp2) / 2;
    const double sh = 1 + 0.015 * (cp1 + cp2) / 2 * t;
    // The rotation term ties chroma and hue differences together around blue. At mean hue 275
    // dTheta is 30 and the sine is that of 60 degrees; well away from there dTheta falls to nearly
    // 0 and the term vanishes.
    const double rt = -std::sin(2 * dTheta * deg) * rc;
    const double l = (q.l - p.l) / sl, c = (cp2 - cp1) / sc, h = dH / sh;
    // The product rt * c * h can be negative, so it belongs under the root with the squares and
    // cannot be added afterwards.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

TEST(Ciede2000, AgreesWithTheTextbookFormEverywhere)
{
    // The quick form works with hue directions instead of angles; every quadrant, the
    // wrap at 0°/360°, opposite hues and neutrals must come out the same.
    std::mt19937 random(11);
    // small is the nudge that keeps the mirrored colours below close to opposite without being
    // exactly so.
    std::uniform_real_distribution<double> l(0, 100), ab(-128, 128), small(-0.01, 0.01);
    std::vector<std::pair<Lab, Lab>> pairs;
    // Each round adds four pairs, 80000 in all: two unrelated colours, nearly opposite hues, a
    // colour against a neutral, and one hue at full and half chroma.
    for (int i = 0; i < 20000; ++i) {
        const Lab p{l(random), ab(random), ab(random)};
        pairs.push_back({p, {l(random), ab(random), ab(random)}});
        // Negating a and b turns the hue by 180 degrees, and the nudge puts the difference just to
        // one side or the other, where the choice of the short way round flips.
        pairs.push_back({p, {p.l + small(random), -p.a + small(random), -p.b + small(random)}});
        pairs.push_back({p, {l(random), 0, 0}});
        pairs.push_back({p, {p.l, p.a * 0.5, p.b * 0.5}});
    }
    pairs.push_back({{50, 10, 0}, {50, -10, 0}}); // exactly opposite
    pairs.push_back({{50, 0, 10}, {60, 0, -10}});
    pairs.push_back({{50, 0, 0}, {60, 0, 0}});
    for (const auto& [p, q] : pairs) {
        // The tolerance grows with the distance, so large distances are held to a relative error
        // and tiny ones to about 1e-7.
        const double expected = textbookCiede2000(p, q);
        // Nearly opposite hues leave the mean hue to rounding in either form.
        ASSERT_NEAR(ciede2000(p, q), expected, 1e-7 * (1 + expected))
            << p.l << " " << p.a << " " << p.b << " / " << q.l << " " << q.a << " " << q.b;
        // A limit at or above the distance never cuts it short.
        const PreparedLab pp = prepareLab(p), pq = prepareLab(q);
        // The limit passed to ciede2000Within is a squared distance. Just above d squared the
        // result must be d to the last bit; at 0.99 of d squared it may stop early, but must still
        // return more than 0.99 d. That strict test would reject a 0 for two equal colours, so
        // such a pair does not belong in the list.
        const double d = ciede2000(pp, pq);
        ASSERT_EQ(ciede2000Within(pp, pq, d * d * (1 + 1e-9)), d);
        ASSERT_GT(ciede2000Within(pp, pq, d * d * 0.99), d * 0.99);
    }
}

// Compared exactly, since a rounding residue here would keep a colour from being at distance 0
// from itself.
TEST(Ciede2000, EqualColoursAreNoDistanceApart)
{
    for (const ReferencePair& p : kSharmaPairs)
        EXPECT_EQ(ciede2000(p.first, p.first), 0.0);
    EXPECT_EQ(colourDistance(0x00C68EBD, 0x00C68EBD), 0.0);
}

TEST(Srgb, ChannelsAreLinearisedWithTheStraightPieceAtTheBottom)
{
    struct Case
    {
        int channel;
        double linear;
    };
    // 10 / 255 lies on the straight piece below 0.04045, 11 / 255 on the curve.
    const Case cases[] = {{0, 0.0},
                          {10, 10.0 / 255.0 / 12.92},
                          {11, 0.0033465357638991},
                          {128, 0.2158605001138992},
                          {255, 1.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(linearFromSrgb(c.channel), c.linear, 1e-12) << c.channel;
}

TEST(Srgb, EveryChannelComesBackFromLinearLightAndOutOfRangeLightIsClamped)
{
    for (int channel = 0; channel < 256; ++channel)
        EXPECT_EQ(srgbFromLinear(linearFromSrgb(channel)), channel) << channel;
    EXPECT_EQ(srgbFromLinear(-0.5), 0);
    EXPECT_EQ(srgbFromLinear(1.5), 255);
    // 0.002 lies on the straight piece: 12.92 * 0.002 * 255 = 6.59.
    EXPECT_EQ(srgbFromLinear(0.002), 7);
}

TEST(Srgb, DisplayColoursInXyzAndCielab)
{
    struct Case
    {
        const char* what;
        Colour colour;
        Xyz xyz;
        Lab lab;
    };
    // The channel order matters: 0x00BBGGRR keeps red in the low byte.
    const Case cases[] = {
        {"red", 0x000000FF, {0.412391, 0.212639, 0.019331}, {53.2408, 80.0925, 67.2032}},
        {"green", 0x0000FF00, {0.357584, 0.715169, 0.119195}, {87.7347, -86.1827, 83.1793}},
        {"blue", 0x00FF0000, {0.180481, 0.072192, 0.950532}, {32.2970, 79.1875, -107.8602}},
        {"white", 0x00FFFFFF, {0.950456, 1.0, 1.089058}, {100.0, 0.0, 0.0}},
        {"black", 0x00000000, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const Xyz xyz = xyzFromColour(c.colour);
        // XYZ is held to the six decimals of the reference values; CIELAB has wider tolerances
        // because its reference white differs slightly.
        EXPECT_NEAR(xyz.x, c.xyz.x, 1e-6) << c.what;
        EXPECT_NEAR(xyz.y, c.xyz.y, 1e-6) << c.what;
        EXPECT_NEAR(xyz.z, c.xyz.z, 1e-6) << c.what;
        const Lab lab = labFromColour(c.colour);
        // The reference values were made with a white rounded to 95.047, 100, 108.883.
        EXPECT_NEAR(lab.l, c.lab.l, 0.01) << c.what;
        EXPECT_NEAR(lab.a, c.lab.a, 0.05) << c.what;
        EXPECT_NEAR(lab.b, c.lab.b, 0.05) << c.what;
    }
}

TEST(Srgb, EveryGreyIsNeutralAndLightnessRisesWithIt)
{
    // Starts below 0 so that black, at lightness 0, also counts as a rise.
    double previous = -1;
    for (int v = 0; v < 256; ++v) {
        // The multiplication copies v into all three channels: 0x77 gives 0x777777.
        const Lab lab = labFromColour(Colour(v) * 0x010101u);
        EXPECT_NEAR(lab.a, 0.0, 1e-9) << v;
        EXPECT_NEAR(lab.b, 0.0, 1e-9) << v;
        EXPECT_GT(lab.l, previous) << v;
        previous = lab.l;
    }
    // Mid grey 0x777777 is close to L* 50; the dark end uses the straight piece of L*.
    EXPECT_NEAR(labFromColour(0x00777777).l, 50.03, 0.01);
    // Worked out: 1 / 255 / 12.92 is about 0.00030353 in linear light, and the straight piece of
    // L* multiplies that by about 903.3.
    EXPECT_NEAR(labFromColour(0x00010101).l, 0.274175, 0.00001);
}

TEST(Srgb, TheTopByteIsNotPartOfTheColour)
{
    const Lab plain = labFromColour(0x00123456);
    const Lab marked = labFromColour(0xFF123456);
    EXPECT_EQ(plain.l, marked.l);
    EXPECT_EQ(plain.a, marked.a);
    EXPECT_EQ(plain.b, marked.b);
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// The quick encoding must give the curve's byte everywhere: at each byte's edge, a few
// last places either side, and across the whole range.
TEST(SrgbEncoding, TheQuickEncodingAgreesWithTheCurveEverywhere)
{
    for (int k = 0; k < 256; ++k) {
        // Byte k begins where the encoded value is (k - 0.5) / 255. This undoes the curve down to
        // the base of its 2.4 power; the second value in the list undoes the straight piece
        // instead. Both are tried for every k, and the one that does not apply is simply another
        // sample. For k = 0 the second is negative, so light below 0 is covered too.
        const double edge = ((k - 0.5) / 255.0 + 0.055) / 1.055;
        for (double v : {std::pow(edge, 2.4), (k - 0.5) / 255.0 / 12.92, linearFromSrgb(k)}) {
            double below = v, above = v;
            // The first step tests the value itself, the other 63 its nearest neighbours on each
            // side, where a rounding slip would move the edge.
            for (int step = 0; step < 64; ++step) {
                ASSERT_EQ(srgbFromLinear(below), srgbFromLinearCurve(below)) << below;
                ASSERT_EQ(srgbFromLinear(above), srgbFromLinearCurve(above)) << above;
                below = std::nextafter(below, -1.0);
                above = std::nextafter(above, 2.0);
            }
        }
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anywhere(-0.1, 1.1);
    for (int i = 0; i < 200000; ++i) {
        // The first half is an even grid from 0 to just under 1, the second random values that
        // also fall outside 0 to 1.
        const double v = i < 100000 ? i / 100000.0 : anywhere(random);
        ASSERT_EQ(srgbFromLinear(v), srgbFromLinearCurve(v)) << v;
    }
    // NaN fails every ordered comparison, so it can slip through a clamp in one form and not the
    // other; both must give the same byte.
    EXPECT_EQ(srgbFromLinear(std::nan("")), srgbFromLinearCurve(std::nan("")));
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(srgbFromLinear(linearFromSrgb(c)), c);
}

} // namespace
} // namespace tarvo
