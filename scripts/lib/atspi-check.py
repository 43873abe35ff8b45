#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the running calculator on the AT-SPI bus: after Ctrl+Enter, a
Notification object carries the product; the two options are one group; the Menu key opens the
product menu. Keys go in with
xdotool, as a user's would. Usage: atspi-check.py PROGRAM"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import BOUND, wait_for, wait_for_application, window


def find(node, test):
    try:
        if test(node):
            return node
        for child in node:
            found = find(child, test)
            if found:
                return found
    except Exception:  # objects vanish while a tree is walked
        pass
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    time.sleep(0.3)


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        window()
        app = wait_for_application()
        # The first box has the focus at start: 1, 2, 3, 4 and 5, 6, 7, 8 by Tab.
        for digit in "12345678":
            key("ctrl+a")
            key(digit)
            key("Tab")
        key("ctrl+Return")
        expected = "Product: 1 is -16, 1 tilde is -20, i is 22, i tilde is 40"
        notification = wait_for(lambda: find(app, lambda n: n.getRole()
                                             == pyatspi.ROLE_NOTIFICATION
                                             and n.name == expected))
        if not notification:
            sys.exit("atspi-check: no notification object with «%s»" % expected)
        print("The product is announced on the AT-SPI bus: «%s»." % expected)

        # The two options are one group, and the only members of it.
        option = find(app, lambda n: n.getRole() == pyatspi.ROLE_RADIO_BUTTON
                      and n.name == "Numeric")
        group = option.parent if option else None
        members = [(child.getRole(), child.name) for child in group] if group else []
        if not group or group.name != "Entry mode" or members != [
                (pyatspi.ROLE_RADIO_BUTTON, "Numeric"), (pyatspi.ROLE_RADIO_BUTTON, "Alphabetic")]:
            sys.exit("atspi-check: the options are not one group: %s %s"
                     % (group.name if group else None, members))
        print("The options are one group, «%s» (%s)." % (group.name, group.getRoleName()))

        # A popup menu is no child in the tree: a screen reader hears of it by the focus of its
        # first entry.
        focused = []
        pyatspi.Registry.registerEventListener(
            lambda event: focused.append((event.source.getRole(), event.source.name))
            if event.detail1 else None, "object:state-changed:focused")
        entry = (pyatspi.ROLE_MENU_ITEM, "Copy product")
        loop = GLib.MainLoop()
        deadline = time.monotonic() + BOUND
        GLib.idle_add(lambda: key("Menu") or False)

        def menu_focused_or_late():
            if entry in focused or time.monotonic() > deadline:
                loop.quit()
                return False
            return True
        GLib.timeout_add(100, menu_focused_or_late)
        loop.run()
        if entry not in focused:
            sys.exit("atspi-check: the Menu key focused no «Copy product» entry: %s" % focused)
        key("Escape")
        print("The Menu key opens the product menu with its first entry focused.")
    finally:
        program.terminate()
        program.wait()


main()
