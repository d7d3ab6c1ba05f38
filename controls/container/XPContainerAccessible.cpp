/*
 * Presents a container to assistive technology as a grouping that exposes only its hosted
 * controls. The factory wraps a matching widget, and child count, lookup, index and the added
 * label relations all draw on hostedChildren(), so they agree on which children exist. That list
 * is rebuilt on each call, so an index holds only until the container's children change.
 */
#include "controls/container/XPContainerAccessible.h"

#include "controls/container/XPContainer.h"

XPContainerAccessible::XPContainerAccessible(XPContainer *container)
    : QAccessibleWidget(container, QAccessible::Grouping)
{
}

QAccessibleInterface *XPContainerAccessible::create(const QString &className, QObject *object)
{
    // Qt also asks factories about superclass names, so a class derived from XPContainer can still
    // arrive here under this name.
    if (className != QLatin1String(XPContainer::staticMetaObject.className()))
        return nullptr;
    auto *container = qobject_cast<XPContainer *>(object);
    return container ? new XPContainerAccessible(container) : nullptr;
}

XPContainer *XPContainerAccessible::container() const
{
    return static_cast<XPContainer *>(widget());
}

QString XPContainerAccessible::text(QAccessible::Text t) const
{
    // An accessible name the host set still comes first, as for QGroupBox.
    const QString text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Name)
        return container()->Caption(); // plain text: no mnemonic to strip
    return text;
}

QList<QAccessibleInterface *> XPContainerAccessible::hostedChildren() const
{
    // Qt's own list, so its rules for what a child is still hold.
    QList<QAccessibleInterface *> children;
    // The base calls are qualified because the virtual ones lead back here and would recurse
    // without end.
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = QAccessibleWidget::child(i);
        if (child && !container()->isOwnPart(child->object()))
            children.append(child);
    }
    return children;
}

int XPContainerAccessible::childCount() const
{
    return int(hostedChildren().size());
}

QAccessibleInterface *XPContainerAccessible::child(int index) const
{
    // An index below zero or past the end gives null, the default of value().
    return hostedChildren().value(index);
}

int XPContainerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const QList<QAccessibleInterface *> children = hostedChildren();
    for (int i = 0; i < int(children.size()); ++i) {
        // Compares the objects behind the interfaces, so two interfaces for one widget count as
        // the same child.
        if (children.at(i)->object() == child->object())
            return i;
    }
    return -1;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
XPContainerAccessible::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> result = QAccessibleWidget::relations(match);
    // The caption labels what the host put under it, as a QGroupBox title does.
    if ((match & QAccessible::Labelled) && !container()->Caption().isEmpty()) {
        for (QAccessibleInterface *child : hostedChildren())
            result.append({child, QAccessible::Labelled});
    }
    return result;
}
