// The command line: the stored parameters, the switch and the usage text.
#pragma once

#include "base/case_rule.h"
#include "dos/param_block.h"

namespace recase {

// Fills params and gives the case rule of the switch; returns only when the
// run is to go on.
CaseRule ParseCommandLine(ParamBlockRecord& params);

// The usage text on the screen.
[[noreturn]] void ShowUsage();

}  // namespace recase
