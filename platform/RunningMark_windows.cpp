#include "platform/AppIdentity.h"

#include "platform/Product.h"

#include <windows.h>

namespace qorvel {

void markProgramRunning()
{
    // Never closed: Windows releases it when the process ends, however it ends.
    CreateMutexW(nullptr, FALSE, RunningMutexName);
}

} // namespace qorvel
