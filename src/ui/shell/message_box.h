#pragma once
// Message boxes with an OK button or with Yes and No; the caller waits for the answer.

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

} // namespace tarvo
