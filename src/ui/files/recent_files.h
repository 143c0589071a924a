#pragma once
// The last files each chooser operation used, newest first, kept in the user's settings
// (never in "tarvo.cfg", whose format stays).

#include <QString>
#include <QStringList>

namespace tarvo {

inline constexpr int kRecentFiles = 10;

QStringList recentFiles(const QString& tag);
// path goes first; an earlier mention of it goes, and the list keeps kRecentFiles.
void addRecentFile(const QString& tag, const QString& path);
void forgetRecentFile(const QString& tag, const QString& path);

} // namespace tarvo
