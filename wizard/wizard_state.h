#pragma once
// The wizard's state, owned by Form1: where the walk stands, the button the
// pages show, and the slots the button loop saves the buttons' answers into.

#include <array>
#include <cstdint>

#include "model/menu_limits.h"
#include "model/menu_model.h"
#include "wizard/page_walk.h"

namespace wizard {

struct WizardState {
    Page StageAt = Page::Welcome;
    std::int16_t ButtNo = 1;
    std::int16_t MaxButt = -1;
    bool Dirty = false;
    std::array<model::ButtonEntry, model::kButtonTableSlots> ButtonTable{};
};

}  // namespace wizard
