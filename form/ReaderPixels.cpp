// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderPixels.h"

#include "platform/ScreenReaderPixels.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace qorvel {

namespace {

// Wraps Qt's accessible interfaces so that rectangles and points pass in the pixels a screen
// reader takes, while the rest is forwarded. inReaderPixels wraps the interface of a widget; from
// there child() wraps the children whose object is not a widget, handing on the same screen
// widget. Both conversions take their ratio and fixed point from scaleOf: a position p becomes (p
// - origin) * factor + origin, and the way back divides. A default Scale has factor 1, at which
// both return their input unchanged.
struct Scale
{
    qreal factor = 1;
    QPointF origin; // a screen's top left is the same in logical and device pixels
};

// Gives the default Scale, so no conversion, where readers take logical pixels, where there is no
// widget to tell the screen, or where the widget has none.
Scale scaleOf(const QWidget *widget)
{
    if (!readerPixelsDiffer() || !widget)
        return {};
    const QScreen *screen = widget->screen();
    if (!screen)
        return {};
    return {screen->devicePixelRatio(), QPointF(screen->geometry().topLeft())};
}

// Forwards everything to Qt's interface; only rectangles and points are converted.
class ReaderPixelsInterface final : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    // `screenWidget` tells the screen for an interface that is not a widget's (a menu entry's).
    ReaderPixelsInterface(QAccessibleInterface *qts, QWidget *screenWidget)
        : qts(qts)
        , qtsId(QAccessible::uniqueId(qts))
        , screenWidget(screenWidget)
    {}

    ~ReaderPixelsInterface() override
    {
        // Qt's cache knows both interfaces and deletes every one when the program ends; before
        // that, the one it no longer reaches (it holds the object's id for this one) goes too.
        if (!QCoreApplication::closingDown() && QAccessible::accessibleInterface(qtsId) == qts)
            QAccessible::deleteAccessibleInterface(qtsId);
    }

    bool isValid() const override { return qts->isValid(); }
    QObject *object() const override { return qts->object(); }
    QWindow *window() const override { return qts->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        return qts->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return qts->focusChild(); }
    // By the children's converted rectangles: some of Qt's interfaces look in logical pixels.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // `x` and `y` are in the reader's pixels, as are the rectangles of converted children.
        // Only direct children are tried, and the first in index order wins where two overlap.
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface *found = child(index);
            if (found && found->isValid() && found->rect().contains(x, y))
                return found;
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override { return qts->parent(); }
    // A widget's child comes converted from the factory; a menu's entries are made by the menu,
    // so they are converted here, once: Qt's cache then hands out the converted one.
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *child = qts->child(index);
        // A child converted by an earlier call comes back as it is; wrapped again, its rectangle
        // would be scaled twice.
        if (!child || dynamic_cast<ReaderPixelsInterface *>(child))
            return child;
        const QObject *object = child->object();
        if (!object || object->isWidgetType())
            return child;
        // A menu entry has no widget of its own, so it is scaled by the screen of the widget this
        // interface was given.
        auto *converted = new ReaderPixelsInterface(child, screenWidget);
        QAccessible::registerAccessibleInterface(converted);
        return converted;
    }
    int childCount() const override { return qts->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return qts->indexOfChild(child);
    }
    QString text(QAccessible::Text kind) const override { return qts->text(kind); }
    void setText(QAccessible::Text kind, const QString &text) override { qts->setText(kind, text); }
    QRect rect() const override { return toReaderPixels(qts->rect(), widget()); }
    QAccessible::Role role() const override { return qts->role(); }
    QAccessible::State state() const override { return qts->state(); }
    QColor foregroundColor() const override { return qts->foregroundColor(); }
    QColor backgroundColor() const override { return qts->backgroundColor(); }
    void virtual_hook(int id, void *data) override { qts->virtual_hook(id, data); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Text is answered by this object, not by Qt's, or characterRect and offsetAtPoint would
        // bypass the conversion. Null where Qt's interface has no text: the text methods below use
        // qtsText() unchecked and rely on callers coming through here.
        if (type == QAccessible::TextInterface)
            return qtsText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return qts->interface_cast(type);
    }

    void selection(int index, int *startOffset, int *endOffset) const override
    {
        qtsText()->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return qtsText()->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override
    {
        qtsText()->addSelection(startOffset, endOffset);
    }
    void removeSelection(int index) override { qtsText()->removeSelection(index); }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        qtsText()->setSelection(index, startOffset, endOffset);
    }
    int cursorPosition() const override { return qtsText()->cursorPosition(); }
    void setCursorPosition(int position) override { qtsText()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return qtsText()->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return qtsText()->textBeforeOffset(offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return qtsText()->textAfterOffset(offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return qtsText()->textAtOffset(offset, type, startOffset, endOffset);
    }
    int characterCount() const override { return qtsText()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return toReaderPixels(qtsText()->characterRect(offset), widget());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The opposite direction to characterRect: the reader's point is turned into logical
        // pixels before Qt's interface looks for the character.
        return qtsText()->offsetAtPoint(fromReaderPixels(point, widget()));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        qtsText()->scrollToSubstring(startIndex, endIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return qtsText()->attributes(offset, startOffset, endOffset);
    }

private:
    QAccessibleTextInterface *qtsText() const { return qts->textInterface(); }
    const QWidget *widget() const { return screenWidget; }

    QAccessibleInterface *const qts;
    // Taken at construction, so that the destructor can ask the cache about `qts` without touching
    // an interface that may be gone.
    const QAccessible::Id qtsId;
    // Turns null when the widget is destroyed; scaleOf then converts nothing instead of following
    // a dangling pointer.
    const QPointer<QWidget> screenWidget;
};

} // namespace

bool readerPixelsDiffer()
{
    // Asked once, at the first call; the answer holds until the program ends.
    static const bool differ = screenReadersTakeDevicePixels();
    return differ;
}

QRect toReaderPixels(const QRect &logical, const QWidget *widget)
{
    const Scale scale = scaleOf(widget);
    // An invalid rectangle keeps its value: on a screen starting at x = 1920 with factor 1.5, an
    // empty one at 0 would otherwise move to -960.
    if (scale.factor == 1 || !logical.isValid())
        return logical;
    // Scaled around the screen's corner, which stays put: with origin 1920 and factor 1.5, x =
    // 2020 gives 100 * 1.5 + 1920 = 2070.
    const QPointF topLeft =
        (QPointF(logical.topLeft()) - scale.origin) * scale.factor + scale.origin;
    // Size and corner are rounded separately, so the right edge can be a pixel off: at factor 1.5
    // and origin 0, left 1 and width 3 become 2 and 5, ending at 7 where 4 * 1.5 is 6.
    const QSizeF size = QSizeF(logical.size()) * scale.factor;
    return {topLeft.toPoint(), size.toSize()};
}

QPoint fromReaderPixels(const QPoint &point, const QWidget *widget)
{
    const Scale scale = scaleOf(widget);
    if (scale.factor == 1)
        return point;
    // Rounds to the nearest logical pixel, so several device pixels can share one: at factor 1.5,
    // offsets 1 and 2 both give 1.
    return ((QPointF(point) - scale.origin) / scale.factor + scale.origin).toPoint();
}

// `qts` must not be null. Without a widget behind it, positions pass unconverted. The new
// interface is not registered here, unlike those child() makes.
QAccessibleInterface *inReaderPixels(QAccessibleInterface *qts)
{
    QObject *object = qts->object();
    return new ReaderPixelsInterface(
        qts, object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr);
}

} // namespace qorvel
