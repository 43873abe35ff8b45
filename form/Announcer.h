#pragma once

#include <QWidget>

namespace qorvel {

// Tells a screen reader what just happened without moving the focus: an invisible object with
// the accessible role Notification, whose name becomes each announcement (a screen reader
// speaks such a change, as it does not speak a changed text in a box without the focus). Where
// Qt has announcement events (6.8), it sends one too.
class Announcer final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
};

} // namespace qorvel
