"""Reads a running program through the desktop's accessibility bus, as a
screen reader does: every control that takes the focus must say what it is
(a role) and what it is for (a name), and Tab must go over the controls in
the designed order.

    walk.py wizard|preview|start   (the program is running on $DISPLAY)

Prints what it read; the exit status is 1 when anything is missing."""

import re
import subprocess
import sys
import time

import pyatspi

UNNAMED_ROLES = {"unknown", "invalid"}
# Parts of a control, not controls: a list's items, a menu's entries.
ITEM_ROLES = {"list item", "table cell", "menu item", "tree item"}
problems = []


def application(name):
    # A loaded machine may take a while to start the program.
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    print(f"FAILED: {name} never appeared on the accessibility bus")
    sys.exit(1)


def descendants(obj, shown_only=False):
    """Every object under obj; with shown_only, only those shown with every
    object above them (the items of a list on a hidden page say they are
    shown)."""
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        if shown_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from descendants(child, shown_only)


def states(obj):
    return obj.getState()


def active_window(app):
    """The window that is active, or else the last one shown."""
    for _ in range(10):
        windows = [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                   if w is not None and states(w).contains(pyatspi.STATE_SHOWING)]
        for w in windows:
            if states(w).contains(pyatspi.STATE_ACTIVE):
                return w
        time.sleep(0.1)
    return windows[-1]


def focused(app):
    """The control of the active window that has the focus. A list's item
    keeps saying it is focused after the list has lost the focus: an item
    counts, as its list, only when no control says so."""
    for _ in range(30):
        window = active_window(app)
        items = []
        for obj in descendants(window, shown_only=True):
            if states(obj).contains(pyatspi.STATE_FOCUSED):
                if obj.getRoleName() not in ITEM_ROLES:
                    return obj
                items.append(obj.parent)
        if items:
            return items[0]
        time.sleep(0.05)
    return None


def caption(obj):
    """The name of the label that labels obj, or None."""
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return None


def name(obj):
    """What a screen reader says the control is for. A drop-down list's own
    name is the entry it shows; what it is for is its caption's."""
    if obj.getRoleName() == "combo box":
        return caption(obj) or ""
    return obj.name


def describe(obj):
    return f"{obj.getRoleName()} \"{name(obj)}\"" if obj is not None else "nothing"


def focus_window(title):
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title, "windowfocus"], check=False)
    time.sleep(0.3)


def press_key(key):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
    time.sleep(0.15)


def check_names(app, where):
    """Every control of the active window that can take the focus and is
    shown has a role and a name."""
    window = active_window(app)
    count = 0
    before = len(problems)
    for obj in descendants(window, shown_only=True):
        if not states(obj).contains(pyatspi.STATE_FOCUSABLE) or obj.getRoleName() in ITEM_ROLES:
            continue
        count += 1
        role = obj.getRoleName()
        if role in UNNAMED_ROLES or not name(obj).strip():
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            problems.append(f"{where}: a {role} at {box.x},{box.y} has no name")
    named = "all named" if len(problems) == before else "some without a name"
    print(f"{where}: {count} focusable controls, {named}")


def check_tab_order(app, where, expected):
    """From the control that has the focus, Tab once round: the controls in
    the order the bus reports the focus, which must be the designed cycle
    from wherever the focus was."""
    seen = [describe(focused(app))]
    for _ in range(len(expected)):
        press_key("Tab")
        # The bus reports the move a little after the key: wait for it.
        for _ in range(40):
            now = describe(focused(app))
            if now != seen[-1]:
                break
            time.sleep(0.05)
        seen.append(now)
    start = expected.index(seen[0]) if seen[0] in expected else 0
    want = expected[start:] + expected[:start] + [seen[0]]
    if seen != want:
        problems.append(f"{where}: Tab order\n    seen:     {seen}\n    designed: {want}")
    else:
        print(f"{where}: Tab order as designed ({len(expected)} stops)")


def check_captions(app, where, boxes):
    """Each of `boxes` (descriptions) is labelled by its caption."""
    window = active_window(app)
    for obj in descendants(window, shown_only=True):
        if describe(obj) in boxes and caption(obj) != name(obj):
            problems.append(f"{where}: {describe(obj)} is not labelled by its caption")


def find(app, role, text):
    """The control shown in the active window."""
    for obj in descendants(active_window(app), shown_only=True):
        if obj.getRoleName() == role and obj.name == text:
            return obj
    print(f"FAILED: no {role} \"{text}\" shown")
    sys.exit(1)


