#pragma once
// The page the walk stands on, as the design numbers the pages (0 to 12).

#include "wizard/form1.h"

namespace wizard::testing {

inline int StageAt(const Form1& form) { return PageIndex(form.state().StageAt); }

}  // namespace wizard::testing
