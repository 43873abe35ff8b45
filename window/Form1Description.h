// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/FormDescription.h"

namespace qorvel {

// The calculator's window: its settings and its 38 controls, from which the form is built.
const WindowSpec &form1Window();
std::span<const ControlSpec> form1Controls();

} // namespace qorvel
