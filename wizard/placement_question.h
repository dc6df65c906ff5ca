#pragma once
// The question Finish asks when an edited menu's placement was made for
// other bitmaps, another number of buttons, orientation or gap: what
// changed, and whether to keep the author's placement where it still fits,
// to fit the menu anew, or to go back to the page.

#include <QString>
#include <QStringList>
#include <vector>

#include "model/layout_fit.h"
#include "model/menu_model.h"
#include "wizard/edited_menu.h"

namespace wizard {

enum class PlacementAnswer { KeepWhereItFits, FitAnew, GoBack };

// What changed since `edited` was read, one clause each ("the bitmap
// "playu.bmp" of button 1 is 100 x 40 pixels, it was 120 x 40"); empty when
// the placement was made for `menu` with these sizes.
QStringList PlacementChanges(const model::MenuSetup& menu, const EditedMenu& edited,
                             const std::vector<model::BitmapSize>& buttons,
                             model::BitmapSize background);

// The question's text for those changes, and its answers in the order of
// PlacementAnswer.
QString PlacementQuestion(const model::MenuSetup& menu, const QStringList& changes);
QStringList PlacementAnswers();

}  // namespace wizard
