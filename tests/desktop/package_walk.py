#!/usr/bin/python3
"""Walks the questionnaire of the running program as a respondent does with the keyboard (and
the mouse wheel where a page must be read to its end), from the main window to the end page
and its dispatch message: real key presses on the X server (xdotool); what is on the screen
is read through the accessibility tree (AT-SPI), as a screen reader would.

Takes the shortest way that ends with an answer file: a PC at work only, less than a year,
ten hours a week, in training (so the job pages are passed over), nothing known in any product
group, only the sponsoring magazine's question answered (its first choice), no address.

usage: package_walk.py DOCUMENTS_FOLDER [SCREENSHOT_FOLDER]
Prints the dispatch message; exits 0 when the walk reached it and the message names the
answer file in the documents folder."""
import os
import shutil
import subprocess
import sys
import time

import pyatspi

import atspi_app

DOCS = sys.argv[1]
START = time.time()
SHOTS = sys.argv[2] if len(sys.argv) > 2 else ""

WELCOME = "Das können Sie gewinnen"
PC = "Allgemeines zum PC"
PERSONAL = "persönliche Angaben"
DECISIONS = "Ihre Beteiligung an Software-Kaufentscheidungen"
SYSTEM = "Vorhandenes System"
MAGAZINES = "Computer-Zeitschriften"
GROUPS = [["Betriebssysteme", "Office-Pakete", "Textverarbeitung", "Tabellenkalkulation",
           "Präsentationsgrafik", "Datenbanken"],
          ["Zeichenprogramme/ 3D Programme", "Bildbearbeitung", "Desktop Publishing",
           "Utilities", "Steuersoftware/ Finanzsoftware", "Routenplaner"],
          ["Antivirenprogramme", "Spracherkennung", "Multimedia-Lexika", "Spiele",
           "Programmiersprachen"]]


def fail(what):
    print("FAIL:", what, file=sys.stderr)
    w = shown_window(timeout=0.5)
    if w is not None:
        dump(w)
    shot("failure")
    sys.exit(1)


def nodes(n):
    """The node and everything below it that is on the screen."""
    yield n
    for i in range(n.childCount):
        c = n.getChildAtIndex(i)
        if c and has(c, pyatspi.STATE_SHOWING):
            yield from nodes(c)


def has(n, state):
    return n.getState().contains(state)


def shown_window(timeout=5.0):
    """The window in front: the active one, else the last one shown."""
    end = time.time() + timeout
    while True:
        windows = [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                   if w and has(w, pyatspi.STATE_SHOWING)]
        for w in windows:
            if has(w, pyatspi.STATE_ACTIVE):
                return w
        if windows:
            return windows[-1]
        if time.time() >= end:
            return None
        time.sleep(0.05)


def showing(window):
    return [n for n in nodes(window) if n is not window]


def dump(window):
    print(window.getRoleName(), repr(window.name), file=sys.stderr)
    for n in showing(window):
        focus = " (focus)" if has(n, pyatspi.STATE_FOCUSED) else ""
        print("  ", n.getRoleName(), repr(n.name), focus, file=sys.stderr)


def shot(name):
    if SHOTS and shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")],
                       check=False)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "20"] + list(keys), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def signature(window):
    """What tells one page from the next: its title, its texts and its controls (not the
    status line and its clock), and whether one of them has the keyboard focus."""
    try:
        parts = [window.name]
        focus = False
        for n in showing(window):
            role = n.getRoleName()
            if role not in ("status bar", "panel"):
                parts.append((role, n.name))
            focus = focus or has(n, pyatspi.STATE_FOCUSED)
        return tuple(parts), focus
    except Exception:  # a window that went while it was read
        return None, False


def settled(before=None, timeout=10.0, focus=True):
    """The window shown once the screen has stopped changing (and differs from before), with
    the keyboard focus on one of its controls where focus is asked for."""
    end = time.time() + timeout
    last = None
    while time.time() < end:
        w = shown_window(timeout=0.2)
        sig, has_focus = signature(w) if w is not None else (None, False)
        if sig is not None and sig != before and sig == last and (has_focus or not focus):
            return w, sig
        last = sig
        time.sleep(0.05)
    fail("the screen did not change to a new page")


def focused(window):
    for n in showing(window):
        if has(n, pyatspi.STATE_FOCUSED):
            return n
    return None


def tab_to(window, role, name=None, index=0):
    """Tab until the focus is on the control: the one of that name, or the index-th of that
    role on the page."""
    for _ in range(60):
        f = focused(window)
        if f is not None and f.getRoleName() == role:
            if name is not None and f.name.startswith(name):
                return
            if name is None:
                same = [n for n in showing(window) if n.getRoleName() == role]
                if index < len(same) and same[index] == f:
                    return
        key("Tab")
    fail(f"{window.name}: Tab did not reach the {role} {name or index}")


