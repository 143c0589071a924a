// What the "tarvo.cfg" writer writes, the reader gives back: all eight folders as they
// were, whatever commas, blanks or line ends a folder's name holds.

#include "core/files/tarvo_config.h"
#include "roundtrip_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace roundtrip;

std::string randomFolder(std::mt19937& rng)
{
    static const std::vector<std::string> pieces = {"/",  "home", "cpc", " ",    ",", "ñ",
                                                    "\t", ".",    "a b", "\r\n", "-"};
    if (chance(rng, 20))
        return edgeNames()[std::size_t(uniform(rng, 0, int(edgeNames().size()) - 1))];
    std::string folder;
    const int length = uniform(rng, 0, 24);
    for (int i = 0; i < length; ++i)
        folder += pieces[std::size_t(uniform(rng, 0, int(pieces.size()) - 1))];
    return folder;
}

WorkingFolders readBack(const std::string& text)
{
    WorkingFolders back;
    for (std::size_t i = 0; i < kWorkingFolderCount; ++i)
        back[static_cast<WorkingFolder>(i)] = "held before";
    EXPECT_TRUE(readConfigText(text, back)) << text;
    return back;
}

TEST(ConfigRoundTrip, RandomFoldersComeBackUnchanged)
{
    std::mt19937 rng(kSeed + 40);
    for (int n = 0; n < 300; ++n) {
        WorkingFolders folders; // case 0: every folder empty, as at the first run
        for (std::size_t i = 0; n > 0 && i < kWorkingFolderCount; ++i)
            folders[static_cast<WorkingFolder>(i)] =
                n == 1 ? std::string(4096, 'x') + "," : randomFolder(rng);
        const std::string text = configText(folders);
        const WorkingFolders back = readBack(text);
        ASSERT_EQ(back, folders) << "case " << n << ":\n" << text;
        EXPECT_EQ(configText(back), text);
    }
}

TEST(ConfigRoundTrip, AQuoteInsideAFolderWithNoCommaReadsBack)
{
    // Such a folder cannot be quoted; written as it stands, it still reads back.
    for (const char* value : {"a\"b", "/home/say \"hi\"/x", "end\""}) {
        WorkingFolders folders;
        folders[WorkingFolder::Banco] = value;
        folders[WorkingFolder::Imagenes] = "after, it";
        EXPECT_EQ(readBack(configText(folders)), folders) << value;
    }
}

} // namespace
} // namespace tarvo
