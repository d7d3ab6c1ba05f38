#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace dialogs {

enum class Icon { None, Information, Warning, Stop, Question };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No, Closed };

struct Message {
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
    QString detail; // shown under the text, e.g. the operating system's reason
};

// The one way the program shows a modal message box. The box is a real
// QMessageBox; tests install an observer that sees the built box just before
// it runs and answers it.
Answer show(QWidget *parent, const Message &message);

using Observer = std::function<void(QMessageBox &)>;
// Installs an observer and returns the previous one.
Observer setObserver(Observer observer);

// Shorthands for the two kinds the program uses.
void showStop(QWidget *parent, const QString &title, const QString &text, const QString &detail = {});
Answer askYesNo(QWidget *parent, const QString &title, const QString &text);

} // namespace dialogs
