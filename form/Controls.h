#pragma once

#include <QLineEdit>
#include <QPoint>
#include <QPushButton>

#include <functional>

namespace qorvel {

// A one-line text box that reports left-button double clicks after the usual word selection.
// Not being edited, a text with right-to-left characters shows from its start, left to right.
// Ctrl+Z undoes its own typing; with none to undo, it is the window's shortcut.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void doubleClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A box that only shows a text (it takes no input): always laid out left to right, whatever
// marks the text holds, and, where the text is wider than the box, drawn with an ellipsis:
// «1.0973…E+301» keeps the tail that `keepTail` names where a few leading characters still
// fit beside it, «aa' - c…» otherwise. Only the drawing is cut: text(), copying and what a
// screen reader reads stay whole.
class DisplayBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Where the part of a text to show even when it is cut begins; -1 for none.
    using TailFinder = std::function<qsizetype(const QString &)>;
    void setKeepTail(TailFinder finder) { keepTail = std::move(finder); }

    // The text as drawn in `width` pixels, before it is laid out left to right.
    QString shownText(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qsizetype fittingStart(QStringView head, const QString &tail, int width) const;

    TailFinder keepTail;
};

// The link box: an editable text box that acts as a link. One press and release in place is
// one click; the second click of a double click and a drag that selects text are not. Enter
// opens it too, for keyboard and screen-reader users. Ctrl+Z as in a TextBox.
class LinkBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool pressPending = false;
    QPoint pressPosition;
};

// The container of one array of option buttons: draws nothing, and is reported to screen
// readers as a group of its buttons.
class OptionGroup : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// A command button that Enter presses while it has the focus, as on Windows and in GTK and KDE
// applications; it is never the window's default button.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qorvel
