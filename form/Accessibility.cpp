#include "Accessibility.h"

#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qorvel {

namespace {

constexpr char FormWindowProperty[] = "qorvelFormWindow";
constexpr char NotificationProperty[] = "qorvelNotification";

class FormWindowInterface final : public QAccessibleWidget
{
public:
    explicit FormWindowInterface(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {}
};

class NotificationInterface final : public QAccessibleWidget
{
public:
    explicit NotificationInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false; // hidden from sight, not from screen readers
        state.focusable = false;
        return state;
    }
};

class DisplayBoxInterface final : public QAccessibleWidget
{
public:
    explicit DisplayBoxInterface(DisplayBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.focusable = false;
        state.focused = false;
        state.selectableText = false;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto *box = static_cast<const DisplayBox *>(widget());
        switch (kind) {
        case QAccessible::Value:
            return box->text();
        case QAccessible::Description:
            return box->accessibleDescription(); // not the tooltip, which repeats the value
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface *formFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *box = qobject_cast<DisplayBox *>(widget))
        return new DisplayBoxInterface(box);
    if (widget->property(NotificationProperty).toBool())
        return new NotificationInterface(widget);
    if (auto *group = qobject_cast<OptionGroup *>(widget))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    if (widget->isWindow() && widget->property(FormWindowProperty).toBool())
        return new FormWindowInterface(widget);
    return nullptr;
}

} // namespace

void installFormAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsFormWindow(QWidget *window) { window->setProperty(FormWindowProperty, true); }

void markAsNotification(QWidget *widget) { widget->setProperty(NotificationProperty, true); }

} // namespace qorvel
