# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Skarnel's window as a screen reader reads it: over the accessibility bus.

Run by atspi_check.sh, in a process of its own, with the program's pid as its
argument. Finds the program's window among the applications on the bus, reads
its tree of controls (roles, names, descriptions, label relations, states) and
then does what a blind modeller does: types the worked example into the fields
through their editable text, presses "rechnen" through its action and reads
the results back. Prints each fault and exits 1 if there is any.
"""

import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Role = Atspi.Role
State = Atspi.StateType
Relation = Atspi.RelationType

faults = []

# The window's language for this run (the second argument: "de" or "en"),
# and the words a screen reader hears in it.
ENGLISH = len(sys.argv) > 2 and sys.argv[2] == "en"
WORDS = {
    "menus": ["View", "Help"] if ENGLISH else ["Ansicht", "Hilfe"],
    "boxes": ["Gearbox", "extreme, −22 m/s", "very strong, −16 m/s", "strong, −13 m/s", "very good, −9 m/s",
              "good, −6 m/s", "moderate, −4 m/s", "weak, −3 m/s"] if ENGLISH else
             ["Getriebe J/N", "spitze, −22 m/s", "enorm, −16 m/s", "stark, −13 m/s", "sehr gut, −9 m/s",
              "gut, −6 m/s", "mittel, −4 m/s", "schwach, −3 m/s"],
    "headings": ["Input:", "Results:"] if ENGLISH else
                ["Eingabe:", "Ergebnis:", "Tragfläche, Höhenleitwerk",
                 "Leistung / Flugdauer, Flächeninhalt / Flächenbelastung, EWD-Berechnung"],
    "inputs": ("Cells (6 - 12)", "Static current (3 - 50), A", "Battery capacity, mAh") if ENGLISH else
              ("Anzahl Zellen (6 - 12)", "Standstrom (3 - 50), A", "Akkukapazität, mAh"),
    "results": (("Results: Voltage under load, V", "7.98"), ("Results: Input power, W", "159.6"),
                ("Results: Max. model weight, g", "1117.2"), ("Results: Flight time approx., min", "5.1"))
    if ENGLISH else
    (("Ergebnis: Spannung unter Last, Volt", "7.98"), ("Ergebnis: Eingangsleistung, Watt", "159.6"),
     ("Ergebnis: Modellgewicht bis, gr", "1117.2"), ("Ergebnis: Flugdauer ca., Min.", "5.1")),
    "compute": "Calculate" if ENGLISH else "rechnen",
    "default class": "very good, −9 m/s" if ENGLISH else "sehr gut, −9 m/s",
}


def check(condition, message):
    if not condition:
        faults.append(message)
    return condition


def wait_for(what, probe, seconds=20):
    """probe() until it gives something true, or None after the time-out."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            faults.append(f"waited {seconds} s for {what}")
            return None
        time.sleep(0.1)


def fresh(node):
    # The client library keeps what it read; the window changes under it.
    node.clear_cache()
    return node


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child.get_role() == Role.MENU_BAR:
            continue  # the menu bar above the form is read on its own
        yield child
        yield from descendants(child)


def menu_titles(window):
    """The titles of the menu bar's menus, as a screen reader reads them."""
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        if child.get_role() == Role.MENU_BAR:
            return [child.get_child_at_index(j).get_name() for j in range(child.get_child_count())]
    return []


def targets(node, relation):
    found = []
    for r in node.get_relation_set():
        if r.get_relation_type() == relation:
            found += [r.get_target(i) for i in range(r.get_n_targets())]
    return found


def same(a, b):
    return (a.get_role(), a.get_name(), a.get_index_in_parent()) == (b.get_role(), b.get_name(), b.get_index_in_parent())


def text_of(field):
    fresh(field)
    return field.get_text(0, field.get_character_count())


