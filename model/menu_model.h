#pragma once
// The records that describe one menu. Plain values: no behaviour, no platform.
// Texts are UTF-8; multi-line texts hold their line breaks as CR LF.
// Directories are in drive-letter form ("D:\", "C:\CD\ART"), without a
// trailing "\" except at a drive's root.

#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct ButtonEntry {
    std::string ImageDir;
    std::string ImageFile;
    std::string Command;        // empty: an exit button
    std::string Reserved;       // always empty; written as an empty line
    std::int16_t ExitFlag = 0;  // 0 menu stays up, 1 menu closes
    std::string Description;

    bool operator==(const ButtonEntry&) const = default;
};

struct TextFormat {
    float FontSize = 0.0f;  // points, as the sample label reports it
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;

    bool operator==(const TextFormat&) const = default;
};

struct MenuSetup {
    std::string BackgroundDir;
    std::string BackgroundFile;
    std::int16_t Position = 0;  // 0 middle, 1 top left, 2 top right, 3 bottom left, 4 bottom right
    std::string Caption;
    std::int16_t Gap = 0;          // pixels, 0 to 100
    std::int16_t Orientation = 0;  // 0 vertical, 1 horizontal
    std::string DefaultText;
    TextFormat Format;
    std::vector<ButtonEntry> Buttons;  // button 1 first
    std::string IniName;

    bool operator==(const MenuSetup&) const = default;
};

}  // namespace model
