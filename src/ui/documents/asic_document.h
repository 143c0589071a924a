#pragma once
// The ASIC sprite being edited, whether its window is open or not: the sprite and its
// pens, the colour editor's three levels, the two file paths, the undo history and what
// is not saved yet. The window only shows it and turns clicks into its edits.

#include "core/asic/asic_editor_model.h"
#include "core/asic/asic_files.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <vector>

namespace tarvo {

// One level of the colour editor: the field's text and its scroll bar's position, which
// typing leaves where it was.
struct AsicLevel
{
    QString text;
    int scroll = kMaxAsicLevel;
    bool operator==(const AsicLevel&) const = default;
};

struct AsicPixelChange
{
    int pixel;
    AsicPixel before;
    AsicPixel after;
};

struct AsicPenChange
{
    int pen;
    AsicPen before;
    AsicPen after;
};

class AsicDocument : public QObject
{
    Q_OBJECT
public:
    // fileFolder: where the two offered files live; made on the first save there.
    // blank: the colour of a pen without levels (the windows' background).
    AsicDocument(const QString& fileFolder, Colour blank, QObject* parent = nullptr);

    const AsicEditorModel& model() const { return m_model; }
    QUndoStack* undoStack() { return &m_undo; }

    // Choosing the current pens is no edit: it stays out of the history.
    void choosePen(int pen, AsicButton which);

    // Painting, one stroke per press: every pixel it changes undoes as one step.
    void beginStroke() { ++m_stroke; }
    void paint(int pixel, AsicButton which);

    // The image import: pixel n takes pens[n] and colours[n], as one undo step.
    void importPixels(const std::vector<AsicPixel>& pixels);

    // A pen takes the three levels' texts and their colour (a double click on its swatch).
    void takeLevels(int pen);

    // The colour editor. A change inside a gesture (a press held on a scroll bar) joins
    // the gesture's step; gesture 0 is a step of its own.
    const AsicLevel& level(int channel) const { return m_levels.at(std::size_t(channel)); }
    int beginLevelGesture() { return ++m_levelGesture; }
    void setLevel(int channel, const AsicLevel& level, int gesture);

    // The "Sprite Hex" listing, outside the history.
    void appendSpriteLines();
    void appendPaletteWords();

    // The two path fields, as the user left them.
    const QString& spritePath() const { return m_spritePath; }
    const QString& palettePath() const { return m_palettePath; }
    void setSpritePath(const QString& path) { m_spritePath = path; }
    void setPalettePath(const QString& path) { m_palettePath = path; }

    // Where the sprite and the pens were last saved or loaded (at first the offered files):
    // what "Guardar" of a question writes to.
    const QString& spriteFile() const { return m_spriteFile; }
    const QString& paletteFile() const { return m_paletteFile; }

    // Each load is one undo step; a load or a save marks that file's part saved.
    AsicFileResult saveSprite(const QString& path);
    AsicFileResult loadSprite(const QString& path);
    AsicFileResult savePalette(const QString& path);
    AsicFileResult loadPalette(const QString& path);

    // Unsaved work: the pixels' pens or the pens' levels differ from what their file holds
    // (an undo back to what was saved is saved again).
    bool spriteModified() const;
    bool paletteModified() const;
    bool modified() const { return m_modified; }

    // For the undo commands: put one side of a change in place and tell the views.
    void putPixels(const std::vector<AsicPixelChange>& changes, bool after);
    void putPens(const std::vector<AsicPenChange>& changes, bool after);
    void putLevel(int channel, const AsicLevel& level);

signals:
    void pixelChanged(int pixel);
    void penChanged(int pen);
    void currentPensChanged();
    void levelChanged(int channel);
    void listingChanged();
    void modifiedChanged(bool modified);

private:
    void pushPixels(const QString& text, const AsicEditorModel& after);
    void pushPens(const QString& text, const AsicEditorModel& after);
    void markSpriteSaved(const QString& path);
    void markPaletteSaved(const QString& path);
    void markClean();
    void updateModified();
    // The offered folder may not exist yet on a fresh installation; any other folder is
    // the user's to make.
    void makeOfferedFolder(const QString& path) const;

    AsicEditorModel m_model;
    std::array<AsicLevel, 3> m_levels;
    QUndoStack m_undo;
    int m_stroke = 0;
    int m_levelGesture = 0;
    QString m_fileFolder;
    QString m_spritePath;
    QString m_palettePath;
    QString m_spriteFile;
    QString m_paletteFile;
    // What the two files hold, as far as this program knows.
    std::array<std::string, AsicEditorModel::kPixelCount> m_savedPixels;
    std::array<AsicLevels, AsicEditorModel::kPenCount> m_savedPens;
    bool m_modified = false;
};

} // namespace tarvo
