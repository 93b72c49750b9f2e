#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# What a screen reader finds in the game, asked over AT-SPI while the player
# plays (the keys come from xdotool). Run by screen-reader.sh, which starts
# the screens, the buses and the game.
#
#   screen-reader.py ja|en STEP
#     counters  the main window, then a stage of level -1 at speed 0: the
#               clock's and the miss counter's words as they change
#     lost      a stage lost at once: its message box, an alert with its text
#     cleared   a cleared stage: the stage-clear dialog, an alert with its text
#     records   the records window: a dialog with its title, the chart's role,
#               name and words, the three tables, each one Tab stop
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# What the player reads, in each language.
TEXTS = {
    "ja": {"elapsed": "経過時間 ：", "speed": "スピード ：", "miss": "ミス ：",
           "field": "文字の流れるフィールド", "lost": "そこまでぇ～。",
           "cleared": "ステージクリアー！おめでと～。", "next": "次のレベルに進む",
           "records": "記録", "chart": "文字／分とミスの移り変わり",
           "tables": ["最近のステージ", "レベルごとの成績", "よく間違える文字"],
           "described": r"\d+ステージ、古い順。文字／分は最高 [\d.]+、最後 [\d.]+。ミスは最多 \d+、最後 \d+。"},
    "en": {"elapsed": "Elapsed:", "speed": "Speed:", "miss": "Miss:",
           "field": "Playing field", "lost": "Game over: a letter got away.",
           "cleared": "Stage clear! Well done.", "next": "Next level",
           "records": "Records", "chart": "Letters per minute and misses over time",
           "tables": ["Recent stages", "By level", "Letters missed most"],
           "described": r"Stages: \d+, oldest first\. Letters per minute: best [\d.]+, last [\d.]+\. "
                        r"Misses: most \d+, last \d+\."},
}

failures = []


