// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QAccessibleInterface;
class QWidget;

namespace qorvel {

// Screen positions as screen readers and magnifiers take them: in device pixels where they ask
// for those (see screenReadersTakeDevicePixels), else in Qt's logical pixels unchanged.
// `widget` tells the screen, and so the scale.
QRect toReaderPixels(const QRect &logical, const QWidget *widget);
QPoint fromReaderPixels(const QPoint &point, const QWidget *widget);

// Whether positions need converting at all here.
bool readerPixelsDiffer();

// Qt's own interface for a widget, passed through whole but for its positions, which it reports
// as toReaderPixels does. Takes ownership of `qts`, which must be in Qt's cache.
QAccessibleInterface *inReaderPixels(QAccessibleInterface *qts);

} // namespace qorvel
