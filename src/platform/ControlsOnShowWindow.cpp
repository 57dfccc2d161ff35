/*
 * Builds the controls once, just before the window is first made visible, guarded by ensureBuilt's
 * flag.
 */
#include "platform/ControlsOnShowWindow.h"

void ControlsOnShowWindow::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QMainWindow::setVisible(visible);
}

void ControlsOnShowWindow::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    buildControls();
}