def fail(what):
    print("FAIL " + what)
    failures.append(what)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(seconds, what, find):
    """Asks find() every tenth of a second until it gives something; None after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = find()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"{what} (waited at most {seconds} s)")
            return None
        time.sleep(0.1)


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def fresh_name(node):
    node.clear_cache()
    return node.get_name()


def game():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == "brellik":
            return app
    return None


def window(role, name=None):
    app = game()
    for top in children(app) if app else []:
        top.clear_cache()
        if top.get_role_name() == role and (name is None or top.get_name().startswith(name)):
            if top.get_state_set().contains(Atspi.StateType.SHOWING):
                return top
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def counters(texts):
    frame = wait_for(20, "no frame named as the main window came", lambda: window("frame", "Brellik Ver."))
    if not frame:
        return
    parts = children(frame)
    for part in parts:
        if not part.get_name():
            fail(f"a {part.get_role_name()} of the main window has no name")
    roles = [p.get_role_name() for p in parts]
    labels = [p for p in parts if p.get_role_name() == "label"]
    names = [p.get_name() for p in labels]
    print("main window:", list(zip(roles, [p.get_name() for p in parts])))
    for caption in ("elapsed", "speed", "miss"):
        if texts[caption] not in names:
            fail(f"no label reads {texts[caption]!r}: {names}")
    edits = [p for p in parts if p.get_role_name() == "text"]
    if [e.get_name() for e in edits] != [texts["speed"]]:
        fail(f"the speed field is not named by its caption: {[e.get_name() for e in edits]}")
    lists = [p for p in parts if p.get_role_name() == "combo box"]
    if len(lists) != 1 or not lists[0].get_name():
        fail("the level list is not named by its item")
    fields = [p for p in parts if p.get_role_name() == "canvas"]
    if [f.get_name() for f in fields] != [texts["field"]] or fields[0].get_child_count() != 0:
        fail(f"the field is not one object named {texts['field']!r}")
    # Each counter is the label after its caption.
    clock = labels[names.index(texts["elapsed"]) + 1]
    misses = labels[names.index(texts["miss"]) + 1]
    if clock.get_name() != "0" or misses.get_name() != "0":
        fail(f"before a stage the counters read {clock.get_name()!r} and {misses.get_name()!r}")

    told = []
    listener = Atspi.EventListener.new(
        lambda event: told.append((event.source.get_index_in_parent(), event.source.get_name())))
    listener.register("object:property-change:accessible-name")
    # Level -1 at speed 0: the letters stand still, the clock runs on.
    key("Return")
    wait_for(10, "the clock never read 2", lambda: fresh_name(clock) == "2")
    key("x")
    wait_for(10, "the miss counter never read 1 after a miss", lambda: fresh_name(misses) == "1")
    wait_for(10, "the clock never read 3", lambda: fresh_name(clock) == "3")
    pump()
    listener.deregister("object:property-change:accessible-name")
    at_clock, at_misses = clock.get_index_in_parent(), misses.get_index_in_parent()
    clock_told = [name for at, name in told if at == at_clock]
    misses_told = [name for at, name in told if at == at_misses]
    others = [(at, name) for at, name in told if at not in (at_clock, at_misses)]
    print("names told:", told)
    if clock_told != ["1", "2", "3"]:
        fail(f"the clock told {clock_told}, not each second once")
    if misses_told != ["1"]:
        fail(f"the miss counter told {misses_told}, not the one miss")
    if others:
        fail(f"other names changed during the stage: {others}")


def alert_with(texts, text, what):
    alert = wait_for(20, f"no alert came for {what}", lambda: window("alert"))
    if not alert:
        return None
    said = [n.get_name() for n in descendants(alert) if n.get_role_name() == "label"]
    print(f"{what}: alert {alert.get_name()!r} says {said}")
    if text not in said:
        fail(f"the alert for {what} does not say {text!r}: {said}")
    return alert


def lost(texts):
    key("Return")
    if alert_with(texts, texts["lost"], "a lost stage"):
        key("Return")
        wait_for(10, "the message of the lost stage stayed", lambda: not window("alert"))


def cleared(texts):
    alert = alert_with(texts, texts["cleared"], "a cleared stage")
    if alert:
        buttons = [n.get_name() for n in descendants(alert) if n.get_role_name() == "push button"]
        if texts["next"] not in buttons:
            fail(f"the stage-clear dialog's buttons read {buttons}")


def stop_of(node, tables):
    """The table a focused cell or table belongs to, or the focused control itself."""
    while node:
        if node in tables:
            return node
        node = node.get_parent()
    return None


def records(texts):
    records = wait_for(20, "no records window", lambda: window("dialog", texts["records"]))
    if not records:
        print("windows:", [(t.get_role_name(), t.get_name()) for t in children(game())])
        return
    if records.get_name() != texts["records"]:
        fail(f"the records window is named {records.get_name()!r}, not {texts['records']!r}")
    parts = list(descendants(records))
    charts = [p for p in parts if p.get_name() == texts["chart"] and p.get_role_name() != "label"]
    if len(charts) != 1 or not charts[0].get_description():
        fail(f"the chart is not named {texts['chart']!r} with its figures described")
    else:
        print("chart:", charts[0].get_role_name(), charts[0].get_description())
        if not re.fullmatch(texts["described"], charts[0].get_description()):
            fail("the chart's description does not tell its figures")
        # Read as a chart, not as a filler a screen reader passes over.
        if charts[0].get_role() != Atspi.Role.CHART:
            fail(f"the chart's role is {charts[0].get_role_name()!r}, not 'chart'")
    tables = [p for p in parts if p.get_role_name() == "table"]
    print("tables:", [(t.get_name(), t.get_n_rows(), t.get_n_columns()) for t in tables])
    if [(t.get_name(), t.get_n_columns()) for t in tables] != list(zip(texts["tables"], [9, 4, 2])):
        fail(f"the records window does not hold the three tables {texts['tables']} of 9, 4 and 2 columns")
        return
    # Tab goes round the window: from each table on to the next table, then
    # to the level chooser, never to the next cell. Where the focus is comes
    # from the focus events a screen reader follows: each table's current
    # cell reads as focused whether the table has the focus or not.
    told = []
    listener = Atspi.EventListener.new(
        lambda event: told.append(event.source) if event.detail1 == 1 else None)
    listener.register("object:state-changed:focused")

    def tab_to(what, reached):
        key("Tab")
        return wait_for(10, f"Tab did not go on to {what}",
                        lambda: told and reached(told[-1]) and told[-1])

    for _ in range(len(parts)):
        if tab_to("any control", lambda node: True) is None or stop_of(told[-1], tables) == tables[0]:
            break
    if not told or stop_of(told[-1], tables) != tables[0]:
        fail("Tab never reached the stages table")
    else:
        walk = ["stages table"]
        for expected, what in ((tables[1], "the levels table"), (tables[2], "the letters table")):
            if tab_to(what, lambda node: stop_of(node, tables) == expected) is None:
                break
            walk.append(what)
        else:
            chooser = tab_to("the level chooser", lambda node: node.get_role_name() == "combo box")
            walk.append(chooser.get_role_name() if chooser else None)
        print("Tab walk:", walk, "told:", [(n.get_role_name(), n.get_name()) for n in told])
    listener.deregister("object:state-changed:focused")


def main():
    language, step = sys.argv[1], sys.argv[2]
    {"counters": counters, "lost": lost, "cleared": cleared, "records": records}[step](TEXTS[language])
    return 1 if failures else 0


sys.exit(main())
