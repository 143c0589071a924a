// The quick paths of the conversion and the automatic inks give, to the last pen, what
// the plain searches gave when these fingerprints were taken: a change that moves one
// pen of one picture in one setting changes its fingerprint.

#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/import/picture_conversion.h"
#include "core/sprite/pen_table.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tarvo {
namespace {

// The pictures the fingerprints are taken from, each built in code by scene(), so no image file is
// read.
enum class Scene
{
    Photo160x200,
    Photo96x80,
    Photo24x20, // small enough for the greedy search on the measure
    WarmGradient,
    ColourCube,
    PhotoWithHoles, // every seventh pixel transparent
};

// Has to give the same pixels on every run, because a fingerprint covers pens that follow from
// them. A change to one of the quality pictures therefore moves fingerprints as surely as a change
// to the conversion.
Picture scene(Scene s)
{
    switch (s) {
    case Scene::Photo160x200:
        return quality::photoLike(160, 200);
    case Scene::Photo96x80:
        return quality::photoLike(96, 80);
    case Scene::Photo24x20:
        return quality::photoLike(24, 20);
    case Scene::WarmGradient:
        return quality::warmGradient(64, 50);
    case Scene::ColourCube:
        return quality::colourCube(6, 2);
    // Every other scene returns from the switch; this one leaves it to have its photo altered
    // below.
    case Scene::PhotoWithHoles:
        break;
    }
    Picture p = quality::photoLike(80, 64);
    // Only the alpha byte is cleared and the colour stays, so the pixel counts as a hole just
    // where maskAlpha is set. Rows are 80 wide and 80 is no multiple of 7, so the holes shift from
    // row to row: columns 0, 7, 14 in the first, 4, 11, 18 in the second.
    for (std::size_t i = 0; i < p.pixels.size(); i += 7)
        p.pixels[i] &= 0x00FFFFFF;
    return p;
}

// One row of the table: mode 0 asks for 16 inks and any other mode for 4, and the fingerprint is
// what fingerprintOf() must return for the other three fields.
struct Case
{
    Scene scene;
    int mode;
    ConversionSettings settings;
    std::uint64_t fingerprint;
};

// One FNV-1a step for each of the eight bytes of v, lowest first. The fixed width keeps
// neighbouring values apart, and zero bytes still multiply h, so pen 0 leaves its mark too. A mask
// pixel, -1, goes in as eight bytes of 0xFF. The result depends on the order of the calls.
void mix(std::uint64_t& h, std::int64_t v)
{
    for (int i = 0; i < 8; ++i) {
        h ^= std::uint64_t(v >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
    }
}

// The automatic inks, the picture in them, and the picture in the starting pens.
std::uint64_t fingerprintOf(const Case& c)
{
    const Picture picture = scene(c.scene);
    const int count = c.mode == 0 ? 16 : 4;
    std::uint64_t h = 0xCBF29CE484222325ull;
    // The inks are hashed as well as the pens, so a palette that merely changes its order shows
    // up.
    const std::vector<int> inks = automaticInks(picture, count, c.settings);
    for (int ink : inks)
        mix(h, ink);
    // Asks the very question automaticInks() has just settled, so its remembered pens can be
    // served here. Another conversion put between the two calls could take this path out of the
    // test.
    for (int pen : convertToPens(picture, inks, c.settings))
        mix(h, pen);
    // These inks do not depend on the automatic choice, so this part also covers the conversion
    // with a palette that was not fitted to the picture.
    const std::vector<int> start(PenTable::kInitialInks.begin(),
                                 PenTable::kInitialInks.begin() + count);
    for (int pen : convertToPens(picture, start, c.settings))
        mix(h, pen);
    return h;
}

// Shortens the rows that differ only in dithering and strength; the others name their fields in
// place. Designated fields must keep the order of their declaration: table, distance, dither,
// strength, maskAlpha.
constexpr ConversionSettings with(Dither dither, int strength = 100)
{
    return {.dither = dither, .strength = strength};
}

// The 96 x 80 photo goes through all seven ditherings in both modes; the remaining rows vary size,
// scene, strength, table, distance or mask. Fields left out take the defaults of
// ConversionSettings, so changing a default can move fingerprints here. A failure names its row by
// index.
const Case kCases[] = {
    {Scene::Photo160x200, 0, with(Dither::FloydSteinberg), 0x9B28C510D6159156ull},
    {Scene::Photo160x200, 1, with(Dither::FloydSteinberg), 0xF2BD64C91C834186ull},
    {Scene::Photo160x200, 0, with(Dither::None), 0xD3EA4A192F88B15Aull},
    {Scene::Photo96x80, 0, with(Dither::None), 0x9DE1CA3ECEF30698ull},
    {Scene::Photo96x80, 1, with(Dither::None), 0x46D4712FCE493DD2ull},
    {Scene::Photo96x80, 0, with(Dither::FloydSteinberg), 0x36E9A4F4412958D5ull},
    {Scene::Photo96x80, 1, with(Dither::FloydSteinberg), 0xAFA4790AF5082025ull},
    {Scene::Photo96x80, 0, with(Dither::Atkinson), 0x5EF9B3994CBC1196ull},
    {Scene::Photo96x80, 1, with(Dither::Atkinson), 0xC73A27302CF31B26ull},
    {Scene::Photo96x80, 0, with(Dither::SierraLite), 0x7B1A7654D2AE2393ull},
    {Scene::Photo96x80, 1, with(Dither::SierraLite), 0x0E20799BC990BD04ull},
    {Scene::Photo96x80, 0, with(Dither::Bayer2), 0xC4FC5ED2921667DEull},
    {Scene::Photo96x80, 1, with(Dither::Bayer2), 0xCE3FE792C8FDDDC7ull},
    {Scene::Photo96x80, 0, with(Dither::Bayer4), 0xEC82914B17B6D3DEull},
    {Scene::Photo96x80, 1, with(Dither::Bayer4), 0x13C96C7481A38564ull},
    {Scene::Photo96x80, 0, with(Dither::Bayer8), 0xFD7EE144E054319Cull},
    {Scene::Photo96x80, 1, with(Dither::Bayer8), 0xEDD54BA4BD6D81C4ull},
    {Scene::Photo96x80, 0, with(Dither::FloydSteinberg, 60), 0x24CF0AB74389F177ull},
    {Scene::Photo24x20, 0, with(Dither::FloydSteinberg), 0x578EEDC3309EDEB3ull},
    {Scene::Photo24x20, 1, with(Dither::Atkinson), 0x4DCB7A2F932713AFull},
    {Scene::WarmGradient, 0, with(Dither::FloydSteinberg), 0x84DFFA01DB77177Dull},
    {Scene::WarmGradient, 1, with(Dither::SierraLite), 0xD647AD7BA653194Dull},
    {Scene::ColourCube, 0, with(Dither::FloydSteinberg), 0xA591F8BB379A7703ull},
    {Scene::ColourCube, 1, with(Dither::None), 0xCDFF8C4AB789DB5Cull},
    {Scene::PhotoWithHoles, 0,
     {.dither = Dither::FloydSteinberg, .maskAlpha = true}, 0x09C9EBCC4988AE6Eull},
    {Scene::Photo96x80, 0,
     {.table = ColourTable::Measured, .dither = Dither::FloydSteinberg}, 0x9E3830B1D2D80CC8ull},
    {Scene::Photo96x80, 1,
     {.table = ColourTable::Plus, .distance = ColourDistance::OkLab,
      .dither = Dither::FloydSteinberg}, 0x4D841332C5399342ull},
    {Scene::Photo96x80, 0,
     {.distance = ColourDistance::Rgb, .dither = Dither::Atkinson}, 0x040929388CD4531Eull},
};

TEST(ConversionResults, EveryPictureAndSettingKeepsItsPens)
{
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE("case " + std::to_string(i) + ": " +
                     std::string(ditherName(c.settings.dither)) + ", mode " +
                     std::to_string(c.mode));
        // Expected rather than asserted, so one run lists every row that moved, which tells a
        // change in one dithering from a change in all.
        EXPECT_EQ(fingerprintOf(c), c.fingerprint);
    }
}

// The automatic inks hand their chosen trial's pens to the next conversion: only to one
// of the very same picture, inks and settings, and only once.
TEST(ConversionResults, ARememberedConversionServesOnlyTheSameQuestionOnce)
{
    const Picture picture = quality::photoLike(24, 20);
    const std::vector<int> inks(PenTable::kInitialInks.begin(), PenTable::kInitialInks.end());
    const ConversionSettings settings{.dither = Dither::FloydSteinberg};
    // Taken before anything is remembered by hand, as the answer a fresh conversion has to give at
    // the end.
    const std::vector<int> converted = convertToPens(picture, inks, settings);
    // Pens no conversion gives, to tell the remembered ones by.
    const std::vector<int> marked(picture.pixels.size(), 15);
    // If the real conversion gave pen 15 everywhere, a remembered answer could not be told from a
    // computed one and the checks below would prove nothing.
    ASSERT_NE(converted, marked);

    Picture onePixelOff = picture;
    // The smallest change there is: the lowest bit of red in one pixel, column 4 of row 4. A
    // comparison by size or by a few samples would miss it.
    onePixelOff.pixels[100] ^= 0x00000001;
    std::vector<int> otherInks = inks;
    otherInks[15] = 0;
    // Holds references to the picture and inks, which must outlive the array, but its own copy of
    // the settings, since the rows build those in place.
    struct Asked
    {
        const char* what;
        const Picture& picture;
        const std::vector<int>& inks;
        ConversionSettings settings;
    };
    // Each row differs from the remembered question in one thing only, so a failure names the part
    // that the comparison leaves out.
    const Asked others[] = {
        {"another pixel", onePixelOff, inks, settings},
        {"other inks", picture, otherInks, settings},
        {"another strength", picture, inks, {.dither = Dither::FloydSteinberg, .strength = 99}},
        {"another dithering", picture, inks, {.dither = Dither::Atkinson}},
        {"another table", picture, inks, {.table = ColourTable::Ideal, .dither = Dither::FloydSteinberg}},
        {"the mask", picture, inks, {.dither = Dither::FloydSteinberg, .maskAlpha = true}},
    };
    for (const Asked& other : others) {
        SCOPED_TRACE(other.what);
        // Stored anew for every row, so each question meets a fresh memory whatever the one before
        // did to it.
        rememberConversion(picture, inks, settings, marked);
        EXPECT_NE(convertToPens(other.picture, other.inks, other.settings), marked);
    }
    rememberConversion(picture, inks, settings, marked);
    // The order of these two matters: the first call must use up the marked pens, and the second,
    // asking the same, must compute the real ones again.
    EXPECT_EQ(convertToPens(picture, inks, settings), marked);
    EXPECT_EQ(convertToPens(picture, inks, settings), converted);
}

} // namespace
} // namespace tarvo
