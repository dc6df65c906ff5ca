#pragma once
// The menu of the golden file two_buttons.ini, with the layout it was
// written with.

#include "model/layout_fit.h"
#include "model/menu_model.h"

namespace testing_support {

// Two buttons in a row on a 320 x 300 background: button 1 is 100 x 100.5,
// button 2 (an exit button that closes the menu) 100 x 50, gap 4.
inline model::MenuSetup GoldenMenu() {
    model::MenuSetup m;
    m.BackgroundDir = "C:\\ART";
    m.BackgroundFile = "logo.bmp";
    m.Position = 3;
    m.Caption = "Caf\xC3\xA9 Menu";
    m.Gap = 4;
    m.Orientation = 1;
    m.DefaultText = "Welcome\r\nto\r\nthe CD";
    m.Format = {8.25f, true, true, false, 255, 128, 0};
    m.Buttons = {
        {"C:\\ART", "setup.bmp", "\\SETUP\\SETUP.EXE", "", 0, "Installs the program\r\n"},
        {"D:\\", "exit.bmp", "", "", 1, "Leave \xE2\x80\x93 now \xE2\x82\xAC"},
    };
    m.IniName = "plinthr.ini";
    return m;
}

inline model::LayoutFit GoldenFit() {
    model::LayoutFit f;
    f.Gap = 4;
    f.ButtonsTop = 183.5f;
    f.ButtonsLeft = 100.0f;
    f.CornerLeft = 288.0f;
    f.CornerRight = 312.0f;
    f.TextRight = 304.0f;
    f.TextBottom = 168;
    return f;
}

}  // namespace testing_support
