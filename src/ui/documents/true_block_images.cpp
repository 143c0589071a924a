/*
 * Turns the block files of the assembler folder into images and keeps them until clear() or a new
 * source. TrueBlockImages reads the whole block set on the first request and converts each block
 * when it is first asked for. readTrueSubBlock() stands apart from that store and reads its file
 * at every call.
 */
#include "ui/documents/true_block_images.h"

#include "core/blocks/map_names.h"

#include <QFile>

namespace tarvo {

std::optional<TruePicture> readTrueSubBlock(const MapFolderPaths& folders, int n,
                                            const PenColours& pens)
{
    QFile file(QString::fromStdString(folders.file(MapFolder::Assembler, subBlockDataName(n))));
    // A number that isCollectedNumber() refuses opens no file. A missing file and one that yields
    // no picture give the same empty result.
    if (!isCollectedNumber(n) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    Result<TruePicture> read =
        subBlockPicture(std::string_view(bytes.constData(), std::size_t(bytes.size())), pens);
    if (!read.ok())
        return std::nullopt;
    return std::move(*read.value);
}

QImage trueImage(const TruePicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // For 0x00FF8000 the red is 0x00, the green 0x80 and the blue 0xFF. qRgb() adds full
            // opacity, while 0u has alpha 0.
            const std::uint32_t c = picture.at(x, y);
            // The model's colours are 0x00BBGGRR.
            image.setPixel(x, y,
                           c == kNoPixel ? 0u : qRgb(int(c & 0xFF), int((c >> 8) & 0xFF),
                                                     int((c >> 16) & 0xFF)));
        }
    return image;
}

void TrueBlockImages::setSource(const MapFolderPaths& folders, const PenColours& pens)
{
    m_folders = folders;
    m_pens = pens;
    clear();
}

void TrueBlockImages::clear()
{
    m_blocks.reset();
    m_images.clear();
}

const TrueBlockSet& TrueBlockImages::blocks()
{
    if (!m_blocks)
        m_blocks = readTrueBlocks(m_folders, m_pens);
    return *m_blocks;
}

const QImage* TrueBlockImages::block(int n)
{
    // A block without a picture is stored as a null image, so asking again costs one lookup. The
    // map does not move its elements when it grows, so pointers given out earlier stay good.
    auto found = m_images.find(n);
    if (found == m_images.end()) {
        const TruePicture* picture = blocks().block(n);
        found = m_images.emplace(n, picture ? trueImage(*picture) : QImage()).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

QSize TrueBlockImages::tileSize()
{
    return {blocks().tileWidth, blocks().tileHeight};
}

} // namespace tarvo
