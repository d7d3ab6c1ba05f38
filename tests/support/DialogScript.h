#pragma once

#include "platform/dialogs/MessageBox.h"

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QString>

// Answers the program's real message boxes in tests and records what each
// one showed. Answers are taken in order; when none is left, a box is
// answered with its default button.
class DialogScript {
public:
    struct Shown {
        QString title;
        QString text;
        QString detail;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMap<QMessageBox::StandardButton, QString> buttonTexts; // as the buttons show them
    };
    enum class Reply { Ok, Yes, No, Close };

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    void answer(Reply reply) { m_replies.append(reply); }
    const QList<Shown> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); m_replies.clear(); }

private:
    void handle(QMessageBox &box);

    QList<Shown> m_shown;
    QList<Reply> m_replies;
    dialogs::Observer m_previous;
};
