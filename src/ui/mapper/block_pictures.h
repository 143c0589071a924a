#pragma once
// The block pictures "bloqNNN.gif" and the empty slot's "blankb.gif" of the image folder,
// read by their content once and kept until the blocks change. A cell view and a slot
// show what these give for their block, so no view keeps the picture of another block.

#include <QImage>
#include <functional>
#include <string>
#include <unordered_map>

namespace tarvo {

class BlockPictures
{
public:
    // folderFile: the path of a name in the image folder, asked at each read.
    explicit BlockPictures(std::function<std::string(const std::string&)> folderFile);

    // The picture of block n, or nullptr when it has none (no file, or no picture in it);
    // valid until clear().
    const QImage* block(int n);
    // "blankb.gif", or nullptr when it is missing.
    const QImage* blank();
    // Every picture is read again when next asked: a block was stored, or the folder moved.
    void clear();

private:
    const QImage* read(int key, const std::string& name);

    std::function<std::string(const std::string&)> m_folderFile;
    // A null image: looked for and missing. Nodes stay put, so a picture given out lasts
    // until clear().
    std::unordered_map<int, QImage> m_pictures;
};

// A picture file read by its content, whatever its name's ending; null when it is none.
QImage readPictureFile(const QString& path);

} // namespace tarvo