def find_window(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window.get_name() == "Skarnel":
                return window
    return None


def read_tree(window):
    """Roles and names of the whole window; returns its controls by role."""
    check(window.get_role() == Role.FRAME, f"the window is read as a {window.get_role_name()}, not a frame")
    nodes = list(descendants(window))
    by_role = {}
    for node in nodes:
        by_role.setdefault(node.get_role(), []).append(node)
    counts = {role: len(by_role.get(role, [])) for role in (Role.TEXT, Role.PUSH_BUTTON, Role.CHECK_BOX, Role.LABEL, Role.SEPARATOR)}
    check(counts == {Role.TEXT: 20, Role.PUSH_BUTTON: 11, Role.CHECK_BOX: 8, Role.LABEL: 46, Role.SEPARATOR: 5},
          f"controls by role: {[(r.value_nick, n) for r, n in counts.items()]}")
    # The form itself is a pane below the menu bar.
    others = sorted({n.get_role_name() for n in nodes} - {"text", "push button", "check box", "label", "separator", "panel"})
    check(menu_titles(window) == WORDS["menus"], f"menus: {menu_titles(window)}")
    check(not others, f"controls of other roles: {others}")

    designer = re.compile(r"^(Edit|Button|CheckBox|Label|GroupBox)\d+$")
    for node in nodes:
        name, description = node.get_name(), node.get_description()
        where = f"{node.get_role_name()} {name!r}"
        check(not designer.match(name.strip()), f"{where} is named after its designer name")
        for what, said in (("name", name), ("description", description)):
            check("  " not in said and said == said.strip(), f"{where}: layout blanks in its {what} {said!r}")
    for role in (Role.TEXT, Role.PUSH_BUTTON, Role.CHECK_BOX):
        for node in by_role.get(role, []):
            check(node.get_name().strip() != "", f"a {node.get_role_name()} without a name")
    for separator in by_role.get(Role.SEPARATOR, []):
        check(separator.get_name() == "", f"a separator named {separator.get_name()!r}")
        check(fresh(separator).get_state_set().contains(State.SHOWING), "a separator is no longer on screen")
        check(separator.get_n_actions() == 0, "a separator offers actions")

    check(sorted(b.get_name() for b in by_role.get(Role.CHECK_BOX, [])) == sorted(WORDS["boxes"]),
          f"names of the check boxes: {sorted(b.get_name() for b in by_role.get(Role.CHECK_BOX, []))}")
    labels = {label.get_name() for label in by_role.get(Role.LABEL, [])}
    for heading in WORDS["headings"]:
        check(heading in labels, f"no label {heading!r}")
    return by_role


def check_relations(by_role):
    """Each field is labelled by the captions beside it, and those labels by it."""
    fields = {f.get_name(): f for f in by_role.get(Role.TEXT, [])}
    expected = {
        "Anzahl Zellen (6 - 12)": ["Anzahl Zellen (6 - 12)"],
        "Standstrom (3 - 50), A": ["Standstrom (3 - 50)", "A"],
        "Akkukapazität, mAh": ["Akkukapazität", "mAh"],
        "Ergebnis: Modellgewicht bis, gr": ["Modellgewicht bis", "gr"],
        "Ergebnis: Tragflächeninhalt, dm²": ["Tragflächeninhalt", "dm", "2"],
        "Flächentiefe, Tragfläche, mm": ["Flächentiefe", "mm"],
        "Flächentiefe, Höhenleitwerk, mm": ["mm"],
        "Ergebnis: EWD, Grad": ["EWD=", "Grad"],
    }
    for name, labels in expected.items():
        field = fields.get(name)
        if not check(field is not None, f"no field {name!r}"):
            continue
        said = targets(field, Relation.LABELLED_BY)
        check(sorted(t.get_name() for t in said) == sorted(labels),
              f"{name!r} is labelled by {[t.get_name() for t in said]}, not {labels}")
    for name, field in fields.items():
        said = targets(field, Relation.LABELLED_BY)
        check(said, f"no label for the field {name!r}")
        for label in said:
            check(label.get_role() == Role.LABEL, f"{name!r} is labelled by a {label.get_role_name()}")
            check(any(same(t, field) for t in targets(label, Relation.LABEL_FOR)),
                  f"the label {label.get_name()!r} does not say it labels {name!r}")


def run_worked_example(by_role):
    """7 cells, 20 A, 1700 mAh, "rechnen" with "sehr gut": 7.98 V, 159.6 W, 1117.2 g, 5.1 min."""
    fields = {f.get_name(): f for f in by_role.get(Role.TEXT, [])}
    boxes = {b.get_name(): b for b in by_role.get(Role.CHECK_BOX, [])}
    buttons = {b.get_name(): b for b in by_role.get(Role.PUSH_BUTTON, [])}
    try:
        cells, current, capacity = (fields[n] for n in WORDS["inputs"])
        results = {fields[n]: v for n, v in WORDS["results"]}
        compute, default_class = buttons[WORDS["compute"]], boxes[WORDS["default class"]]
    except KeyError as missing:
        faults.append(f"cannot run the worked example: no control {missing}")
        return

    # The window selects "sehr gut" when it first becomes active.
    wait_for("the class \"sehr gut\" to be selected",
             lambda: fresh(default_class).get_state_set().contains(State.CHECKED))
    for field in results:
        check(text_of(field) == "", f"{field.get_name()!r} holds {text_of(field)!r} before the run")

    for field, typed in ((cells, "7"), (current, "20"), (capacity, "1700")):
        if not check("EditableText" in field.get_interfaces(), f"{field.get_name()!r} is not editable text"):
            return
        check(field.set_text_contents(typed), f"{field.get_name()!r} refused the text {typed!r}")
        check(text_of(field) == typed, f"{field.get_name()!r} holds {text_of(field)!r}, not {typed!r}")

    with warnings.catch_warnings():
        # Marked deprecated, yet the only way this version of the bindings
        # has to read an action's name.
        warnings.simplefilter("ignore", DeprecationWarning)
        actions = [compute.get_action_name(i) for i in range(compute.get_n_actions())]
    if not check("Press" in actions, f"\"rechnen\" offers {actions}, no Press"):
        return
    compute.do_action(actions.index("Press"))

    for field, value in results.items():
        shown = wait_for(f"{field.get_name()!r} to show {value}", lambda f=field, v=value: text_of(f) == v, seconds=10)
        if shown:
            print(f"  {field.get_name()}: {value}")
        else:
            faults.append(f"{field.get_name()!r} shows {text_of(field)!r}, not {value!r}")


def main():
    pid = int(sys.argv[1])
    window = wait_for("the window \"Skarnel\" on the accessibility bus", lambda: find_window(pid))
    if window is not None:
        by_role = read_tree(window)
        if not ENGLISH:  # the relations are the same in either language
            check_relations(by_role)
        run_worked_example(by_role)
    for fault in faults:
        print(f"FAULT: {fault}")
    if not faults:
        print("reader: roles, names, label relations and the worked example as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
