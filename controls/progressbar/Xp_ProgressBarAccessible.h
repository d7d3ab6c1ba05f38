#pragma once

#include <QAccessibleWidget>

class Xp_ProgressBar;

// What a screen reader sees of an Xp_ProgressBar: what Qt shows of a
// QProgressBar, a read-only progress bar whose value, minimum and maximum
// are the control's Value, Min and Max.
class Xp_ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit Xp_ProgressBarAccessible(Xp_ProgressBar *bar);

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    // Progress is the program's to report, not the reader's to set.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    Xp_ProgressBar *bar() const;
};
