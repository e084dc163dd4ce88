#!/usr/bin/python3
"""Reads the running program's accessibility tree through AT-SPI, as a screen reader does, and
checks what a respondent who cannot see the screen is told: the main window and the pages are
dialogs named by their title; the hidden template controls and labels without text are not
there; buttons carry their hint as description; the status line is a status bar whose new text
is announced when the focus moves to a control with a hint.

usage: atspi_check.py  (the program must be starting on the same accessibility bus)"""
import sys
import time

import pyatspi

import atspi_app
from gi.repository import GLib


def nodes(n):
    yield n
    for i in range(n.childCount):
        c = n.getChildAtIndex(i)
        if c:
            yield from nodes(c)


def showing(n):
    return n.getState().contains(pyatspi.STATE_SHOWING)


def shown_window(app, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        for w in (app.getChildAtIndex(i) for i in range(app.childCount)):
            if w and showing(w):
                return w
        time.sleep(0.1)
    return None


def dump(n, depth=0):
    print("  " * depth, n.getRoleName(), repr(n.name), repr(n.description), file=sys.stderr)
    for i in range(n.childCount):
        c = n.getChildAtIndex(i)
        if c:
            dump(c, depth + 1)


failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def press(window, role, name):
    for n in nodes(window):
        if n.getRoleName() == role and n.name == name:
            n.queryAction().doAction(0)
            return True
    return False


def page_checks(window, title):
    check(window.getRoleName() == "frame", f"{title}: role frame, not {window.getRoleName()}")
    check(window.name != "", f"{title}: the window has a name")
    all_nodes = list(nodes(window))
    for n in all_nodes:
        role = n.getRoleName()
        if role == "label":
            check(n.name.strip() != "", f"{title}: a label without text is exposed")
        if role in ("push button", "check box", "radio button"):
            check(n.name != "", f"{title}: a {role} without a name")
    return all_nodes


app = atspi_app.find_app(15)
if app is None:
    print("the program did not appear on the accessibility bus", file=sys.stderr)
    sys.exit(1)

main = shown_window(app)
check(main is not None, "the main window is shown")
if main is not None:
    names = [n.name for n in page_checks(main, "main window")]
    for template in ("VizeRadioButton", "VizeCheckBox", "QmussVizeCheckbox"):
        check(template not in names, f"main window: the hidden template {template} is exposed")
    check(press(main, "menu item", "Neu"), "main window: Datei/Neu can be pressed")

# The welcome page, then the contact page (Weiter twice from the welcome page).
for step in range(3):
    time.sleep(0.5)
    page = shown_window(app)
    check(page is not None, f"page {step + 1} is shown")
    if page is None:
        break
    all_nodes = page_checks(page, page.name)
    buttons = [n for n in all_nodes if n.getRoleName() == "push button" and n.name == "Weiter"]
    if step == 2:  # the first question page
        check(buttons and buttons[0].description != "",
              f"{page.name}: Weiter carries its hint as description")
        edits = [n for n in all_nodes if n.getRoleName() == "text"]
        check(edits and all(e.name.startswith("andere Orte") for e in edits),
              f"{page.name}: the free text is named by its check box")
    if step < 2:
        press(page, "push button", "Weiter")

# The status line: the focus moves to Weiter, its hint appears and is announced.
page = shown_window(app)
if page is not None:
    announced = []

    def on_name(event):
        announced.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    weiter = [n for n in nodes(page) if n.getRoleName() == "push button" and n.name == "Weiter"]
    zurueck = [n for n in nodes(page) if n.getRoleName() == "push button" and n.name == "Zurück"]
    if weiter and zurueck:
        zurueck[0].queryComponent().grabFocus()
        loop = GLib.MainLoop()
        GLib.timeout_add(400, loop.quit)
        loop.run()
        weiter[0].queryComponent().grabFocus()
        loop = GLib.MainLoop()
        GLib.timeout_add(800, loop.quit)
        loop.run()
        hint = weiter[0].description
        bars = [n for n in nodes(page) if n.getRoleName() == "status bar"]
        check(bars and bars[0].name == hint, f"the status bar shows the hint {hint!r}")
        check(("status bar", hint) in announced, f"the new hint is announced: {announced!r}")
    else:
        check(False, "the page has Weiter and Zurück")
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")

if failures:
    for w in (app.getChildAtIndex(i) for i in range(app.childCount)):
        if w and showing(w):
            dump(w)
    sys.exit(1)
print("accessibility tree: all checks passed")
