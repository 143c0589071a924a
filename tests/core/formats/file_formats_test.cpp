// The formats the chooser and tarvo-convert share: what a format writes reads back
// through the same entry, a failed read names the file and changes nothing, and a path is
// told by its extension whatever its letter case.

#include "core/formats/file_formats.h"

#include "../files/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvo {
namespace {

// Builds the model both load tests start from: 8 cells wide, 3 high, with pens cycling so that
// neighbouring cells differ. Mode 0 cycles through 16 pens, the other modes through 4.
EditorModel drawn(int mode)
{
    EditorModel model;
    model.start();
    // Mode 0 is never selected here, so it rests on what start() leaves.
    if (mode != 0)
        model.sprite.selectMode(mode);
    model.sprite.size().setWidthText("8");
    model.sprite.size().setHeightText("3");
    // i runs row by row: i = 10 is row 1, column 2, and takes pen 10 in mode 0 but pen 2 in mode
    // 1.
    for (int i = 0; i < 8 * 3; ++i)
        model.sprite.setCell(cellIndex(i / 8, i % 8), model.pens.colour(i % (mode == 0 ? 16 : 4)));
    return model;
}

TEST(FileFormats, WhatIsSavedLoadsBackThroughTheSameEntry)
{
    const tarvo::testing::TempFolder folder;
    for (const auto* format : {&kSpriteFile, &kHexSpriteFile})
        for (const int mode : {0, 1}) {
            SCOPED_TRACE(std::string(format->name) + " in mode " + std::to_string(mode));
            const EditorModel saved = drawn(mode);
            const std::string path = folder.file("uno" + std::string(format->extension()));
            ASSERT_TRUE(format->save(path, saved).ok());
            EditorModel loaded;
            loaded.start();
            // The mode must match the saved model's before the load; the check below compares
            // cells only.
            if (mode != 0)
                loaded.sprite.selectMode(mode);
            ASSERT_TRUE(format->load(path, loaded).ok());
            EXPECT_EQ(loaded.sprite.cells(), saved.sprite.cells());
        }
    const PaletteInks inks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 26};
    ASSERT_TRUE(kPaletteFile.save(folder.file("p.pal"), inks).ok());
    // Starts as all zeros, so only the load can make it equal to inks.
    PaletteInks read{};
    ASSERT_TRUE(kPaletteFile.load(folder.file("p.pal"), read).ok());
    EXPECT_EQ(read, inks);
}

TEST(FileFormats, AFailedLoadNamesTheFileAndChangesNothing)
{
    const tarvo::testing::TempFolder folder;
    const std::string bad = folder.file("roto");
    // The unnamed stream closes at the end of this statement, so the text is on disk before any
    // load.
    std::ofstream(bad) << "no es nada\r\n";
    // Never created: this path fails for want of a file, the other for its content.
    const std::string missing = folder.file("ninguno");
    for (const std::string& path : {bad, missing}) {
        SCOPED_TRACE(path);
        // Both sprite formats load into this one model, so a change made by either failure shows
        // against before.
        EditorModel model = drawn(0);
        const EditorModel before = model;
        for (const auto* format : {&kSpriteFile, &kHexSpriteFile}) {
            const Result<void> loaded = format->load(path, model);
            EXPECT_FALSE(loaded.ok());
            EXPECT_FALSE(loaded.error.empty());
            EXPECT_EQ(loaded.path, path);
            EXPECT_EQ(model.sprite.cells(), before.sprite.cells());
        }
        PaletteInks inks = PenTable::kInitialInks;
        EXPECT_EQ(kPaletteFile.load(path, inks).path, path);
        EXPECT_EQ(inks, PenTable::kInitialInks);
        BankFile bank;
        // A mark to recognise: a failed load that reset or filled the bank would lose the 7.
        bank.count = 7;
        EXPECT_EQ(kBankFile.load(path, bank).path, path);
        EXPECT_EQ(bank.count, 7);
    }
}

TEST(FileFormats, APathIsToldByItsExtension)
{
    const struct
    {
        const FileFormat<EditorModel>* format;
        const char* path;
        bool named;
    } cases[] = {
        {&kSpriteFile, "nave.spt", true},   {&kSpriteFile, "dir/NAVE.SPT", true},
        {&kSpriteFile, "nave.sph", false},  {&kSpriteFile, "nave.spt.bak", false},
        {&kSpriteFile, "spt", false},       {&kHexSpriteFile, "nave.Sph", true},
        {&kHexSpriteFile, "nave.spb", false},
    };
    // None of these files exists, so the answer has to come from the path's text alone. Only the
    // last extension counts, and a bare "spt" has none.
    for (const auto& c : cases)
        EXPECT_EQ(c.format->names(c.path), c.named) << c.format->name << " " << c.path;
    EXPECT_TRUE(kBankFile.names("banco.SPB"));
    EXPECT_FALSE(kPaletteFile.names("banco.spb"));
}

} // namespace
} // namespace tarvo
