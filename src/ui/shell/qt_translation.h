#pragma once
// Qt's own words (message-box buttons, standard dialogs) in Spanish, like the rest of the
// program.

class QCoreApplication;
class QString;

namespace tarvo {

// Installs Qt's Spanish translation into app, once. False, and Qt keeps its English,
// when the translation files are not installed.
bool installQtTranslation(QCoreApplication* app);
// The same from folder instead of where Qt keeps its translations.
bool installQtTranslation(QCoreApplication* app, const QString& folder);

} // namespace tarvo
