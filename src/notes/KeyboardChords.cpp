/*
 * Turns two key chords from a KeyboardMonitor into actions. C calls Module1::CheckPrepFolder() and
 * shows the Calendar window. R looks up the top-level widget of the window the chord came from. If
 * that widget is a MenuChoices, MyMenuItem or ActivityMenu window, R calls CheckMIPrep() on it.
 */
#include "notes/KeyboardChords.h"

#include "app/App.h"
#include "app/Module1.h"
#include "calendar/Calendar.h"
#include "catalogue/MenuChoices.h"
#include "editor/MyMenuItem.h"
#include "plan/ActivityMenu.h"

#include <QApplication>
#include <QWindow>

namespace {

QWidget* widgetOf(QWindow* window)
{
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

template<typename Window> bool openNoteIn(QWidget* front)
{
    auto* window = qobject_cast<Window*>(front);
    if (!window)
        return false;
    Module1::CheckPrepFolder();
    window->CheckMIPrep();
    return true;
}

} // namespace

KeyboardChords::KeyboardChords()
{
    m_monitor.setChordKeys({ Qt::Key_R, Qt::Key_C });
    connect(&m_monitor, &KeyboardMonitor::chordPressed, this, &KeyboardChords::chordPressed);
}

void KeyboardChords::chordPressed(int key, QWindow* window)
{
    App* app = App::instance();
    if (!app)
        return;
    if (key == Qt::Key_C) {
        Module1::CheckPrepFolder();
        app->windows().showWindow<Calendar>();
        return;
    }
    if (key == Qt::Key_R) {
        QWidget* front = widgetOf(window);
        // || stops at the first cast that succeeds, so at most one window acts. In any other
        // window, or with no window, R does nothing.
        openNoteIn<MenuChoices>(front) || openNoteIn<MyMenuItem>(front) || openNoteIn<ActivityMenu>(front);
    }
}
