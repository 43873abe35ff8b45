// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace qorvel {

// Alt+letter access keys for a window's buttons and options. The letter is underlined only
// while Alt is held, so the window looks at rest exactly as without them; the captions keep
// their texts (no "&"), and what screen readers read of them is unchanged.
class AccessKeys final : public QObject
{
public:
    explicit AccessKeys(QWidget *window);

    // Alt+`letter` (a letter or digit of its caption) runs `press`.
    void add(QAbstractButton *button, QChar letter, std::function<void()> press);

    // "Alt+M": the key as a user reads it, for descriptions and tooltips.
    static QString keyText(const QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showUnderlines(bool shown);

    QWidget *window;
    QList<QAbstractButton *> buttons;
};

// The caption a button draws: with its access key marked while Alt is held.
QString drawnCaption(const QAbstractButton *button);

} // namespace qorvel
