// Keyboard focus: the panels under the test panel, the tab stops of the option
// groups, and what typing and leaving do to the editable lists.
#include "console/frm_main.h"
#include "controls/container/XPContainer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <set>

void frm_main::watchKeyboard()
{
    // Whichever path shows or hides the test panel (open, close, a failed
    // write), the covered panels follow it here.
    Frm_Test->installEventFilter(this);

    std::set<QWidget *> groups;
    for (QRadioButton *option : findChildren<QRadioButton *>()) {
        QWidget *group = option->parentWidget();
        connect(option, &QRadioButton::toggled, this, [this, group] { keepCheckedOptionTabStop(group); });
        groups.insert(group);
    }
    for (QWidget *group : groups)
        keepCheckedOptionTabStop(group);

    for (QComboBox *list : Comb_New1) {
        QLineEdit *edit = list->lineEdit();
        // Typed text is no choice: the list keeps what was typed and has no
        // entry chosen, so leaving it writes 0-1.
        connect(edit, &QLineEdit::textEdited, list, [list, edit] {
            if (list->currentIndex() < 0)
                return;
            const QString typed = edit->text();
            const int cursor = edit->cursorPosition();
            list->setCurrentIndex(-1); // empties the edit field
            edit->setText(typed);
            edit->setCursorPosition(cursor);
        });
    }
}

bool frm_main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Frm_Test && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        coverPanels(event->type() == QEvent::ShowToParent);
    return QWidget::eventFilter(watched, event);
}

void frm_main::coverPanels(bool covered)
{
    // Into the test panel before the panels under it are disabled, which would
    // drop the focus on the floor.
    if (covered) {
        const auto first = std::find_if(m_tabOrder.begin(), m_tabOrder.end(), [this](const QWidget *w) {
            return Frm_Test->isAncestorOf(w) && w->isVisibleTo(Frm_Test) && w->isEnabled() &&
                   (w->focusPolicy() & Qt::TabFocus) != 0;
        });
        if (first != m_tabOrder.end())
            (*first)->setFocus();
    }
    // Disabled, the covered panels take neither focus nor keys nor mnemonics;
    // out of sight, they look no different.
    Frm_Pro->setEnabled(!covered);
    Frm_ComSet->setEnabled(!covered);
    if (!covered)
        Com_Open->setFocus();
}

void frm_main::focusMoved(QWidget *old, QWidget *now)
{
    // Focus that goes to another window, or nowhere, has left the window and
    // not the list; the list's own popup is part of the list.
    const bool withinWindow = now && now->window() == this;
    for (int i = 0; i < 4; ++i) {
        QComboBox *list = Comb_New1[static_cast<std::size_t>(i)];
        const auto inside = [list](QWidget *w) {
            return w && (w == list || list->isAncestorOf(w) || w == list->view() || list->view()->isAncestorOf(w));
        };
        if (inside(old) && !inside(now) && withinWindow)
            Comb_New1_LostFocus(i);
    }
    // Qt makes the option that takes the focus its group's tab stop, checked
    // or not (a press released elsewhere); give the stop back to the checked one.
    if (auto *option = qobject_cast<QRadioButton *>(old))
        keepCheckedOptionTabStop(option->parentWidget());
}

void frm_main::keepCheckedOptionTabStop(QWidget *group)
{
    // As on Windows: Tab enters a group at its checked
    // option only, and the arrow keys move and check within the group.
    const QList<QRadioButton *> options = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const bool anyChecked =
        std::any_of(options.begin(), options.end(), [](const QRadioButton *o) { return o->isChecked(); });
    for (QRadioButton *option : options)
        option->setFocusPolicy(option->isChecked() || !anyChecked ? Qt::StrongFocus : Qt::ClickFocus);
}
