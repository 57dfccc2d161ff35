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

bool KeyboardMonitor::isChord(const QKeyEvent& event) const
{
    return m_chordKeys.contains(event.key())
        && (event.modifiers() & ~Qt::KeypadModifier) == Qt::KeyboardModifiers(Qt::AltModifier);
}

bool KeyboardMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // Every key event reaches the focus window first; counting it only there counts it once.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed before any shortcut or mnemonic of a window sees it.
        if (isChord(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = keyEvent->key();
            if (event->type() == QEvent::KeyRelease) {
                if (!keyEvent->isAutoRepeat())
                    m_keysDown.remove(key);
                break;
            }
            m_keysDown.insert(key);
            if (isChord(*keyEvent)) {
                // A held key repeats its press; only the first acts. (A release can be lost to a
                // window that a modal one blocks, so the keys down are no guide here.)
                if (!keyEvent->isAutoRepeat())
                    Q_EMIT chordPressed(key, window);
                return true;
            }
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
