/*
 * Reports a progress bar to assistive technology as a read-only control with a numeric value. The
 * factory wraps a matching widget, and value, limits and text are read from the bar on each
 * request, so no copy here can go stale. Qt reaches the numeric methods through interface_cast.
 */
#include "controls/progressbar/Xp_ProgressBarAccessible.h"

#include "controls/progressbar/Xp_ProgressBar.h"

Xp_ProgressBarAccessible::Xp_ProgressBarAccessible(Xp_ProgressBar *bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar)
{
}

QAccessibleInterface *Xp_ProgressBarAccessible::create(const QString &className, QObject *object)
{
    if (className != QLatin1String(Xp_ProgressBar::staticMetaObject.className()))
        return nullptr;
    auto *bar = qobject_cast<Xp_ProgressBar *>(object);
    return bar ? new Xp_ProgressBarAccessible(bar) : nullptr;
}

Xp_ProgressBar *Xp_ProgressBarAccessible::bar() const
{
    return static_cast<Xp_ProgressBar *>(widget());
}

void *Xp_ProgressBarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast must come before the conversion to void pointer: the value interface is a second
    // base class, and its address can differ from this.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString Xp_ProgressBarAccessible::text(QAccessible::Text t) const
{
    // The plain number, not a percentage: Value 30 in a range of 0 to 200 reads as 30.
    if (t == QAccessible::Value)
        return QString::number(bar()->Value());
    return QAccessibleWidget::text(t);
}

QAccessible::State Xp_ProgressBarAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QVariant Xp_ProgressBarAccessible::currentValue() const
{
    return bar()->Value();
}

QVariant Xp_ProgressBarAccessible::maximumValue() const
{
    return bar()->Max();
}

QVariant Xp_ProgressBarAccessible::minimumValue() const
{
    return bar()->Min();
}

// A range of 0 to 200 gives 2.0.
QVariant Xp_ProgressBarAccessible::minimumStepSize() const
{
    // Any value in range is valid; Orca sizes its announcement from a hundredth
    // of the range, as Qt gives it. In double: a loaded range may span all of int.
    return (double(bar()->Max()) - bar()->Min()) / 100.0;
}
