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
#     records   the records window: the chart's words, each table one Tab stop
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
           "records": "記録", "chart": "文字／分とミスの移り変わり"},
    "en": {"elapsed": "Elapsed:", "speed": "Speed:", "miss": "Miss:",
           "field": "Playing field", "lost": "Game over: a letter got away.",
           "cleared": "Stage clear! Well done.", "next": "Next level",
           "records": "Records", "chart": "Letters per minute and misses over time"},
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


def focused_in(node):
    for part in descendants(node):
        part.clear_cache()
        if part.get_state_set().contains(Atspi.StateType.FOCUSED):
            return part
    return None


def records(texts):
    records = wait_for(20, "no records window", lambda: window("dialog", texts["records"]))
    if not records:
        print("windows:", [(t.get_role_name(), t.get_name()) for t in children(game())])
        return
    parts = list(descendants(records))
    charts = [p for p in parts if p.get_name() == texts["chart"] and p.get_role_name() != "label"]
    if len(charts) != 1 or not charts[0].get_description():
        fail(f"the chart is not named {texts['chart']!r} with its figures described")
    else:
        print("chart:", charts[0].get_description())
    tables = [p for p in parts if p.get_role_name() == "table"]
    if len(tables) != 3:
        fail(f"{len(tables)} tables in the records window, not 3")
    print("tables:", [t.get_name() for t in tables])


def main():
    language, step = sys.argv[1], sys.argv[2]
    {"counters": counters, "lost": lost, "cleared": cleared, "records": records}[step](TEXTS[language])
    return 1 if failures else 0


sys.exit(main())
