// Golden files: one folder per case under fixtures/encoding. A folder with sprite.spt
// is loaded into a freshly opened editor and every expected output it holds is compared
// byte for byte; a folder with input.sph is read in each mode it has an expected sprite
// file for. Adding a case is adding a folder.

#include "../support/golden_support.h"
#include "core/encoding/hex_file.h"
#include "core/encoding/listing.h"
#include "core/encoding/sprite_file.h"
#include "core/files/field_reader.h"
#include "encoding_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

fs::path casesFolder()
{
    return fs::path(TARVO_FIXTURES_DIR) / "encoding";
}

using testing::slurp;

class Golden : public ::testing::TestWithParam<fs::path>
{
};

TEST_P(Golden, ProducesTheExpectedFiles)
{
    const fs::path& folder = GetParam();
    int compared = 0;

    if (fs::exists(folder / "sprite.spt")) {
        for (const int mode : {0, 1}) {
            auto m = testing::loadedEditor(mode);
            const auto loaded = CargaSprite((folder / "sprite.spt").string(), m);
            ASSERT_TRUE(loaded.ok()) << loaded.error;
            const std::string suffix = "mode" + std::to_string(mode);
            if (auto want = slurp(folder / ("listing-" + suffix + ".txt"))) {
                EXPECT_EQ(listingText(m.sprite, m.pens, mode, false), *want) << suffix;
                ++compared;
            }
            if (auto want = slurp(folder / ("listing-" + suffix + "-mask.txt"))) {
                EXPECT_EQ(listingText(m.sprite, m.pens, mode, true), *want) << suffix << " mask";
                ++compared;
            }
            if (auto want = slurp(folder / ("hex-" + suffix + ".sph"))) {
                EXPECT_EQ(hexFileText(m.sprite, m.pens, mode), *want) << suffix;
                ++compared;
            }
            if (auto want = slurp(folder / "saved.spt")) {
                const auto saved = GuardaSprite(m);
                ASSERT_TRUE(saved.ok()) << saved.error;
                EXPECT_EQ(*saved.value, *want) << suffix;
                ++compared;
            }
        }
    }
    if (fs::exists(folder / "input.sph")) {
        for (const int mode : {0, 1}) {
            const auto want = slurp(folder / ("loaded-mode" + std::to_string(mode) + ".spt"));
            if (!want)
                continue;
            auto m = testing::loadedEditor(mode);
            const auto loaded =
                (mode == 0 ? CargaHex : CargaHexModo1)((folder / "input.sph").string(), m);
            ASSERT_TRUE(loaded.ok()) << loaded.error;
            const auto saved = GuardaSprite(m);
            ASSERT_TRUE(saved.ok()) << saved.error;
            EXPECT_EQ(*saved.value, *want) << "mode " << mode;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << "the folder holds no expected file";
}

INSTANTIATE_TEST_SUITE_P(Encoding, Golden, ::testing::ValuesIn(testing::goldenCases(casesFolder())),
                         testing::goldenCaseName);

} // namespace
} // namespace tarvo
