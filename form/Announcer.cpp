// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/Announcer.h"

#include "Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace qorvel {

namespace {

constexpr int ShownMilliseconds = 4000;
// A screen reader reads the name just after the notification appears, and perhaps once more
// for braille; flat review a second later finds the window alone.
constexpr int ReadMilliseconds = 1500;
constexpr int UnreadMilliseconds = 10000;

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    installFormAccessibility();
    markAsNotification(this);
    setObjectName(QStringLiteral("qt_announcer")); // not a control of the form
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
    hide();
    for (QTimer *timer : {&shownTime, &readTime, &unreadTime})
        timer->setSingleShot(true);
    shownTime.setInterval(ShownMilliseconds);
    readTime.setInterval(ReadMilliseconds);
    unreadTime.setInterval(UnreadMilliseconds);
    connect(&shownTime, &QTimer::timeout, this, &Announcer::hideShown);
    connect(&readTime, &QTimer::timeout, this, &QWidget::hide);
    connect(&unreadTime, &QTimer::timeout, this, &QWidget::hide);
    qApp->installEventFilter(this);
}

void Announcer::announce(const QString &text)
{
    hide();
    setAccessibleName(text);
    readTime.stop();
    unreadTime.start();
    show(); // the notification appearing is what is spoken
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#endif
    emit announced(text);
}

void Announcer::markRead()
{
    if (isVisible() && !readTime.isActive())
        readTime.start();
}

void Announcer::announceAndShow(const QString &text)
{
    announce(text);
    hideShown();
    pendingShow = text;
    if (!keyDown) // the release of the key that caused it would hide it at once
        showNow();
}

QString Announcer::shownText() const
{
    return shown && shown->isVisible() ? shown->text() : QString();
}

void Announcer::showNow()
{
    const QString text = std::exchange(pendingShow, QString());
    if (text.isEmpty() || !shownBy || !shownBy->isVisible())
        return;
    if (!shown) {
        // A tooltip as the desktop draws one, that takes neither the focus nor the pointer.
        shown = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        shown->setObjectName(QStringLiteral("qt_announcer_shown"));
        shown->setAttribute(Qt::WA_ShowWithoutActivating);
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
        shown->setForegroundRole(QPalette::ToolTipText);
        shown->setBackgroundRole(QPalette::ToolTipBase);
        shown->setAutoFillBackground(true);
        shown->setFrameStyle(QFrame::Box | QFrame::Plain);
        shown->setMargin(1 + shown->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth));
        markAsToolTip(shown);
    }
    shown->setPalette(QToolTip::palette());
    shown->setFont(QToolTip::font());
    shown->setText(text);
    shown->adjustSize();
    // Under the product row, or above it where the screen ends.
    QPoint at = shownBy->mapToGlobal(QPoint(0, shownBy->height() + 2));
    if (const QScreen *screen = shownBy->screen();
        screen && at.y() + shown->height() > screen->availableGeometry().bottom())
        at = shownBy->mapToGlobal(QPoint(0, -shown->height() - 2));
    shown->move(at);
    shown->show();
    shownTime.start();
}

void Announcer::hideShown()
{
    shownTime.stop();
    if (shown)
        shown->hide();
}

bool Announcer::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a key that runs a shortcut comes no further
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isModifier(key->key()) && !key->isAutoRepeat()) {
            keyDown = true;
            hideShown(); // the next key
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isModifier(key->key()) && !key->isAutoRepeat()) {
            keyDown = false;
            if (!pendingShow.isEmpty())
                QTimer::singleShot(0, this, &Announcer::showNow);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        hideShown();
        break;
    case QEvent::ApplicationStateChange:
        keyDown = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace qorvel