def read_to_end(window):
    """A page that must be read to its end, by Tab alone: through every answer of its list
    (the list scrolls each one into view) up to the page's buttons, then back onto the last
    answer, so that Return presses the default button."""
    if not any(n.getRoleName() == "check box" for n in showing(window)):
        fail(f"{window.name}: no list to read")
    for _ in range(200):
        f = focused(window)
        if f is not None and f.getRoleName() == "push button":
            key("shift+Tab")
            time.sleep(0.2)
            return
        key("Tab")
    fail(f"{window.name}: Tab did not pass the list to the page's buttons")


def expect(window, title):
    if window.name != title:
        fail(f"expected the page {title!r}, found {window.name!r}")


app = atspi_app.find_app(20)
if app is None:
    fail("the program did not appear on the accessibility bus")

# The main window: Datei/Neu by its mnemonic.
main, sig = settled(focus=False)
expect(main, "Quovena")
shot("01-main")
key("alt+d")
time.sleep(0.3)
key("Return")

plan = [
    (WELCOME, []),
    ("Support", []),
    # at work only
    (PC, ["space"]),
    # less than a year, ten hours a week
    (PC, ["space", ("tab_to", "text", "Ich nutze den PC ca."), ("type", "10")]),
    # very interested; in training: the job pages are passed over
    (PERSONAL, ["space", "Tab", "Down", "Down", "space"]),
    (DECISIONS, ["read"]),
    # the business PC's brand, its equipment and accessories left open
    (SYSTEM, ["space"]),
    (SYSTEM, []),
    (SYSTEM, []),
]
for i, groups in enumerate(GROUPS):
    if i > 0:
        plan.append((DECISIONS, ["read"]))
    for g in groups:
        plan += [(g, []), (g, [])]  # nothing known; no plans
plan += [
    ("Browser", []),
    ("Beratung bei Hardware- oder Softwarekauf", ["space"]),
    ("Zu Ihrer Person", []),
    ("Ihr Einkommen", []),
    ("Ihr Wohnort", []),
]
plan += [(MAGAZINES, ["magazine"])] * 19
plan += [
    ("Abschließende Fragen", ["space", ("tab_to", "radio button", None, 2), "space"]),
    ("Ihre Adresse", []),
]

sig = None
for n, (title, actions) in enumerate(plan):
    page, sig = settled(sig)
    expect(page, title)
    # A page starts on its first answer: never on the buttons that leave or save it.
    first = focused(page)
    if first is not None and first.getRoleName() == "push button" and any(
            word in first.name for word in ("Zurück", "Speichern")):
        fail(f"{title}: the page starts with the focus on {first.name!r}")
    if os.environ.get("QUOVENA_WALK_VERBOSE"):
        e = page.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        wid = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                             text=True).stdout.strip()
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
        x = " ".join(l.split(":")[1].strip() for l in info.splitlines()
                     if "Absolute upper-left" in l)
        x += " frame " + subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"],
                                        capture_output=True, text=True).stdout.split("=")[-1].strip()
        print(f"{time.time() - START:6.2f} page {n}: {title} at {e.x},{e.y} {e.width}x{e.height}"
              f" (X: {x})", file=sys.stderr)
    for a in actions:
        if a == "read":
            read_to_end(page)
        elif a == "magazine":
            # Only the sponsoring magazine must be answered: its first choice.
            if any(c.getRoleName() == "label" and c.name == "Bitora" for c in showing(page)):
                tab_to(page, "radio button", None, 0)
                key("space")
        elif isinstance(a, tuple) and a[0] == "tab_to":
            tab_to(page, *a[1:])
        elif isinstance(a, tuple) and a[0] == "type":
            type_text(a[1])
        else:
            key(a)
    if n in (2, 4):
        shot(f"02-page{n}")
    key("Return")

# The end page: Ende writes the answer file and shows where it went.
end, sig = settled(sig)
expect(end, "Quovena")
if not any(n.getRoleName() == "push button" and n.name == "Ende" for n in showing(end)):
    fail("the end page has no Ende button")
shot("03-end")
key("Return")
box, sig = settled(sig)
shot("04-dispatch")
texts = [n.name for n in showing(box) if n.getRoleName() == "label"]
message = "\n".join(texts)
print(message)
expected = os.path.join(DOCS, "quovena.dat")
if expected not in message.replace("\r", "").replace("\n", ""):
    fail(f"the dispatch message does not name {expected}")
key("Return")
print("package walk: the end page was reached and the dispatch message names the answer file")
