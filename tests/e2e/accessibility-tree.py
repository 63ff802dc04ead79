#!/usr/bin/python3
"""The menu's accessibility tree as a screen reader reads it, from outside
the program, over the desktop's accessibility bus: for each window, its name
and role, its push buttons with their names and descriptions, its labels and
nothing else (the pictures are decoration), and the focus event of its first
entry when it is shown; Tab announces the next entry, and Escape closes a
category window. The categories are opened through their buttons' press
action, as a screen reader does. The opening video's window lies outside
the toolkit, so it is not on the bus: what a reader has of it is its title,
the video's file name, read here through the X server.

Usage: accessibility-tree.py DISCMENU DISC-FOLDER BIN-FOLDER
Needs DISPLAY and an accessibility bus (with-accessibility-bus starts one).
Debian's own python3, for its pyatspi."""

import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT = 30.0  # seconds: the opening video plays before the main menu shows

FORM1_BUTTONS = [
    ("Picture Files", "Picture"),
    ("Audio Files", "Audio"),
    ("Mic Stuff", "Misc."),
    ("Jokes  Sometimes you need to press this twice?", "Written"),
    ("If WAVs do not play on your systemInstall MPEG wav driver. ", "Install Wav"),
    ("Exit", ""),
]
FORM1_LABELS = ["Picture", "Audio", "Misc.", "Written", "Install Wav"]


def plain(names):
    return [(name, "") for name in names]


STAR_TREK = ["Star Trek Videos " + n for n in
             ["Parody", "1", "2", "3", "4", "5", "6", "7"]]
# One row for each window: the button of the main menu that opens it (none for
# the main menu), its name, its buttons in key order, its labels.
WINDOWS = [
    (None, "Main menu", FORM1_BUTTONS, FORM1_LABELS),
    ("Picture Files", "Picture menu",
     plain(["Real Ads", "Ads", "Boarderline", "Cliptoons", "Misc", "Odd", "Snapshots", "Strips"]),
     []),
    ("Audio Files", "Audio Menu",
     plain(["Atomic Cafe", "Answer Machine", "BUY ME", "Comercials", "Misc", "Movies", "Music",
            "Parodies", "Phone", "Political", "Twisted"]),
     []),
    ("Mic Stuff", "Misc Stuff",
     plain(["Marlquist", "Hitch Hikers"] + STAR_TREK + ["Monty Python"] +
           ["Star Trek Videos %d" % n for n in range(8, 14)] +
           ["Star Trek Audio", "Star Trek Pic"] +
           ["Star Trek Videos %d" % n for n in range(14, 20)] +
           ["Star Wars", "SP Xmas", "X Blooper", "Joxer", "SP Cart", "X Grease", "Monty Scratch"]),
     []),
]

failures = []
focus_events = []  # (name, role) of each object that gained the focus


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def on_focus(event):
    if event.detail1 == 1:
        try:
            focus_events.append((event.source.name, event.source.getRoleName()))
        except Exception:  # the object went away meanwhile
            pass


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, find, seconds=WAIT):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        try:
            found = find()
        except Exception:
            found = None
        if found:
            return found
    raise SystemExit("accessibility-tree: timed out waiting for " + what)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing_window(app, name):
    for window in app:
        if window is not None and window.name == name and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def focus_reaches(name):
    return lambda: (name, "push button") in focus_events


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def check_window(window, title, buttons, labels):
    # A top-level window is a frame on the bus, as every toolkit's is.
    check(window.getRoleName() == "frame",
          "%s: role %s, not frame" % (title, window.getRoleName()))
    children = [window.getChildAtIndex(i) for i in range(window.childCount)]
    read_buttons = [(c.name, c.description) for c in children if c.getRoleName() == "push button"]
    read_labels = [c.name for c in children if c.getRoleName() == "label"]
    others = [(c.name, c.getRoleName()) for c in children
              if c.getRoleName() not in ("push button", "label")]
    check(read_buttons == buttons, "%s: buttons %r, expected %r" % (title, read_buttons, buttons))
    check(read_labels == labels, "%s: labels %r, expected %r" % (title, read_labels, labels))
    check(not others, "%s: more than buttons and labels: %r" % (title, others))
    for child in children:
        if child.getRoleName() == "push button":
            action = child.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check(names == ["Press"], "%s: %s has the actions %r" % (title, child.name, names))


def button(window, name):
    for i in range(window.childCount):
        child = window.getChildAtIndex(i)
        if child.getRoleName() == "push button" and child.name == name:
            return child
    raise SystemExit("accessibility-tree: no button %r" % name)


def video_window_named(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    program, disc, bin_folder = sys.argv[1:]
    if not os.environ.get("DISPLAY"):
        print("accessibility-tree: no DISPLAY, skipped")
        return 77
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    environment = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
    menu = subprocess.Popen([program], cwd=disc, env=environment)
    try:
        wait_for("the video window named borrin.avi", lambda: video_window_named(r"borrin\.avi"), 10)
        app = wait_for("the menu on the accessibility bus", lambda: application(menu.pid))
        main_menu = wait_for("the main menu", lambda: showing_window(app, "Main menu"))
        for opener, title, buttons, labels in WINDOWS:
            print("window %r" % title, flush=True)
            if opener is not None:
                del focus_events[:]
                button(main_menu, opener).queryAction().doAction(0)
            window = wait_for(title, lambda: showing_window(app, title))
            check_window(window, title, buttons, labels)
            first, second = buttons[0][0], buttons[1][0]
            wait_for("the focus on %r" % first, focus_reaches(first), 10)
            key("Tab")
            wait_for("the focus on %r after Tab" % second, focus_reaches(second), 10)
            if opener is not None:
                key("Escape")
                wait_for("%s closed by Escape" % title,
                         lambda: showing_window(app, title) is None, 10)
    finally:
        menu.send_signal(signal.SIGTERM)
        try:
            menu.wait(10)
        except subprocess.TimeoutExpired:
            menu.kill()
            menu.wait()
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("all windows read as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
