// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NumberText.h"

#include <QLineEdit>
#include <QPoint>
#include <QPushButton>

#include <vector>

namespace qorvel {

// A one-line text box that reports left-button double clicks after the usual word selection.
// Not being edited, a text with right-to-left characters shows from its start, left to right.
// Ctrl+Z undoes its own typing; with none to undo, it is the window's shortcut. Its selection
// on Tab follows the report of the focus, and leaving it keeps its selection undrawn, so a
// screen reader names the box before its value and says nothing of the box left.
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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectIfPending();

    bool selectionPending = false; // Tab's select-all, until the focus has been reported
};

// A box that only shows a text (it takes no input): always laid out left to right, whatever
// marks the text holds, and, where the text is wider than the box, drawn with an ellipsis.
// A number (shown by showNumber) is cut only where it still says that number: its sign and a
// digit always show, its exponent whole (or shorter: «1.0973…E301», «7,6…e−5»), and without an
// exponent every digit before the decimal point («-123.4…», else «-1.234…E+05»); any other text
// shows its start («aa' - c…», «0000000000…» even where it would read as a number). Only the
// drawing is cut: text(), copying and what a screen reader reads stay whole.
class DisplayBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // The symbols the numbers it shows are written with; none by default.
    void setNumberFormat(const NumberFormat *format) { numbers = format; }
    // Shows `text` as a number in that format (or, without one or where it reads as none, as a
    // text); its forms to cut are worked out here, once, not at every paint. A text set by
    // setText() is shown as a text.
    void showNumber(const QString &text);

    // The text as drawn in `width` pixels, and as drawn in the box, before it is laid out left
    // to right.
    QString shownText(int width) const;
    QString shownText() const;
    // The width a cut text is fitted to; a text that fits whole in two pixels more shows
    // whole, in the box's inner margin.
    int textWidth() const;
    // The font the shown text is drawn in: the box's, or, for a number whose narrowest form is
    // wider than the room in this face, a smaller one in which it fits.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qsizetype fittingStart(QStringView head, const QString &tail, int width) const;

    const NumberFormat *numbers = nullptr;
    // The number last shown by showNumber, and its forms: they hold while the box shows it.
    QString number;
    std::vector<NumberCut> cuts;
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
