#!/usr/bin/python3
"""Reads an application's tree over AT-SPI as a screen reader does, finds the
first push button or link whose name starts with the given text, says what it
found and presses it. Exits 0 when pressed, 1 when nothing was found in time."""
import sys
import time

import pyatspi

APP, WANTED, TIMEOUT = sys.argv[1], sys.argv[2], float(sys.argv[3])
ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK)


def find(node, depth=0):
    if node is None or depth > 60:
        return None
    try:
        if node.getRole() in ROLES and node.name.startswith(WANTED):
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while we read it
        return None
    for child in children:
        found = find(child, depth + 1)
        if found is not None:
            return found
    return None


deadline = time.time() + TIMEOUT
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]:
        if app is None or app.name != APP:
            continue
        button = find(app)
        if button is not None:
            print("found", button.getRoleName(), "|", button.name, flush=True)
            action = button.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            print("actions", names, flush=True)
            action.doAction(names.index("Press") if "Press" in names else 0)
            sys.exit(0)
    time.sleep(0.5)
print("not found:", WANTED, file=sys.stderr)
sys.exit(1)
