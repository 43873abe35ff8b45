#pragma once

#include <QLineEdit>
#include <QPoint>
#include <QPushButton>

namespace qorvel {

// A one-line text box that reports left-button double clicks after the usual word selection.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The link box: an editable text box that acts as a link. One press and release in place is
// one click; the second click of a double click and a drag that selects text are not. Enter
// opens it too, for keyboard and screen-reader users.
class LinkBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool pressPending = false;
    QPoint pressPosition;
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
