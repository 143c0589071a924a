/*
 * Holds the editor's sprite, pens and level fields, and turns edits of them into undo steps. Edits
 * that may touch many pixels or pens are made on a copy of the model, and only the differences are
 * pushed. The command's redo comes back through putPixels, putPens or putLevel, which write the
 * live state and signal it. Whether the document is modified is found by comparing it with the
 * last saved or loaded values, not from the undo position.
 */
#include "ui/documents/asic_document.h"

#include "ui/documents/asic_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvo {

namespace {

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

AsicDocument::AsicDocument(const QString& fileFolder, Colour blank, QObject* parent)
    : QObject(parent), m_model(blank), m_fileFolder(fileFolder)
{
    // Opening: each level field takes its scroll bar's value, the top.
    for (AsicLevel& l : m_levels)
        l = {QString::number(kMaxAsicLevel), kMaxAsicLevel};
    const QDir folder(fileFolder);
    m_spritePath = m_spriteFile =
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("sprite1.spt")));
    m_palettePath = m_paletteFile =
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("paleta.pal")));
    // The blank model serves as the first saved state, so a new document compares as unmodified.
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        m_savedPixels[std::size_t(n)] = m_model.pixel(n).pen;
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        m_savedPens[std::size_t(i)] = m_model.pen(i).levels;
}

void AsicDocument::choosePen(int pen, AsicButton which)
{
    m_model.choosePen(pen, which);
    emit currentPensChanged();
}

void AsicDocument::paint(int pixel, AsicButton which)
{
    const AsicCurrentPen& c = m_model.current(which);
    const AsicPixel after{std::to_string(c.number), c.colour};
    const AsicPixel& before = m_model.pixel(pixel);
    // Dragging over a pixel that already has this pen and colour pushes no step. Steps of one
    // m_stroke merge in PaintPixelsCommand.
    if (before == after)
        return;
    m_undo.push(new PaintPixelsCommand(this, m_stroke, {pixel, before, after}));
}

void AsicDocument::importPixels(const std::vector<AsicPixel>& pixels)
{
    AsicEditorModel after = m_model;
    // Pixels beyond the sprite's count are ignored, and a shorter list leaves the remaining pixels
    // as they were.
    for (std::size_t n = 0; n < pixels.size() && n < std::size_t(AsicEditorModel::kPixelCount); ++n)
        after.setPixel(int(n), pixels[n].pen, pixels[n].colour);
    pushPixels(QStringLiteral("importación del sprite"), after);
}

void AsicDocument::pushPixels(const QString& text, const AsicEditorModel& after)
{
    std::vector<AsicPixelChange> changes;
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        if (m_model.pixel(n) != after.pixel(n))
            changes.push_back({n, m_model.pixel(n), after.pixel(n)});
    // An edit that changes nothing is not pushed: an empty step would also discard whatever could
    // still be redone.
    if (!changes.empty())
        m_undo.push(new ChangePixelsCommand(this, text, std::move(changes)));
}

void AsicDocument::pushPens(const QString& text, const AsicEditorModel& after)
{
    std::vector<AsicPenChange> changes;
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        if (m_model.pen(i) != after.pen(i))
            changes.push_back({i, m_model.pen(i), after.pen(i)});
    if (!changes.empty())
        m_undo.push(new ChangePensCommand(this, text, std::move(changes)));
}

// Typed levels reach a pen only here; setLevel changes just the fields. All three texts are taken
// together, whichever was edited.
void AsicDocument::takeLevels(int pen)
{
    AsicEditorModel after = m_model;
    after.setPenLevels(pen, {m_levels[0].text.toStdString(), m_levels[1].text.toStdString(),
                             m_levels[2].text.toStdString()});
    pushPens(QStringLiteral("color de la pluma %1").arg(pen), after);
}

void AsicDocument::setLevel(int channel, const AsicLevel& level, int gesture)
{
    // Refers to the live field, which redo overwrites during the push; the command has taken its
    // own copy by then.
    const AsicLevel& before = m_levels.at(std::size_t(channel));
    if (before == level)
        return;
    m_undo.push(new SetLevelCommand(this, channel, before, level, gesture));
}

void AsicDocument::appendSpriteLines()
{
    m_model.appendSpriteLines();
    emit listingChanged();
}

void AsicDocument::appendPaletteWords()
{
    m_model.appendPaletteWords();
    emit listingChanged();
}

