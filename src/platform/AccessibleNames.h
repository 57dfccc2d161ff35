#pragma once

class QLabel;
class QWidget;

namespace AccessibleNames {

// The label names the control it stands by: a screen reader announces the control with the
// label's text (without a closing colon), and the label is the control's buddy.
void labelFor(QLabel* label, QWidget* control);

} // namespace AccessibleNames
