#pragma once

#include <QAccessibleWidget>

class XPContainer;

// What a screen reader sees of an XPContainer: a grouping, as Qt shows a
// QGroupBox, named by its Caption, whose children are the controls the host
// placed in it. The header strip and its caption label only draw the
// caption, so they are left out of the children, as Qt leaves out its own
// implementation widgets.
class XPContainerAccessible : public QAccessibleWidget {
public:
    explicit XPContainerAccessible(XPContainer *container);

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    XPContainer *container() const;
    QList<QAccessibleInterface *> hostedChildren() const;
};
