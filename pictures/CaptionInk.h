// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a control's caption shows whole, judged from renderings alone. The caption's ink is
// what it changes in a rendering (the control drawn with it, and with a blank one); a caption
// shows whole when its ink is as wide and as tall in place as in the same control made larger.
#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace caption_ink {

inline QString captionOf(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    return {};
}

inline void setCaption(QWidget *control, const QString &caption)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(caption);
    else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        box->setText(caption);
        box->setCursorPosition(0);
    }
}

inline QImage rendering(QWidget *control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels the caption paints, in device pixels; empty if none.
inline QRect inkOf(QWidget *control)
{
    const QString caption = captionOf(control);
    const QImage with = rendering(control);
    // A blank rather than nothing: a frame without a title draws its line in another place.
    setCaption(control, QStringLiteral(" "));
    const QImage without = rendering(control);
    setCaption(control, caption);
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

inline bool showsWhole(QWidget *control)
{
    const QRect inPlace = inkOf(control);
    const QSize size = control->size();
    // A wrapping label grows downwards only: wider, it would wrap into other lines.
    const auto *label = qobject_cast<const QLabel *>(control);
    const bool wraps = label && label->wordWrap();
    control->resize(wraps ? size.width() : size.width() * 4, size.height() * 3);
    const QRect free = inkOf(control);
    control->resize(size);
    return !inPlace.isEmpty() && inPlace.width() >= free.width() - 1
           && inPlace.height() >= free.height() - 1;
}

} // namespace caption_ink