def click(app, role, text):
    """Clicks a control with the mouse, for one whose handler opens a modal
    dialog (an accessible action would wait for the dialog to close)."""
    box = find(app, role, text).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + 8), str(box.y + box.height // 2),
                    "click", "1"], check=True)
    time.sleep(0.5)


def press(app, role, text):
    """Presses a control by its accessible action, as a screen reader would."""
    action = find(app, role, text).queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "Toggle", "toggle", "click"):
            action.doAction(i)
            time.sleep(0.3)
            return
    action.doAction(0)
    time.sleep(0.3)


BACK = 'push button "< Back"'
NEXT = 'push button "Next >"'
CANCEL = 'push button "Cancel"'
BUTTONS = [BACK, NEXT, CANCEL]


def picker(box):
    return [f'text "{box}"', 'list "Bitmaps"', 'combo box "Drive"', 'list "Directories"']


# The wizard's pages in their Tab order: the page's controls from the first,
# an option group as one stop at its selected option, then the window's
# buttons (Back is disabled on the first page, Next on the last).
WIZARD_PAGES = [
    [NEXT, CANCEL],
    picker("Background bitmap") + BUTTONS,
    ['radio button "Middle of Screen"'] + BUTTONS,
    ['text "Menu Caption"'] + BUTTONS,
    picker("Button bitmap") + BUTTONS,
    ['radio button "Start a Program, or Open a document."', 'text "Command"',
     'radio button "My command target will be on the CD."'] + BUTTONS,
    ['text "Button Description"'] + BUTTONS,
    ['radio button "I would like the menu to remain up after the User clicks this button."']
    + BUTTONS,
    ['check box "Yes, I would like to add another button."'] + BUTTONS,
    ['radio button "Vertical"', 'scroll bar "Button Gap"'] + BUTTONS,
    ['text "Default Text"'] + BUTTONS,
    ['scroll bar "Red"', 'push button "Type the Red Value"', 'scroll bar "Green"',
     'push button "Type the Green Value"', 'scroll bar "Blue"', 'push button "Type the Blue Value"',
     'combo box "Size"', 'radio button "Normal"', 'check box "Underline Text"'] + BUTTONS,
    ['text "INI Filename"', 'push button "Finish"', BACK, CANCEL],
]
# Boxes that a caption on their page describes.
CAPTIONED = {'text "Menu Caption"', 'text "Button Description"', 'text "Default Text"',
             'text "INI Filename"', 'combo box "Drive"', 'combo box "Size"', 'combo box "Drives"'}
FILE_DIALOG = ['text "File Name"', 'list "Files"', 'list "Directories"', 'combo box "Drives"',
               'push button "OK"', 'push button "Cancel"']
# For a directory the dialog shows no file name and no files.
FOLDER_DIALOG = FILE_DIALOG[2:]


# Each page's caption as its frame shows it, for the one button of the walk.
WIZARD_CAPTIONS = ["Welcome", "Menu - Background", "Menu - Location", "Menu - Caption",
                   "Button 1 - Images", "Button 1 - Command", "Button 1 - Description",
                   "Button 1 - Termination", "Buttons - Add New", "Buttons - Settings",
                   "Menu - Default Text", "Menu - Accessory Text Format", "Finishing and Saving"]


