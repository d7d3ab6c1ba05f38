#pragma once

#include "platform/hosting/PropertyBag.h"

#include <QWidget>

namespace hosting {

// A control placed on a host window. The host tells it when it is placed anew
// (InitProperties), loaded (ReadProperties) and saved (WriteProperties);
// Resize, Show and Paint arrive as the widget's own events. The control tells
// the host of every accepted property change by name.
class HostedControl : public QWidget {
    Q_OBJECT
public:
    explicit HostedControl(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag &bag) = 0;
    virtual void WriteProperties(PropertyBag &bag) const = 0;

signals:
    void PropertyChanged(const QString &name);
};

} // namespace hosting
