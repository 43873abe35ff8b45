// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"
#include "menus/ProductRow.h"

#include <deque>
#include <variant>

namespace qorvel {

// What a window step replaces and what it leaves: the operands, the product row, the mode and
// the 0/1 box (shown in the Numeric mode alone).
struct WindowState
{
    Operand first, second;
    ProductRow product;
    bool numeric = true;
    bool zeroOneChecked = true;

    friend bool operator==(const WindowState &, const WindowState &) = default;
};

// The window's steps (mode switches, clearing, 0/1 flips, pasted products), taken back and
// redone one at a time. A step is taken back only while the operands are as it left them, so an
// undo never takes back what was typed since; once the typing is undone in its box, the step
// can be taken back again.
class UndoHistory
{
public:
    static constexpr std::size_t Depth = 100;

    enum class Refusal {
        NothingToUndo,
        NothingToRedo,
        TypedSince, // the operands were edited after the step
    };
    using Outcome = std::variant<WindowState, Refusal>;

    // A new step; what was undone before it can no longer be redone.
    void record(const WindowState &before, const WindowState &after);
    // The state to restore, or why there is none.
    Outcome undo(const WindowState &now);
    Outcome redo(const WindowState &now);

private:
    struct Step
    {
        WindowState before, after;
    };
    std::deque<Step> done, undone;
};

} // namespace qorvel
