#pragma once

#include "platform/hosting/HostedControl.h"

#include <QString>

class QLabel;

// Captioned group panel with a gradient header strip. (Placeholder: plain
// captioned panel until the drawn control lands.)
class XPContainer : public hosting::HostedControl {
    Q_OBJECT
public:
    static constexpr const char *ClassName = "Tessaly.XPContainer";

    explicit XPContainer(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void InitProperties() override;
    void ReadProperties(const hosting::PropertyBag &bag) override;
    void WriteProperties(hosting::PropertyBag &bag) const override;

private:
    QString m_caption = QStringLiteral("XPContainer");
    QLabel *m_label;
};
