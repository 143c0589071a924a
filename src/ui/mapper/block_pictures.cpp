#include "ui/mapper/block_pictures.h"

#include "core/blocks/map_names.h"
#include "core/mapper/mapper_names.h"
#include "picture/picture_reader.h"

#include <QFile>

namespace tarvo {

namespace {
// Block numbers are 16-bit, so this key is no block's.
constexpr int kBlankKey = 1 << 20;
} // namespace

QImage readPictureFile(const QString& path)
{
    // The import window's reader: read whole, then decoded from memory, with its limits.
    return readImageFile(QFile::encodeName(path).toStdString()).value.value_or(QImage());
}

BlockPictures::BlockPictures(std::function<std::string(const std::string&)> folderFile)
    : m_folderFile(std::move(folderFile))
{
}

const QImage* BlockPictures::read(int key, const std::string& name)
{
    auto found = m_pictures.find(key);
    if (found == m_pictures.end())
        found = m_pictures.emplace(key, readPictureFile(QString::fromStdString(m_folderFile(name))))
                    .first;
    return found->second.isNull() ? nullptr : &found->second;
}

const QImage* BlockPictures::block(int n)
{
    return read(n, blockPictureName(n));
}

const QImage* BlockPictures::blank()
{
    return read(kBlankKey, std::string(kBlankBlockPictureName));
}

void BlockPictures::clear()
{
    m_pictures.clear();
}

} // namespace tarvo
