#include "platform/KeyboardMonitor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

KeyboardMonitor::KeyboardMonitor()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

KeyboardMonitor::~KeyboardMonitor()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardMonitor::isAltDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier)
        || m_keysDown.contains(Qt::Key_Alt);
}

bool KeyboardMonitor::isKeyDown(int key) const
{
    return m_keysDown.contains(key);
}

bool KeyboardMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // Every key event reaches the focus window first; counting it only there counts it once.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (qobject_cast<QWindow*>(watched)) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress)
                m_keysDown.insert(keyEvent->key());
            else if (!keyEvent->isAutoRepeat())
                m_keysDown.remove(keyEvent->key());
        }
        break;
    case QEvent::ApplicationDeactivate:
        m_keysDown.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
