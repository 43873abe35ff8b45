// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace qorvel {

// Tells a screen reader what just happened without moving the focus: an object with the
// accessible role Notification, not drawn, that is hidden, given the announcement as its name
// and shown again. Screen readers speak a notification that appears wherever the focus is; a
// mere change of its name they drop as being about an object other than the focused one. Once
// read it is hidden again, so screen readers' reviews of the window do not take it for the
// window's content. Where Qt has announcement events (6.8), it sends one too.
class Announcer final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
    // Also shows `text` for a few seconds as a tooltip by `shownBy` (or until the next key or
    // click), so that what a listener hears a sighted user sees too.
    void announceAndShow(const QString &text);
    void setShownBy(QWidget *anchor) { shownBy = anchor; }

    // What is shown now; empty while nothing is.
    QString shownText() const;

    // A screen reader has read the announcement.
    void markRead();

signals:
    // Each announcement as it is sent, for those who log or check them.
    void announced(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNow();
    void hideShown();

    QPointer<QWidget> shownBy;
    QLabel *shown = nullptr; // the tooltip, made once
    QString pendingShow;     // shown once the key that caused it is released
    bool keyDown = false;
    QTimer shownTime;
    QTimer readTime;   // hides the notification a moment after it was read
    QTimer unreadTime; // or after a while, where nothing reads it
};

} // namespace qorvel
