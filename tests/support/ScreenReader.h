#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QList>
#include <QVariant>

// Qt 6.4 keeps "a reader is listening" (QAccessible::isActive) in the
// platform's QPlatformAccessibility, which only a platform's reader bridge
// (AT-SPI on X11) switches on. QAccessible::setActive(true) merely tells the
// activation observers, and an update handler hears nothing while the switch
// is off. The offscreen platform keeps Qt's default QPlatformAccessibility,
// so a test flips it the way Qt's own accessibility tests do. Debian ships
// the headers of these exported platform functions only in
// qt6-base-private-dev, hence the declarations of the two used: calling
// accessibility() directly reaches Qt's default, which offscreen does not
// replace.
QT_BEGIN_NAMESPACE
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility *accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration *platform_integration;
};
QT_END_NAMESPACE

// A listening screen reader for the time it lives: QAccessible::isActive()
// is true, and it keeps what Qt's update events said.
class ScreenReader {
public:
    struct Heard {
        QAccessible::Event type = QAccessible::InvalidEvent;
        const QObject *object = nullptr;
        QVariant value;   // a value change's new value
        int position = -1; // where a text change begins; the caret's place after a caret move
        QString inserted, removed;
        int selectionStart = -1, selectionEnd = -1;
    };

    // Whether the switch above is the one QAccessible::isActive() reads.
    static bool available()
    {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    }

    ScreenReader()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&ScreenReader::hear);
        switchTo(true);
    }
    ~ScreenReader()
    {
        switchTo(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // What was heard of one object, of one kind of event.
    QList<Heard> heard(const QObject *object, QAccessible::Event type) const
    {
        QList<Heard> result;
        for (const Heard &h : m_heard) {
            if (h.object == object && h.type == type)
                result.append(h);
        }
        return result;
    }
    // Everything heard of one object, in order.
    QList<Heard> heard(const QObject *object) const
    {
        QList<Heard> result;
        for (const Heard &h : m_heard) {
            if (h.object == object)
                result.append(h);
        }
        return result;
    }
    void clear() { m_heard.clear(); }

private:
    static void switchTo(bool on)
    {
        QGuiApplicationPrivate::platform_integration->accessibility()->setActive(on);
    }
    static void hear(QAccessibleEvent *event)
    {
        Heard h;
        h.type = event->type();
        h.object = event->object();
        switch (event->type()) {
        case QAccessible::ValueChanged:
            h.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
            break;
        case QAccessible::TextInserted: {
            const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
            h.position = e->changePosition();
            h.inserted = e->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
            h.position = e->changePosition();
            h.removed = e->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
            h.position = e->changePosition();
            h.inserted = e->textInserted();
            h.removed = e->textRemoved();
            break;
        }
        case QAccessible::TextCaretMoved:
            h.position = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            const auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
            h.position = e->cursorPosition();
            h.selectionStart = e->selectionStart();
            h.selectionEnd = e->selectionEnd();
            break;
        }
        default:
            break;
        }
        s_current->m_heard.append(h);
    }

    static inline ScreenReader *s_current = nullptr;
    QList<Heard> m_heard;
};
