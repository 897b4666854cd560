// The command line: the stored parameters, the switch and the usage text.
#pragma once

#include "common/case_rule.h"
#include "common/param_block.h"

namespace recase {

// Fills params and gives the case rule of the switch; returns only when the
// run is to go on.
CaseRule ParseCommandLine(ParamBlockRecord& params);

// The usage text, and with_long_options the lines of the Linux modes after it.
[[noreturn]] void ShowUsage(bool with_long_options);
// The first line of the usage text.
[[noreturn]] void ShowVersion();

}  // namespace recase
