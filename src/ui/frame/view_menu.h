#pragma once
// The "Ver" menu: how large the sprite editor shows its grid, its zoom and its preview.
// The scale is the user's own choice, so it lives in the user's settings, not in the
// working folder's configuration.

#include <QObject>

class QActionGroup;
class QMenu;

namespace tarvo {

class ViewMenu : public QObject
{
    Q_OBJECT
public:
    // Fills menu; the scale starts as the settings last kept it.
    explicit ViewMenu(QMenu* menu, QObject* parent = nullptr);

    int scale() const { return m_scale; }
    // Clamped to the scales there are; kept in the settings.
    void setScale(int scale);
    void step(int steps) { setScale(m_scale + steps); }

    static constexpr const char* kSettingsKey = "view/gridScale";

signals:
    void scaleChanged(int scale);

private:
    QActionGroup* m_choices;
    int m_scale;
};

} // namespace tarvo
