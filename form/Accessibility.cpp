// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "Announcer.h"
#include "Controls.h"
#include "ReaderPixels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyle>

namespace qorvel {

namespace {

constexpr char FormWindowProperty[] = "qorvelFormWindow";
constexpr char NotificationProperty[] = "qorvelNotification";
constexpr char ToolTipProperty[] = "qorvelToolTip";

// A widget's interface with its rectangle in the pixels screen readers take.
class FormWidgetInterface : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The text interfaces below build on this rect(), so their character rectangles and hit tests
    // are already in reader pixels and must not be converted again.
    QRect rect() const override { return toReaderPixels(QAccessibleWidget::rect(), widget()); }
};

class FormWindowInterface final : public FormWidgetInterface
{
public:
    explicit FormWindowInterface(QWidget *window)
        : FormWidgetInterface(window, QAccessible::Window)
    {}
};

class NotificationInterface final : public FormWidgetInterface
{
public:
    explicit NotificationInterface(QWidget *widget)
        : FormWidgetInterface(widget, QAccessible::Notification)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = widget()->isHidden(); // not drawn, yet shown to screen readers
        state.focusable = false;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            if (auto *announcer = qobject_cast<Announcer *>(widget()))
                announcer->markRead();
        return QAccessibleWidget::text(kind);
    }
};

// A display box's whole text, not the cut one it draws, for reading again: flat review, "where
// am I" and any client of the text interface. Read-only: no caret, no selection.
class DisplayBoxInterface final : public FormWidgetInterface, public QAccessibleTextInterface
{
public:
    explicit DisplayBoxInterface(DisplayBox *box)
        : FormWidgetInterface(box, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the text interface only through this cast. The static_cast matters because the
        // result is a void pointer: the text interface is a second base at another address than
        // the object's start.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        // The role stays EditableText; these flags are what tell a reader that the box can be
        // neither edited, focused nor selected in.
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
        switch (kind) {
        case QAccessible::Value:
            return whole();
        case QAccessible::Description:
            return widget()->accessibleDescription(); // not the tooltip, which repeats the value
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString text = whole();
        // The start is clamped first, then the end against it, so the length is never negative.
        // With five characters, (2, -1) gives the last three, and (4, 2) becomes (4, 4), an empty
        // text.
        startOffset = qBound(0, startOffset, int(text.size()));
        endOffset =
            endOffset < 0 ? int(text.size()) : qBound(startOffset, endOffset, int(text.size()));
        return text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(whole().size()); }
    // The whole text is not what is drawn when it is cut, so its characters share the box's
    // width evenly: a magnifier or review cursor still lands on the box.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count)
            return {};
        const QRect box = rect();
        // Multiplying before dividing makes neighbours meet without gaps and the last character
        // end at the box's edge: 3 characters in 100 pixels start at 0, 33 and 66 and are 33, 33
        // and 34 wide. With more characters than pixels a share can be 0, hence the minimum width
        // of 1.
        const int left = box.left() + box.width() * offset / count;
        const int right = box.left() + box.width() * (offset + 1) / count;
        return {left, box.top(), qMax(1, right - left), box.height()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QRect box = rect();
        if (!box.contains(point) || characterCount() == 0)
            return -1;
        // The reverse of characterRect's even split: 50 pixels into a 100-pixel box of 3
        // characters gives 150 / 100 = 1. A point inside the box is at most width - 1 from the
        // left, so the result stays below the character count.
        return (point.x() - box.left()) * characterCount() / qMax(1, box.width());
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0; // one run without attributes (an empty run hides the text from Orca)
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a DisplayBox.
    QString whole() const { return static_cast<const DisplayBox *>(widget())->text(); }
};

// An operand box as Qt reports a line edit, but with its text as one run of attributes: Qt 6.4
// gives an empty run, and Orca then leaves the value out when the box takes the focus.
class TextBoxInterface final : public FormWidgetInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxInterface(TextBox *box)
        : FormWidgetInterface(box, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Each further base needs its own cast here, or Qt would treat the box as lacking that
        // interface.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read from the box at each query, so switching it to read-only needs no new interface.
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    // From the caret's rectangle, by the advance of the text between it and `offset`. At the
    // end of the text, where a magnifier follows the caret while the user types, it is the
    // caret's own rectangle there, as wide as the caret.
    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset > text.size())
            return {};
        const QFontMetrics metrics = box()->fontMetrics();
        const int caret = box()->cursorPosition();
        const QRect caretRect = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Qt pads the caret's rectangle: 5 pixels before the caret, 4 beyond its width.
        const int cursorWidth =
            box()->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box());
        const int x =
            caretRect.x() + (caretRect.width() - cursorWidth + 1) / 2
            + (offset >= caret ? metrics.horizontalAdvance(text.mid(caret, offset - caret))
                               : -metrics.horizontalAdvance(text.mid(offset, caret - offset)));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset))
                                               : qMax(1, cursorWidth);
        const QRect local(x, caretRect.y(), width, caretRect.height());
        return toReaderPixels(local.translated(box()->mapToGlobal(QPoint())), box());
    }
    // The character under the point: Qt's nearest caret position is the one after it as often.
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!rect().contains(point))
            return -1;
        const int nearest =
            box()->cursorPositionAt(box()->mapFromGlobal(fromReaderPixels(point, box())));
        for (int offset : {nearest - 1, nearest}) {
            const QRect character = characterRect(offset);
            if (offset < characterCount() && character.left() <= point.x()
                && point.x() <= character.right())
                return offset;
        }
        return qBound(0, nearest, characterCount() - 1);
    }
    void scrollToSubstring(int startIndex, int) override { box()->setCursorPosition(startIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
        box()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        // Placing the caret also drops any selection, which insert would otherwise overwrite.
        box()->setCursorPosition(offset);
        box()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Insert overwrites the selected range, so removal and insertion are one step.
        box()->setSelection(startOffset, endOffset - startOffset);
        box()->insert(text);
    }

private:
    TextBox *box() const { return static_cast<TextBox *>(widget()); }
};

QAccessibleInterface *formFactory(const QString &, QObject *object)
{
    static bool askingQt = false; // while Qt's own factories make the interface to convert
    if (askingQt || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *box = qobject_cast<DisplayBox *>(widget))
        return new DisplayBoxInterface(box);
    if (auto *box = qobject_cast<TextBox *>(widget))
        return new TextBoxInterface(box);
    if (widget->property(NotificationProperty).toBool())
        return new NotificationInterface(widget);
    if (widget->property(ToolTipProperty).toBool())
        return new FormWidgetInterface(widget, QAccessible::ToolTip);
    if (auto *group = qobject_cast<OptionGroup *>(widget))
        return new FormWidgetInterface(group, QAccessible::Grouping);
    if (widget->isWindow() && widget->property(FormWindowProperty).toBool())
        return new FormWindowInterface(widget);
    if (!readerPixelsDiffer())
        return nullptr;
    askingQt = true;
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(widget);
    askingQt = false;
    return qts ? inReaderPixels(qts) : nullptr;
}

} // namespace

void installFormAccessibility()
{
    // A static's initializer runs once, so every Announcer can call this function and the factory
    // is still installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsFormWindow(QWidget *window) { window->setProperty(FormWindowProperty, true); }

void markAsNotification(QWidget *widget) { widget->setProperty(NotificationProperty, true); }

void markAsToolTip(QWidget *widget) { widget->setProperty(ToolTipProperty, true); }

} // namespace qorvel
