// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// For pictures compared byte for byte: a caret that never blinks (always drawn in a focused box)
// and no animated effects, so that a picture taken on a busy machine is the one taken on an idle
// one.
inline void holdPicturesStill()
{
    QApplication::setCursorFlashTime(0);
    QApplication::setEffectEnabled(Qt::UI_General, false);
}
