/*
 * Exercises the path from a sprite in the editor to a numbered sub-block on disk. Rows are painted
 * by pen number, GeneraHex_Mapeado turns them into "db" lines of mode 0 bytes, and saveSubBlock
 * stores those lines as an .asm file beside a .gif that holds the picture bytes it was handed. The
 * store tests share a fixture with a temporary folder and compare the list of files in it before
 * and after a call, so a stray or half-finished write shows up. Failures are checked by their
 * MapProblem, path and message, and by what is left on disk.
 */
#include "../encoding/encoding_support.h"
#include "../files/temp_folder.h"
#include "blocks_support.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

using testing::paintRow;

EditorModel editor(int width, int height, int mode = 0)
{
    EditorModel m = testing::loadedEditor(mode);
    testing::setSize(m, width, height);
    return m;
}

// Not a real image: the tests only compare it byte for byte with what lands in the .gif file.
const std::string kPicture = "BM picture bytes";

TEST(SubBlockData, EncodesEveryPairOfColumnsOfEveryRow)
{
    // Width 6: three bytes, the pairs 0-1, 2-3 and 4-5; a column past the width and a row
    // past the height are painted too, and must not show.
    EditorModel m = editor(6, 2);
    // Pens 1,0 give &80, pens 2,0 give &08 and pens 15,15 give &FF; the 7 in column 6 would need a
    // fourth byte.
    paintRow(m, 0, {1, 0, 2, 0, 15, 15, 7});
    paintRow(m, 1, {14, 15, 15, 14, 16, 0, 3});
    paintRow(m, 2, {5, 5, 5, 5, 5, 5});
    const auto text = GeneraHex_Mapeado(m);
    // This has to be an ASSERT: the lines after it dereference value, which a refused sprite does
    // not fill.
    ASSERT_TRUE(text.ok()) << text.error;
    // The mask pen is written as pen 0, with no mask byte.
    EXPECT_EQ(*text.value, "db &80,&08,&FF\r\n"
                           "db &7F,&BF,&00\r\n");
}

TEST(SubBlockData, IsModeZeroBytesWhateverModeTheEditorIsIn)
{
    // Pens above 3 and pixel pairs: mode 1 bytes would differ in count and in value.
    for (const int mode : {0, 1}) {
        EditorModel m = editor(8, 1, mode);
        // Confirms the editor really is in the mode under test; otherwise the mode 1 pass could
        // succeed without testing anything.
        ASSERT_EQ(m.sprite.mode(), mode);
        // Eight columns make four bytes at two pixels each, where mode 1 would make two. The last
        // pair, 9 and 6, is &82 for the left pixel and &14 for the right, together &96.
        paintRow(m, 0, {1, 0, 2, 0, 15, 15, 9, 6});
        const auto text = GeneraHex_Mapeado(m);
        ASSERT_TRUE(text.ok()) << text.error;
        EXPECT_EQ(*text.value, "db &80,&08,&FF,&96\r\n") << "mode " << mode;
    }
}

// A zero in either dimension is enough to refuse. The message must quote the width, and
// checkSubBlock must give the same text as the generator, so a caller can check first and report
// the same reason.
TEST(SubBlockData, ASpriteWithoutBytesIsRefused)
{
    struct Case
    {
        int width, height;
    };
    for (const Case c : {Case{0, 16}, Case{8, 0}, Case{0, 0}}) {
        const EditorModel m = editor(c.width, c.height);
        ASSERT_EQ(m.spriteWidth(), c.width);
        ASSERT_EQ(m.spriteHeight(), c.height);
        const auto text = GeneraHex_Mapeado(m);
        EXPECT_FALSE(text.ok()) << c.width << " x " << c.height;
        EXPECT_NE(text.error.find("ancho " + std::to_string(c.width)), std::string::npos)
            << text.error;
        const MapResult check = checkSubBlock(3, m);
        EXPECT_EQ(check.problem, MapProblem::EmptySprite);
        EXPECT_EQ(check.error, text.error);
    }
}

// GoogleTest builds a new fixture for each test, so each starts with a folder of its own. m_temp
// must stay declared before m_own, whose initialiser reads its path; members are initialised in
// declaration order.
class SubBlockStore : public ::testing::Test
{
protected:
    testing::TempFolder m_temp;
    MapFolderPaths m_own{m_temp.path().string()};
    EditorModel m_model = editor(8, 16);

    std::vector<std::string> files() const { return testing::filesUnder(m_temp.path()); }
};

TEST_F(SubBlockStore, WritesThePictureAndTheDataIntoOurOwnFoldersMadeOnTheFirstWrite)
{
    paintRow(m_model, 0, {1, 1, 2, 2, 15, 15, 0, 0});
    EXPECT_EQ(files(), std::vector<std::string>{}); // nothing is made before a write
    const MapResult r = saveSubBlock(m_own, 7, m_model, kPicture);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(files(), (std::vector<std::string>{"mapa/asm/subb007.asm", "mapa/gif/subb007.gif"}));
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/gif/subb007.gif"), kPicture);
    EXPECT_EQ(testing::slurp(m_temp.path() / "mapa/asm/subb007.asm"),
              *GeneraHex_Mapeado(m_model).value);
    // Pens 1,1 set &80 and &40, giving &C0; pens 2,2 set &08 and &04, giving &0C.
    EXPECT_EQ(testing::crlfLines(*testing::slurp(m_temp.path() / "mapa/asm/subb007.asm"))[0],
              "db &C0,&0C,&FF,&00");
}

