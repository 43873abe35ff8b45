#pragma once

#include <QLineEdit>

namespace qorvel {

// An operand component box: reports left-button double clicks after the usual word selection.
class OperandBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The link box: an editable text box that reports a left-button click.
class LinkBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace qorvel
