// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/UndoHistory.h"

namespace qorvel {

namespace {

bool sameOperands(const WindowState &a, const WindowState &b)
{
    return a.first == b.first && a.second == b.second;
}

} // namespace

void UndoHistory::record(const WindowState &before, const WindowState &after)
{
    done.push_back({before, after});
    if (done.size() > Depth)
        done.pop_front();
    undone.clear();
}

UndoHistory::Outcome UndoHistory::undo(const WindowState &now)
{
    if (done.empty())
        return Refusal::NothingToUndo;
    if (!sameOperands(now, done.back().after))
        return Refusal::TypedSince;
    undone.push_back(done.back());
    done.pop_back();
    return undone.back().before;
}

UndoHistory::Outcome UndoHistory::redo(const WindowState &now)
{
    if (undone.empty())
        return Refusal::NothingToRedo;
    if (!sameOperands(now, undone.back().before))
        return Refusal::TypedSince;
    done.push_back(undone.back());
    undone.pop_back();
    return done.back().after;
}

} // namespace qorvel
