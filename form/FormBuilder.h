// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormDescription.h"

#include <QHash>
#include <QString>

class QWidget;

namespace qorvel {

// Creates every control of `controls` inside `form`, applies the window settings of
// `window`, and sets the tab order. Returns the controls by name. The option buttons of one
// array ("Option1_0", "Option1_1") sit in an OptionGroup named after it ("Option1"), at their
// place in their container.
QHash<QString, QWidget *> buildForm(QWidget *form, const WindowSpec &window,
                                    std::span<const ControlSpec> controls);

} // namespace qorvel
