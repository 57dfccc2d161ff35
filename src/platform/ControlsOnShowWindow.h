#pragma once

#include <QMainWindow>

// A window created hidden at start-up that holds its data from the start but makes its controls
// only when it is first shown (or a control is asked for): a window the user may never open
// then costs start-up nothing but its data.
class ControlsOnShowWindow : public QMainWindow
{
public:
    using QMainWindow::QMainWindow;

    void setVisible(bool visible) override;

protected:
    // Makes the controls the first time it is called.
    void ensureBuilt();
    bool controlsBuilt() const { return m_built; }
    virtual void buildControls() = 0;

private:
    bool m_built = false;
};
