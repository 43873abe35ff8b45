// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace qorvel {

// Tells a screen reader what just happened without moving the focus: an object with the
// accessible role Notification, not drawn, that is hidden, given the announcement as its name
// and shown again. Screen readers speak a notification that appears wherever the focus is; a
// mere change of its name they drop as being about an object other than the focused one. Where
// Qt has announcement events (6.8), it sends one too.
class Announcer final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);

signals:
    // Each announcement as it is sent, for those who log or check them.
    void announced(const QString &text);
};

} // namespace qorvel
