# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop checks share: waiting for an event with a bound a loaded machine does not
reach, and finding the running calculator, its window on the X server and its application on the
AT-SPI bus."""
import os
import subprocess
import sys
import time

WINDOW_TITLE = "Vantoric Calculator"
APPLICATION_NAME = "Qorvel Calc"
# Seconds: far beyond what an idle machine takes, for two cores shared with other work; the
# scripts' wait bound (wait_bound in common.sh).
BOUND = int(os.environ.get("QORVEL_WAIT_BOUND", "300"))


def wait_for(what, seconds=BOUND, step=0.1):
    """Calls what() until it gives something true, and returns that; None once `seconds` pass."""
    deadline = time.monotonic() + seconds
    while True:
        found = what()
        if found or time.monotonic() > deadline:
            return found
        time.sleep(step)


def window(title=WINDOW_TITLE, seconds=BOUND):
    """The X id of the window with exactly this title, once it is mapped; stops the check,
    saying what it waited for, when none is within `seconds`."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--limit", "1",
                                "--name", "^%s$" % title], check=True, capture_output=True,
                               text=True, timeout=seconds).stdout.split()
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
        found = []
    if not found:
        sys.exit("%s: no window «%s» shown within %d s" % (sys.argv[0], title, seconds))
    return found[0]


def application():
    """The calculator on the AT-SPI bus, or None."""
    import pyatspi  # only the checks that read the bus have it
    for app in pyatspi.Registry.getDesktop(0):
        if app and app.name == APPLICATION_NAME:
            return app
    return None


def wait_for_application(seconds=BOUND):
    """The calculator on the AT-SPI bus; stops the check, saying so, when it is not there within
    `seconds`."""
    app = wait_for(application, seconds, 0.2)
    if not app:
        sys.exit("%s: «%s» is not on the AT-SPI bus after %d s" % (sys.argv[0], APPLICATION_NAME,
                                                                  seconds))
    return app
