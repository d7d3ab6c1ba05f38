/*
 * Builds a modal QMessageBox from a Message, runs it and turns the clicked button back into an
 * Answer. showStop() and askYesNo() only fill in a Message and go through show(), so an installed
 * observer sees their boxes too. The observer is shared by the whole program: setObserver() swaps
 * it and show() calls it when it is set.
 */
#include "platform/dialogs/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace dialogs {
namespace {

Observer &observer()
{
    static Observer current;
    return current;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Closed: break;
    }
    // Answer::Closed has no button of its own, so it becomes NoButton.
    return QMessageBox::NoButton;
}

} // namespace

Answer show(QWidget *parent, const Message &message)
{
    QMessageBox box(toQt(message.icon), message.title, message.text, QMessageBox::NoButton, parent);
    if (!message.detail.isEmpty())
        box.setInformativeText(message.detail);
    if (message.buttons == Buttons::YesNo)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    else
        box.setStandardButtons(QMessageBox::Ok);
    // button() gives null when the box lacks the wanted button, for instance Answer::Ok on a YesNo
    // box; the choice of default is then left to Qt.
    if (QAbstractButton *def = box.button(toQt(message.defaultButton)))
        box.setDefaultButton(static_cast<QPushButton *>(def));
    // An empty std::function tests false here; calling one would throw. The observer returns
    // before exec() starts its event loop.
    if (observer())
        observer()(box);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return Answer::Closed;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Closed;
    }
}

Observer setObserver(Observer next)
{
    Observer previous = std::move(observer());
    observer() = std::move(next);
    return previous;
}

void showStop(QWidget *parent, const QString &title, const QString &text, const QString &detail)
{
    show(parent, {title, text, Icon::Stop, Buttons::Ok, Answer::Ok, detail});
}

// The caller can also get Answer::Closed, so a test for No alone does not cover every refusal.
Answer askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, {title, text, Icon::Question, Buttons::YesNo, Answer::Yes, {}});
}

} // namespace dialogs
