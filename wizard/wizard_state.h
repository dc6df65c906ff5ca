#pragma once
// The wizard's state, owned by Form1 and shared with the pages.

#include <QString>
#include <array>
#include <cstdint>

#include "model/menu_limits.h"
#include "model/menu_model.h"

namespace wizard {

struct WizardState {
    float Twipp = 15.0f;
    std::int16_t HLTarget = 0;
    std::int16_t StageAt = -1;
    std::int16_t MenuCnt = 12;
    std::int16_t ButtNo = 1;
    std::int16_t MaxButt = -1;
    std::int16_t AlignVal = 0;
    bool GetCancel = false;
    bool Dirty = false;
    QString GF_Path;
    QString GF_FileN;
    std::array<model::ButtonEntry, model::kButtonTableSlots> ButtonTable{};
};

}  // namespace wizard
