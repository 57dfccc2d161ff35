/*
 * Does the registry's work that needs no window class: it lists the windows still alive, closes or
 * deletes them, and raises one above the others.
 */
#include "shell/WindowRegistry.h"

WindowRegistry::~WindowRegistry()
{
    destroyAll();
}

void WindowRegistry::bringToFront(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

QList<QWidget*> WindowRegistry::liveWindows() const
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : m_windows) {
        if (window)
            windows.append(window.data());
    }
    return windows;
}

void WindowRegistry::closeAllExcept(QWidget* keep)
{
    for (QWidget* window : liveWindows()) {
        if (window != keep && window->isVisible())
            window->close();
    }
}

void WindowRegistry::destroyAll()
{
    // The table is copied and cleared first, so the loop walks a copy that no deletion can change.
    const auto windows = m_windows;
    m_windows.clear();
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}
