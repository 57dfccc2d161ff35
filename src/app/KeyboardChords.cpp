/*
 * Handles two keyboard chords from KeyboardMonitor: C opens the calendar, and R asks the frontmost
 * window for its recipe note.
 */
#include "app/KeyboardChords.h"

#include "app/App.h"
#include "calendar/Calendar.h"
#include "shell/Module1.h"
#include "shell/RecipeNoteCommand.h"

#include <QApplication>
#include <QWindow>

namespace {

// Finds the top-level widget whose native window is the one the chord came from. Returns null when
// no widget owns it.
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
    // R does something only when that widget is a RecipeNoteCommand; in any other window the chord
    // is ignored.
    if (key == Qt::Key_R) {
        // The catalogue, the editor and the plan window each know which menu item they mean.
        if (auto* front = dynamic_cast<RecipeNoteCommand*>(widgetOf(window))) {
            Module1::CheckPrepFolder();
            front->CheckMIPrep();
        }
    }
}