def heard(events, wanted, seconds=2):
    """Runs the bus's events into `events` (a list the listener fills) until
    one satisfies `wanted`, or the time is up; that event's text, or None."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while True:
        while context.iteration(False):
            pass
        for text in events:
            if wanted(text):
                return text
        if time.time() >= deadline:
            return None
        time.sleep(0.05)


def check_page_announced(events, page):
    """The page turned to is told: its caption and, after it, its first
    text, as the description of the control that has the focus."""
    prefix = WIZARD_CAPTIONS[page] + ": "
    said = heard(events, lambda text: text.startswith(prefix) and len(text) > len(prefix))
    if said is None:
        problems.append(f"wizard page {page}: the turn to it was not announced: {events}")
    else:
        print(f"wizard page {page}: announced \"{said}\"")
    events.clear()


def walk_wizard():
    app = application("plinthar-setup")
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda event: announced.append(event.source.description),
        "object:property-change:accessible-description")
    for page, order in enumerate(WIZARD_PAGES):
        if page > 0:
            check_page_announced(announced, page)
        where = f"wizard page {page}"
        check_names(app, where)
        check_captions(app, where, CAPTIONED)
        check_tab_order(app, where, order)
        if page == 5:
            # The file location dialog, opened as the author does, for a
            # folder and for a program; its Cancel closes it.
            for option, where, order in [
                    ("Open a Directory in MS Explorer.", "folder", FOLDER_DIALOG),
                    ("Start a Program, or Open a document.", "file", FILE_DIALOG)]:
                click(app, "radio button", option)
                where = f"file location dialog for a {where}"
                check_names(app, where)
                check_captions(app, where, CAPTIONED)
                check_tab_order(app, where, order)
                press(app, "push button", "Cancel")
                # Without a window manager nothing gives the wizard the
                # keyboard back.
                focus_window("Setup Wizard")
            # The input box for a web address: its answer box is named by
            # the prompt.
            click(app, "radio button", "Open an Internet Site in the User's Browser.")
            check_names(app, "input box for a web address")
            press(app, "push button", "Cancel")
            focus_window("Setup Wizard")
        if page == 8:
            press(app, "check box", "Yes, I would like to add another button.")
        if page < 12:
            press(app, "push button", "Next >")


def walk_preview(descriptions):
    """The preview of a menu whose buttons carry `descriptions`."""
    from gi.repository import GLib
    app = application("plinthar-preview")
    # The menu's buttons, then the Arrange toggle (Back is disabled in the first
    # menu).
    buttons = [f'push button "{d}"' for d in descriptions] + ['check box "Arrange"']
    check_names(app, "preview")
    check_tab_order(app, "preview", buttons)
    # Enter presses the focused button; the status line's new text is told
    # through the button, which keeps the focus, and the line's own name
    # changes with it.
    named = []
    told = []
    pyatspi.Registry.registerEventListener(lambda event: named.append(event.source.name),
                                           "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(lambda event: told.append(event.source.description),
                                           "object:property-change:accessible-description")
    press_key("Return")
    for what, events in [("told", told), ("shown in the status line", named)]:
        said = heard(events, lambda text: text.startswith("Button 1:"))
        if said is None:
            problems.append(f"preview: the click was not {what}: {events}")
        else:
            print(f"preview: the click {what}: \"{said}\"")
    walk_findings(app, descriptions)
    walk_disc_dialogs(app)


def walk_disc_dialogs(app):
    """Each dialog of the Disc menu, opened by its key: every control
    named, then Escape closes it."""
    window = active_window(app).name
    for key, title in [("ctrl+shift+i", "Make Disc Image"), ("ctrl+shift+b", "Burn"),
                       ("ctrl+shift+u", "Copy to USB Stick")]:
        # No window manager: the window closed leaves the keyboard nowhere.
        focus_window(re.escape(window))
        press_key(key)
        for _ in range(50):
            if active_window(app).name == title:
                break
            time.sleep(0.1)
        else:
            problems.append(f"preview: {key} did not open {title}")
            continue
        time.sleep(0.5)  # the survey of the CD folder fills the lists
        check_names(app, f"preview: {title}")
        press_key("Escape")
        time.sleep(0.3)


def walk_findings(app, descriptions):
    """F7 checks the CD folder: the findings pane beside the menu, its lists
    named, the focus on the problems; Tab goes on to the notes and the
    pane's button, then round the menu's buttons and Arrange to the pane."""
    press_key("F7")
    for _ in range(40):
        if describe(focused(app)) == 'list "Problems"':
            break
        time.sleep(0.05)
    check_names(app, "findings pane")
    check_tab_order(app, "findings pane",
                    ['list "Problems"', 'list "Notes"', 'push button "Hide the Findings"'] +
                    [f'push button "{d}"' for d in descriptions] + ['check box "Arrange"'])


def walk_start():
    """The preview without a menu: the start page's ways to one, each
    named, and Tab over them."""
    app = application("plinthar-preview")
    check_names(app, "start page")
    check_tab_order(app, "start page",
                    ['push button "Open a Menu..."', 'push button "Open a CD Folder..."',
                     'push button "Open the Sample..."', 'list "Recent menus"'])


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "wizard":
        walk_wizard()
    elif what == "preview":
        walk_preview(sys.argv[2:])
    else:
        walk_start()
    for problem in problems:
        print("FAILED:", problem)
    sys.exit(1 if problems else 0)
