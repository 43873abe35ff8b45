#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Orca as /usr/bin/orca does, but without looking for other Orcas of this user.

/usr/bin/orca refuses to start while any process named "orca" of the user runs, and its
--replace kills them, whatever session or display they belong to: on a machine where several
checks run at once (as the same user), each would stop the others' screen reader. This process
keeps the name python3, so no /usr/bin/orca elsewhere sees it either. Its debug log is written
line by line, so a check reads each action's speech as it comes.

Usage: orca-alone.py USER_PREFS_FOLDER DEBUG_LOG
"""

import sys

from orca import debug

prefs, log = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca  # noqa: E402  (after the debug log is set, as /usr/bin/orca does)

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
