#pragma once
// The palette editor: picks one of the 27 firmware colours for each of the 16 pens and
// hands them to the sprite editor, recolouring the drawing or not.

#include <QWidget>
#include <array>

class QLabel;

namespace tarvo {

class ClickableLabel;
class Workspace;

class FormPaleta : public QWidget
{
    Q_OBJECT
public:
    // Copies the sprite editor's pens; the mode at this moment decides which pens show.
    explicit FormPaleta(Workspace* workspace, QWidget* parent = nullptr);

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
    // Writes the working pens that workspace holds, with or without the window; a failure
    // is told over messageParent.
    static void GuardaPaleta(const Workspace& workspace, QWidget* messageParent,
                             const QString& path);

signals:
    void saveRequested();
    void loadRequested();

private:
    void refresh();

    Workspace* m_workspace;
    std::array<ClickableLabel*, 16> m_pens{};
    std::array<QLabel*, 16> m_numbers{};
};

} // namespace tarvo
