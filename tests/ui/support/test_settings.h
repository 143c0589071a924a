#pragma once
// What the windows remember (QSettings) in a folder of the test's own, never the user's.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace tarvo::test {

class TestSettings
{
public:
    TestSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("tarvo-test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }
    // Every test starts from nothing remembered.
    static void clear() { QSettings().clear(); }

private:
    QTemporaryDir m_folder;
};

// A sub-block file of 16 rows of 4 bytes whose rows and columns all differ, so neither a
// thumbnail, a cut nor a mirrored drawing passes for it; seed gives another one.
inline QByteArray subBlockAsm(int seed)
{
    QByteArray text;
    for (int r = 0; r < 16; ++r) {
        text += "db ";
        for (int c = 0; c < 4; ++c)
            text += QByteArray(c ? "," : "") + "&" +
                    QByteArray::number((r * 37 + c * 11 + seed * 71) & 0xFF, 16).toUpper();
        text += "\r\n";
    }
    return text;
}

} // namespace tarvo::test
