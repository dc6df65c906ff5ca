#pragma once
// The product's own artwork, drawn in code: the side banner of the wizard
// window and the program's icon.

#include <QIcon>
#include <QImage>

namespace widgets {

// 43 x 350 pixels, 24-bit: the product name upwards in yellow on a dark
// brown textured ground, "Setup Wizard" in a recessed panel at its foot.
// As the program shows it: the pixels that DrawSideBanner drew, kept in
// widgets/side_banner.rgb (made by tools/make_banner).
QImage SideBanner();
// Draws the banner; tools/make_banner writes what it draws to that file.
QImage DrawSideBanner();

// The program's icon, drawn at `size` x `size` pixels; the same drawing is
// installed for the desktop's menus.
QImage ProgramIconImage(int size);

// The sizes the window icon holds, which window managers ask for.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64};

// The window icon, in those sizes.
QIcon ProgramIcon();

// A folder, open or closed, at 16 and 32 pixels, as the directory lists show
// their entries. Drawn, not taken from the style: the style's comes from an
// icon theme lookup that loads every image plugin and decodes its pictures.
QIcon FolderIcon(bool open);

}  // namespace widgets
