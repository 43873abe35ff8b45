// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/AccessKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

constexpr char AccessKeyProperty[] = "qorvelAccessKey";

bool underlinesShown = false; // one keyboard, one Alt key

bool isAlt(const QEvent *event)
{
    return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Alt;
}

// The style options a button draws itself with: its own initStyleOption, reached through a
// pointer to the member (it is protected).
template <typename Button>
QStyleOptionButton optionOf(const Button *button)
{
    struct Opened : Button
    {
        using Button::initStyleOption;
    };
    void (Button::*init)(QStyleOptionButton *) const = &Opened::initStyleOption;
    QStyleOptionButton option;
    (button->*init)(&option);
    return option;
}

// Draws `button` as it draws itself, with its access key underlined; false for a kind of button
// it does not know.
bool drawWithUnderline(QAbstractButton *button)
{
    QStyleOptionButton option;
    QStyle::ControlElement element;
    if (const auto *push = qobject_cast<QPushButton *>(button)) {
        option = optionOf(push);
        element = QStyle::CE_PushButton;
    } else if (const auto *radio = qobject_cast<QRadioButton *>(button)) {
        option = optionOf(radio);
        element = QStyle::CE_RadioButton;
    } else if (const auto *check = qobject_cast<QCheckBox *>(button)) {
        option = optionOf(check);
        element = QStyle::CE_CheckBox;
    } else {
        return false;
    }
    option.text = drawnCaption(button);
    QStylePainter painter(button);
    painter.drawControl(element, option);
    return true;
}

} // namespace

AccessKeys::AccessKeys(QWidget *formWindow)
    : QObject(formWindow)
    , window(formWindow)
{
    qApp->installEventFilter(this);
}

void AccessKeys::add(QAbstractButton *button, QChar letter, std::function<void()> press)
{
    button->setProperty(AccessKeyProperty, QString(letter.toLower()));
    buttons << button;
    auto *shortcut =
        new QShortcut(QKeySequence(Qt::ALT | QKeySequence(QString(letter))[0].key()), window);
    connect(shortcut, &QShortcut::activated, button, [button, press = std::move(press)] {
        if (button->isVisible() && button->isEnabled())
            press();
    });
}

QString AccessKeys::keyText(const QAbstractButton *button)
{
    return u"Alt+"_s + button->property(AccessKeyProperty).toString().toUpper();
}

bool AccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // While Alt is held, a button is drawn here, in its place; otherwise as it draws itself.
        if (underlinesShown && watched->isWidgetType()
            && buttons.contains(static_cast<QAbstractButton *>(static_cast<QWidget *>(watched))))
            return drawWithUnderline(static_cast<QAbstractButton *>(watched));
        break;
    case QEvent::KeyPress:
        if (isAlt(event))
            showUnderlines(true);
        break;
    case QEvent::KeyRelease:
        if (isAlt(event))
            showUnderlines(false);
        break;
    case QEvent::ApplicationStateChange:
    case QEvent::WindowDeactivate:
        showUnderlines(false); // Alt released elsewhere is never reported here
        break;
    default:
        break;
    }
    return false;
}

void AccessKeys::showUnderlines(bool shown)
{
    if (underlinesShown == shown)
        return;
    underlinesShown = shown;
    for (QAbstractButton *button : std::as_const(buttons))
        button->update();
}

QString drawnCaption(const QAbstractButton *button)
{
    QString caption = button->text();
    const QString letter = button->property(AccessKeyProperty).toString();
    if (!underlinesShown || letter.isEmpty())
        return caption;
    caption.replace(u'&', u"&&"_s);
    if (const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive); at >= 0)
        caption.insert(at, u'&');
    return caption;
}

} // namespace qorvel
