// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qorvel {

// How a form's window, its display boxes, option groups and announcer are reported to screen
// readers: the window as a window (Qt reports a top-level QWidget as a filler), a display box
// as a read-only text that takes no focus, its whole text (never the cut one it draws) as value
// and through the text interface, and no tooltip repeated as description, an option group as a
// group, the announcer as a notification shown to screen readers though not on screen. Every
// widget's position is reported in the pixels screen readers take (see ReaderPixels).
// Installed once, before Qt first asks about a box (it keeps the first interface it makes).
void installFormAccessibility();

// Marks `window` as a form's window for installFormAccessibility.
void markAsFormWindow(QWidget *window);

// Marks `widget` as an announcer, reported as a notification (see Announcer).
void markAsNotification(QWidget *widget);

// Marks `widget` as a tooltip of the form's own (see Announcer).
void markAsToolTip(QWidget *widget);

} // namespace qorvel
