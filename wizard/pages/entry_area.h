#pragma once
// The multi-line entry areas of the description and default text pages.

class QPlainTextEdit;

namespace wizard {

// Sets up a box made with MakeControl as an entry area: a vertical scroll bar
// always, lines wrapped at the box's width, and Tab leaving the box as in
// every other control while Enter types a line break.
void SetUpEntryArea(QPlainTextEdit* box);

}  // namespace wizard
