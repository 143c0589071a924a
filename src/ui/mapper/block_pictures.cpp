#include "ui/mapper/block_pictures.h"

#include "core/blocks/map_names.h"
#include "core/mapper/mapper_names.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace tarvo {

namespace {
// Far beyond any picture of ours; a bigger file is not read into memory.
constexpr qint64 kMaxPictureBytes = qint64(32) << 20;
// Block numbers are 16-bit, so this key is no block's.
constexpr int kBlankKey = 1 << 20;
} // namespace

QImage readPictureFile(const QString& path)
{
    // Read whole, then decoded from memory: the reader's own file access costs more than
    // the decoding, and the map view reads 70 pictures at each move.
    QFile file(path);
    if (file.size() > kMaxPictureBytes || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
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
