#pragma once
// The palette editor: picks one of the 27 firmware colours for each of the 16 pens and
// hands them to the sprite editor, recolouring the drawing or not. It shows the working
// pens of a PaletteDocument, which outlives it.

#include <QWidget>
#include <array>

class QLabel;

namespace tarvo {

class ClickableLabel;
class PaletteDocument;
class Workspace;

class FormPaleta : public QWidget
{
    Q_OBJECT
public:
    // Opens over the sprite editor's pens (see PaletteDocument::openOver); the mode at this
    // moment decides which pens show.
    FormPaleta(Workspace* workspace, PaletteDocument* document, QWidget* parent = nullptr);
    PaletteDocument* document() const { return m_document; }

    static constexpr int kLeft = 0;
    static constexpr int kTop = 576; // six inches below the top of the frame

    void selectPen(int pen);
    void chooseColour(int firmware);
    void apply();
    void applyWithoutRecolouring();
    void reset();

    // The chooser's operations.
    void GuardaPaleta(const QString& path);
    void cargapaleta(const QString& path);
    // Writes the working pens of document, with or without the window; a failure is told
    // over messageParent.
    static void GuardaPaleta(const PaletteDocument& document, QWidget* messageParent,
                             const QString& path);

signals:
    void saveRequested();
    void loadRequested();

private:
    void refresh();

    Workspace* m_workspace;
    PaletteDocument* m_document;
    std::array<ClickableLabel*, 16> m_pens{};
    std::array<QLabel*, 16> m_numbers{};
};

} // namespace tarvo
