#pragma once
// The Menu Definition File: a fixed sequence of CR LF lines in Windows-1252
// that the menu player reads by line number (which line holds what:
// menu_lines.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_system.h"
#include "model/layout_fit.h"
#include "model/menu_limits.h"
#include "model/menu_model.h"

namespace model {

// The program that writes the file, named on its first line.
struct ProgramIdentity {
    std::string Title;  // UTF-8
    std::int16_t Major = 0;
    std::int16_t Minor = 0;
    std::int16_t Revision = 0;
};

// A single-precision value in plain decimal: at most seven significant
// digits, no trailing zeros, a whole value written like an integer, never an
// exponent (1e20 is written out in full). `decimalSeparator` is the locale's;
// an empty one, or one that Windows-1252 cannot hold, gives "." instead.
// -0 is written "0". NaN and the infinities give "NaN", "Infinity" and
// "-Infinity"; WriteMenuDefinition refuses them before they reach a file.
std::string FormatNumber(float value, std::string_view decimalSeparator);

struct ComposedDefinition {
    std::string bytes;  // the whole file, Windows-1252
    // Fields in which a character Windows-1252 cannot hold, or a CR or LF in
    // a single-line text, was written as "?", in file order, e.g. "Menu
    // caption", "Button 2 description".
    std::vector<std::string> replacedFields;
};

// The file's bytes. Pure; validates nothing, so empty texts give empty lines
// and the line structure never changes.
ComposedDefinition ComposeMenuDefinition(const MenuSetup& menu, const LayoutFit& fit,
                                         const ProgramIdentity& program,
                                         std::string_view decimalSeparator);

// Why `name` cannot name a file in the program's directory, or empty when
// it can. Refused: empty, ".", "..", and any name holding "\", "/" or NUL,
// since those name the directory itself or lead out of it.
std::string RefuseDefinitionName(std::string_view name);

struct MenuWriteResult {
    bool ok = false;
    std::string error;  // why the write failed, for the author; empty on success
    // Fields written with "?" for characters the code page or a line cannot
    // hold; the file was still written. The author should hear about them.
    std::vector<std::string> replacedFields;
};

// Composes the file for `menu` and writes it as `programDir` "\"
// `menu.IniName`, replacing any existing file whole. A refused name, or a
// layout or font size that is not a finite number, fails without touching
// the file system. `readFrom`, when not empty, is the file the menu was read
// from: a number of the placement or the font size whose value did not
// change is written as it was read there ("11.0", "183,5").
MenuWriteResult WriteMenuDefinition(FileSystem& fs, const MenuSetup& menu, const LayoutFit& fit,
                                    const std::string& programDir, const ProgramIdentity& program,
                                    std::string_view decimalSeparator,
                                    std::string_view readFrom = {});

}  // namespace model