void AsicDocument::makeOfferedFolder(const QString& path) const
{
    if (m_fileFolder.isEmpty())
        return;
    const QDir offered(m_fileFolder);
    // Only the offered folder is created on demand. A path in any other folder is left alone, so
    // saving there does not create it.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(offered.absolutePath()))
        offered.mkpath(QStringLiteral("."));
}

AsicFileResult AsicDocument::saveSprite(const QString& path)
{
    makeOfferedFolder(path);
    const AsicFileResult result = saveAsicSprite(localPath(path), m_model);
    if (result.ok()) {
        markSpriteSaved(path);
        emit listingChanged();
    }
    return result;
}

AsicFileResult AsicDocument::loadSprite(const QString& path)
{
    AsicEditorModel after = m_model;
    const AsicFileResult result = loadAsicSprite(localPath(path), after);
    // Nothing is pushed when the file cannot be read. Other failures go on, so the part that was
    // read becomes an undoable step.
    if (result.outcome == AsicFileResult::Outcome::CannotRead)
        return result;
    pushPixels(QStringLiteral("carga del sprite"), after);
    // A short file changed only what it reached: the rest is still the user's work.
    if (result.ok()) {
        m_model.clearListing();
        emit listingChanged();
        // Must follow pushPixels: the saved state is copied from the model, which holds the loaded
        // pixels only once the push has run redo.
        markSpriteSaved(path);
    }
    return result;
}

AsicFileResult AsicDocument::savePalette(const QString& path)
{
    makeOfferedFolder(path);
    const AsicFileResult result = saveAsicPalette(localPath(path), m_model);
    if (result.ok())
        markPaletteSaved(path);
    return result;
}

AsicFileResult AsicDocument::loadPalette(const QString& path)
{
    AsicEditorModel after = m_model;
    const AsicFileResult result = loadAsicPalette(localPath(path), after);
    if (result.outcome == AsicFileResult::Outcome::CannotRead)
        return result;
    // As with the sprite, a partial load is applied and can be undone, but does not count as
    // saved.
    pushPens(QStringLiteral("carga de la paleta"), after);
    if (result.ok())
        markPaletteSaved(path);
    return result;
}

void AsicDocument::markSpriteSaved(const QString& path)
{
    m_spriteFile = path;
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        m_savedPixels[std::size_t(n)] = m_model.pixel(n).pen;
    markClean();
}

void AsicDocument::markPaletteSaved(const QString& path)
{
    m_paletteFile = path;
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        m_savedPens[std::size_t(i)] = m_model.pen(i).levels;
    markClean();
}

// Compares pens only, not colours. With pen 2 saved, painting 5 and then 2 again reads as
// unmodified, though both strokes can still be undone.
bool AsicDocument::spriteModified() const
{
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        if (m_model.pixel(n).pen != m_savedPixels[std::size_t(n)])
            return true;
    return false;
}

// Compares the levels only; a pen's colour does not count.
bool AsicDocument::paletteModified() const
{
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        if (m_model.pen(i).levels != m_savedPens[std::size_t(i)])
            return true;
    return false;
}

// Saving one half is not enough: with the palette still changed, saving the sprite leaves the
// stack's clean mark where it was.
void AsicDocument::markClean()
{
    updateModified();
    // The stack's clean state follows, for whoever watches the stack alone. Never from a
    // command: the stack moves its index only after the command ran.
    if (!m_modified)
        m_undo.setClean();
}

// Signals only when the state flips, so a long stroke does not repeat it for each pixel.
void AsicDocument::updateModified()
{
    const bool modified = spriteModified() || paletteModified();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// Runs for both undo and redo, with after choosing the side. Each pixel is written before its
// signal, so a listener reads the new value; the modified state is worked out once, at the end.
void AsicDocument::putPixels(const std::vector<AsicPixelChange>& changes, bool after)
{
    for (const AsicPixelChange& c : changes) {
        const AsicPixel& p = after ? c.after : c.before;
        m_model.setPixel(c.pixel, p.pen, p.colour);
        emit pixelChanged(c.pixel);
    }
    updateModified();
}

void AsicDocument::putPens(const std::vector<AsicPenChange>& changes, bool after)
{
    for (const AsicPenChange& c : changes) {
        m_model.setPen(c.pen, after ? c.after : c.before);
        emit penChanged(c.pen);
    }
    updateModified();
}

// No modified check here: the level fields are not part of what is compared with the saved files.
void AsicDocument::putLevel(int channel, const AsicLevel& level)
{
    m_levels.at(std::size_t(channel)) = level;
    emit levelChanged(channel);
}

} // namespace tarvo
