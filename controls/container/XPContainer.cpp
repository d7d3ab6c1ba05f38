#include "controls/container/XPContainer.h"

#include <QLabel>

XPContainer::XPContainer(QWidget *parent) : hosting::HostedControl(parent), m_label(new QLabel(this))
{
    m_label->move(10, 5);
    m_label->setText(m_caption);
    setAutoFillBackground(true);
}

void XPContainer::setCaption(const QString &caption)
{
    m_caption = caption;
    m_label->setText(caption);
    m_label->adjustSize();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void XPContainer::InitProperties()
{
    m_caption = QStringLiteral("XPContainer");
    m_label->setText(m_caption);
}

void XPContainer::ReadProperties(const hosting::PropertyBag &bag)
{
    m_caption = bag.readString(QStringLiteral("Caption"), QStringLiteral("XPContainer"));
    m_label->setText(m_caption);
    m_label->adjustSize();
}

void XPContainer::WriteProperties(hosting::PropertyBag &bag) const
{
    bag.write(QStringLiteral("Caption"), m_caption, QStringLiteral("XPContainer"));
}