TEST_F(SubBlockStore, AValueThatIsSetIsAPrefixAndItsFolderIsNeverMade)
{
    // "gif" without a final separator: the names go beside it, starting with "gif".
    const std::string root = m_temp.path().string() + "/";
    // The file name is appended to the set value as it stands: "gif" plus "subb000.gif" becomes
    // "gifsubb000.gif". The data folder is created by the test because a set folder is not created
    // by the store.
    const MapFolderPaths prefixed(MapFolders{root + "gif", root + "data/"}, root);
    fs::create_directory(m_temp.path() / "data");
    ASSERT_TRUE(saveSubBlock(prefixed, 0, m_model, kPicture).ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"data/subb000.asm", "gifsubb000.gif"}));

    // A prefix naming a folder that does not exist: refused, naming the file, nothing made.
    const MapFolderPaths missing(MapFolders{root + "nowhere/", root + "data/"}, root);
    // The data prefix is valid here, so the unchanged file list also shows that no subb001.asm is
    // written once the picture has failed.
    const MapResult r = saveSubBlock(missing, 1, m_model, kPicture);
    EXPECT_EQ(r.problem, MapProblem::CannotWrite);
    EXPECT_EQ(r.path, root + "nowhere/subb001.gif");
    EXPECT_NE(r.error.find("subb001.gif"), std::string::npos) << r.error;
    EXPECT_EQ(files(), (std::vector<std::string>{"data/subb000.asm", "gifsubb000.gif"}));
}

TEST_F(SubBlockStore, NumbersTheCollectionNeverReadsAreRefused)
{
    // 256 is the first number past the end and -1 the first below the start; the refused number is
    // handed back in the result and in its message.
    for (const int n : {256, 261, -1}) {
        const MapResult r = saveSubBlock(m_own, n, m_model, kPicture);
        EXPECT_EQ(r.problem, MapProblem::NumberOutOfRange) << n;
        EXPECT_EQ(r.number, n);
        EXPECT_NE(r.error.find(std::to_string(n)), std::string::npos) << r.error;
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
    EXPECT_TRUE(saveSubBlock(m_own, 255, m_model, kPicture).ok()); // the last one read
    EXPECT_EQ(files(), (std::vector<std::string>{"mapa/asm/subb255.asm", "mapa/gif/subb255.gif"}));
}

TEST_F(SubBlockStore, AnEmptySpriteWritesNeitherFile)
{
    const EditorModel empty = editor(0, 16);
    EXPECT_EQ(saveSubBlock(m_own, 4, empty, kPicture).problem, MapProblem::EmptySprite);
    EXPECT_EQ(files(), std::vector<std::string>{});
}

// Runs eight cases: four failing stages, each with no earlier files and again over an existing
// pair. By the time the data file fails the new picture has had its turn, so the store has to take
// it away or bring the old one back.
TEST_F(SubBlockStore, WritesBothFilesOrNeither)
{
    // The picture goes first; the data file then fails at each stage of its write.
    const fs::path gif = m_temp.path() / "mapa/gif/subb009.gif";
    const fs::path data = m_temp.path() / "mapa/asm/subb009.asm";
    for (const bool before : {false, true}) {
        for (const WriteStage stage :
             {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
            if (before) {
                // The old sprite is 2 by 1 and the new one 8 by 16, so old and new data cannot be
                // mistaken for each other.
                ASSERT_TRUE(saveSubBlock(m_own, 9, editor(2, 1), "old picture").ok());
            } else {
                fs::remove(gif);
                fs::remove(data);
            }
            const auto oldData = testing::slurp(data);
            int creates = 0;
            MapResult r;
            {
                // Each file begins with one CreateTemp, so creates is 1 during the picture's write
                // and 2 during the data file's. The count goes up before the comparison, which
                // lets the CreateTemp stage itself fail. A nonzero return is the error to raise; 0
                // lets the stage go on.
                ScopedWriteFault fault([&](WriteStage s) {
                    if (s == WriteStage::CreateTemp)
                        ++creates;
                    return creates == 2 && s == stage ? EIO : 0;
                });
                // The fault lives only in this block, so the checks below and the next pass's
                // store run without it.
                r = saveSubBlock(m_own, 9, m_model, kPicture);
            }
            const std::string where = (before ? "over old files, " : "first store, ") + r.error;
            EXPECT_EQ(r.problem, MapProblem::CannotWrite) << where;
            // The path proves that the fault struck the second file and not the picture.
            EXPECT_EQ(r.path, data.string()) << where;
            if (before) {
                EXPECT_EQ(testing::slurp(gif), "old picture") << where;
                EXPECT_EQ(testing::slurp(data), oldData) << where;
            } else {
                EXPECT_FALSE(fs::exists(gif)) << where;
                EXPECT_FALSE(fs::exists(data)) << where;
            }
        }
    }
}

} // namespace
} // namespace tarvo
