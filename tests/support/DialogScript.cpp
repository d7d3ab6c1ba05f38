/*
 * Takes over the message box observer for the lifetime of the object, records each box it is
 * handed and queues a click that answers it. Scripts may nest if destroyed in reverse order, since
 * each puts back the observer it replaced.
 */
#include "support/DialogScript.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

DialogScript::DialogScript()
{
    m_previous = dialogs::setObserver([this](QMessageBox &box) { handle(box); });
}

DialogScript::~DialogScript()
{
    dialogs::setObserver(std::move(m_previous));
}

void DialogScript::handle(QMessageBox &box)
{
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    if (QPushButton *d = box.defaultButton())
        def = box.standardButton(d);
    QMap<QMessageBox::StandardButton, QString> texts;
    for (QAbstractButton *button : box.buttons())
        texts.insert(box.standardButton(button), button->text());
    m_shown.append(
        {box.windowTitle(), box.text(), box.informativeText(), box.icon(), box.standardButtons(), def, texts});

    // Reply::Ok means the default button where there is one: a Yes/No box defaulting to No is
    // answered No.
    const Reply reply = m_replies.isEmpty() ? Reply::Ok : m_replies.takeFirst();
    QMessageBox *target = &box;
    // Runs once the box is in its own event loop.
    QTimer::singleShot(0, target, [target, reply, def] {
        QAbstractButton *button = nullptr;
        switch (reply) {
        case Reply::Ok: button = target->button(def != QMessageBox::NoButton ? def : QMessageBox::Ok); break;
        case Reply::Yes: button = target->button(QMessageBox::Yes); break;
        case Reply::No: button = target->button(QMessageBox::No); break;
        case Reply::Close: break;
        }
        // Close, or a reply whose button the box lacks, leaves button null and ends in reject().
        if (button)
            button->click();
        else
            target->reject();
    });
}
