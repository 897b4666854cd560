#include "platform/program_args.h"

namespace recase {

void SetProgramArgs(int argc, char** argv) { UseProgramArgs(argc, argv); }

}  // namespace recase
