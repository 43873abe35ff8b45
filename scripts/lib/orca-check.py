#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca speaks while a user drives the program with real keys.

Run on an X server with a window manager, inside a D-Bus session with the AT-SPI bus
(scripts/check-speech sets these up). Starts speech-dispatcher with its dummy output module
(what counts is what Orca sends to be spoken, which its debug log records), Orca with that log,
then the program; presses keys with xdotool and requires, after each action, a line of Orca's
speech that contains the text the action must make heard. Prints each action's speech lines.

Usage: orca-check.py PROGRAM WORK_FOLDER
"""

import os
import re
import subprocess
import sys
import time
from pathlib import Path

from desktop import BOUND, wait_for, window

PRODUCT = "Product: 1 is -16, 1 tilde is -20, i is 22, i tilde is 40"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{")

program, work = sys.argv[1], Path(sys.argv[2])
log = work / "orca.log"
started = []


def start(*command, **options):
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, **options)
    started.append(process)
    return process


def stop_all():
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


def speech_since(offset):
    if not log.exists():
        return []
    with open(log, "rb") as file:
        file.seek(offset)
        text = file.read().decode("utf-8", "replace")
    return [match.group(1) for match in SPOKEN.finditer(text)]


def log_size():
    return log.stat().st_size if log.exists() else 0


def wait_for_speech(offset, wanted, seconds=BOUND):
    heard = wait_for(lambda: any(wanted in line for line in speech_since(offset)), seconds, 0.2)
    return speech_since(offset), heard


# Seconds without a new line in Orca's log after which an action's speech is taken as ended.
QUIET = 1.5


def wait_for_quiet():
    """Returns once Orca's log has not grown for QUIET seconds: the speech that follows the
    wanted line belongs to the action that caused it, however long a loaded machine takes."""
    last = [log_size(), time.monotonic()]

    def quiet():
        size = log_size()
        if size != last[0]:
            last[:] = [size, time.monotonic()]
        return time.monotonic() - last[1] >= QUIET
    wait_for(quiet, BOUND, 0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


failures = []


def action(title, press, wanted, seconds=BOUND, unwanted=None):
    """Runs press() and waits for a speech line containing `wanted`; then lets speech settle.
    No line may contain `unwanted`; the first line of the action's own speech after the keys'
    echo must hold `wanted` when `first` is set."""
    offset = log_size()
    press()
    lines, heard = wait_for_speech(offset, wanted, seconds)
    wait_for_quiet()
    lines = speech_since(offset)
    print(f"{title}:")
    for line in lines:
        print(f"    {line}")
    if not heard:
        failures.append(f"{title}: no speech line with «{wanted}»")
    if unwanted and any(unwanted in line for line in lines):
        failures.append(f"{title}: a speech line with «{unwanted}»")
    return lines


def main():
    speechd = work / "speechd"
    speechd.mkdir(exist_ok=True)
    (speechd / "speechd.conf").write_text(
        'AudioOutputMethod "libao"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    Path(os.environ["HOME"], ".libao").write_text("default_driver=null\n")
    start("speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", str(speechd),
          "--log-dir", str(work), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prefs = work / "orca-prefs"
    prefs.mkdir(exist_ok=True)
    orca_output = open(work / "orca-output.txt", "w")
    orca = start("/usr/bin/python3", str(Path(__file__).with_name("orca-alone.py")), str(prefs),
                 str(log), stdout=orca_output, stderr=subprocess.STDOUT)
    lines, ready = wait_for_speech(0, "Screen reader on")
    if not ready:
        print((work / "orca-output.txt").read_text()[-3000:], file=sys.stderr)
        sys.exit(f"orca-check: Orca did not start (exit status {orca.poll()})")

    program_log = open(work / "program.log", "w")
    action("Start", lambda: start(program, stdout=program_log, stderr=subprocess.STDOUT),
           "1 text")
    subprocess.run(["xdotool", "windowactivate", "--sync", window()], check=True,
                   stdout=subprocess.DEVNULL, timeout=BOUND)

    # An operand box by its name, then its value; nothing said of the box left.
    lines = action("Tab to the second box", lambda: keys("Tab"), "1 tilde text",
                   unwanted="unselected")
    named = [i for i, line in enumerate(lines) if "1 tilde text" in line]
    valued = [i for i, line in enumerate(lines) if line.startswith("0")]
    if not named or not valued or valued[0] < named[0]:
        failures.append("Tab to the second box: not its name, then its value 0")
    action("Shift+Tab back", lambda: keys("shift+Tab"), "1 text", unwanted="unselected")

    def type_operands():
        for digit in "12345678":
            keys("ctrl+a")
            type_text(digit)
            keys("Tab")

    # Typing leaves the focus on the Clear button of Vantoric 1, after the eight boxes.
    action("Typing the operands", type_operands, "Clear Vantoric 1")
    action("Ctrl+Enter", lambda: keys("ctrl+Return"), PRODUCT)
    action("Repeat key (Ctrl+Shift+P)", lambda: keys("ctrl+shift+p"), PRODUCT)
    action("Copy (Ctrl+Shift+C)", lambda: keys("ctrl+shift+c"), "Product copied")
    # The product menu from the Menu key; its last entry, one Up from the first, the plain copy.
    def plain_copy_from_menu():
        offset = log_size()
        keys("Menu")
        wait_for_speech(offset, "Copy product")  # the menu is open, on its first entry
        keys("Up", "Return")
    action("Menu key, Up, Enter: plain copy", plain_copy_from_menu,
           "Product copied as plain numbers")
    # Two Up from the first: the exact copy, just before the plain one.
    def exact_copy_from_menu():
        offset = log_size()
        keys("Menu")
        wait_for_speech(offset, "Copy product")
        keys("Up", "Up", "Return")
    action("Menu key, Up, Up, Enter: exact copy", exact_copy_from_menu,
           "Product copied as exact decimals")
    action("Flat review of the product", lambda: keys("Insert+KP_Prior"), "-16")
    action("Space on Clear (Vantoric 1)", lambda: keys("space"),
           "Vantoric 1 set to 0, product emptied")
    action("Ctrl+Z", lambda: keys("ctrl+z"), "Undone: operands and product restored")
    action("Tab to Clear (Vantoric 2)", lambda: keys("Tab"), "Clear Vantoric 2")
    action("Space on Clear (Vantoric 2)", lambda: keys("space"),
           "Vantoric 2 set to 0, product emptied")
    action("Ctrl+Z", lambda: keys("ctrl+z"), "Undone: operands and product restored")
    action("Tab to the mode", lambda: keys("Tab"), "Numeric")
    action("Right arrow: mode change", lambda: keys("Right"), "Alphabetic: operands set to")
    action("Ctrl+Z", lambda: keys("ctrl+z"), "Undone: Numeric mode, operands and product")
    action("Tab to Clear All", lambda: keys("Tab"), "Clear All")
    action("Space on Clear All", lambda: keys("space"), "Both operands set to 0, product emptied")
    action("Ctrl+Z", lambda: keys("ctrl+z"), "Undone: operands and product restored")
    action("Tab to Multiply", lambda: keys("Tab"), "Multiply")
    action("Space on Multiply", lambda: keys("space"), PRODUCT)
    # Back past Clear All, the mode, both Clear buttons and Vantoric 2 to Vantoric 1's "i".
    action("Shift+Tab ten times", lambda: keys(*["shift+Tab"] * 10), "i text")
    action("A letter in Vantoric 1, component i, Tab, then Ctrl+Enter",
           lambda: (keys("ctrl+a"), type_text("x"), keys("Tab", "ctrl+Return")), "Invalid entry")
    # The focus was on "i tilde"; it comes back to the box that is no number.
    action("Enter on OK", lambda: keys("Return"), "i text")
    # The product menu from the keyboard: Orca stays on its first entry.
    menu = action("Shift+F10 in the box", lambda: keys("shift+F10"), "Copy product")
    if menu and "Copy product" not in menu[-1]:
        failures.append("Shift+F10 in the box: Orca left the menu's first entry")
    # Back in the box the menu was opened from, and Orca says so.
    action("Escape", lambda: keys("Escape"), "i text")
    menu = action("Menu key in the box", lambda: keys("Menu"), "Copy product")
    if menu and "Copy product" not in menu[-1]:
        failures.append("Menu key in the box: Orca left the menu's first entry")
    action("Down", lambda: keys("Down"), "Copy component 1")
    action("Down", lambda: keys("Down"), "Copy component 1 tilde")
    # Back in the window Orca may name the box again first; nothing may follow the copy's
    # announcement, which would cut it short.
    copied = action("Enter: a copy", lambda: keys("Return"), "Component 1 tilde copied")
    if copied and "Component 1 tilde copied" not in copied[-1]:
        failures.append("Enter: a copy: something was spoken after the copy's announcement")


try:
    main()
finally:
    stop_all()
if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
