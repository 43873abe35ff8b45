#include "platform/AppIdentity.h"

namespace qorvel {

void markProgramRunning() {}

} // namespace qorvel
