#pragma once

#include "FormDescription.h"

#include <QHash>
#include <QString>

class QWidget;

namespace qorvel {

// Creates every control of `controls` inside `form`, applies the window settings of
// `window`, and sets the tab order. Returns the controls by name.
QHash<QString, QWidget *> buildForm(QWidget *form, const WindowSpec &window,
                                    std::span<const ControlSpec> controls);

} // namespace qorvel
