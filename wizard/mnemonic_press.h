#pragma once
// A mnemonic moves the focus to its button as it presses it, so that a
// following Enter or Space presses the same button.

class QPushButton;

namespace wizard {

// Makes `button`'s mnemonic focus and press it.
void FocusOnMnemonic(QPushButton* button);

}  // namespace wizard
