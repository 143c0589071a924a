#pragma once
// Message boxes with an OK button, with Yes and No, or the question before unsaved work is
// lost; the caller waits for the answer.

#include <QString>
#include <functional>

class QWidget;

namespace tarvo {

void showMessage(QWidget* parent, const QString& text);
bool askYesNo(QWidget* parent, const QString& text);

// Replaces the dialogs (tests answer without a person). The handler gets the text and
// whether it is a Yes/No question, and returns true for Yes. An empty handler restores
// the real dialogs.
using MessageHandler = std::function<bool(const QString& text, bool yesNo)>;
void setMessageHandler(MessageHandler handler);

// Work that would be lost: "Guardar", "Descartar" or "Cancelar".
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer askSaveDiscardCancel(QWidget* parent, const QString& text);
// That question, for what may go on once the work is safe: "Descartar" goes on, "Cancelar"
// does not, "Guardar" goes on when save() says so (not when it failed, nor when the save
// itself goes on later).
bool mayGoOnAfterAsking(QWidget* parent, const QString& text, const std::function<bool()>& save);
// Replaces that question's box in tests. Without one, a message handler in place makes
// the answer "Descartar", unasked.
using SaveHandler = std::function<SaveAnswer(const QString& text)>;
void setSaveHandler(SaveHandler handler);

} // namespace tarvo
