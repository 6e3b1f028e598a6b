"""Kelmora driven from outside as an assistive technology drives it: every control is found
through AT-SPI by its role and the name a screen reader speaks, lists are chosen and text is
typed with real key events, and results are read back through AT-SPI and the X clipboard.

Usage: acceptance.py PROGRAM_FOLDER
PROGRAM_FOLDER is a scratch copy of the program folder (Kelmora and data/); the script starts
Kelmora there and ends it with Ctrl+E. It expects DISPLAY and a session bus of its own, as
run_a11y.sh sets them up. Every wait is bounded; any failure ends the script with exit code 1.
"""

import os
import subprocess
import sys
import time

import pyatspi

STEP_SECONDS = 20

PREFECTURE_LABEL = "都道府県："
CITY_LABEL = "市区町村："
TOWN_LABEL = "町域："
CODE_LABEL = "郵便番号："
RESULT_LABEL = "検索結果："
SEARCH = "検索"
COPY = "検索結果のコピー"
KEYWORD_WINDOW = "キーワードで探す"
KEYWORD_LABEL = "キーワード(K)："
HITS_LABEL = "検索結果(R)："
CLEAR_KEYWORD = "キーワードのクリア"


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Polls probe until it returns something true and returns that; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away while it was looked at: look again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def descendants(accessible):
    """The accessible's subtree, without the items of drop-down lists (they are asked for
    only when a list is used)."""
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from descendants(child)


def find(root, role, name):
    for accessible in descendants(root):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def targets(accessible, relation_type):
    found = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


def named_by(window, label_text):
    """The control that the label with label_text names, checked from both sides."""
    label = find(window, pyatspi.ROLE_LABEL, label_text)
    if label is None:
        raise Failure(f"no label {label_text}")
    controls = targets(label, pyatspi.RELATION_LABEL_FOR)
    if len(controls) != 1:
        raise Failure(f"label {label_text} names {len(controls)} controls")
    control = controls[0]
    if label_text not in [l.name for l in targets(control, pyatspi.RELATION_LABELLED_BY)]:
        raise Failure(f"the control named by {label_text} does not give it as its label")
    return control


def press(accessible, action_name="Press"):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action_name:
            actions.doAction(i)
            return
    raise Failure(f"{accessible.getRoleName()} {accessible.name} has no action {action_name}")


def keys(*names):
    """Real key events through the X server, to the window that has the input focus."""
    subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True, timeout=STEP_SECONDS)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=STEP_SECONDS)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def focus(accessible):
    """Moves the keyboard focus with Tab to accessible, as a keyboard user does. Tab goes round
    the window, so a focus that shows late and lets one Tab too many through comes back."""
    for _ in range(12):
        deadline = time.monotonic() + 0.5
        while time.monotonic() < deadline:
            if has_state(accessible, pyatspi.STATE_FOCUSED):
                return
            time.sleep(0.05)
        keys("Tab")
    raise Failure(f"Tab does not reach {accessible.getRoleName()} {accessible.name}")


def choose(window, label_text, item):
    """Opens the list named by label_text with Alt+Down, walks to item with the arrow keys and
    takes it with Return, as a keyboard user does."""
    combo = named_by(window, label_text)
    wait_for(f"{label_text} enabled", lambda: has_state(combo, pyatspi.STATE_ENABLED))
    focus(combo)
    keys("alt+Down")
    items = combo.getChildAtIndex(0)
    wait_for(f"the list of {label_text} open", lambda: has_state(items, pyatspi.STATE_SHOWING))
    names = [items.getChildAtIndex(i).name for i in range(items.childCount)]
    if item not in names:
        raise Failure(f"{item} is not in the list of {label_text}")
    index = names.index(item)
    keys("Home", *["Down"] * index)
    wanted = items.getChildAtIndex(index)
    wait_for(f"{item} selected in the open list", lambda: has_state(wanted, pyatspi.STATE_SELECTED))
    keys("Return")
    wait_for(f"{label_text} showing {item}", lambda: combo.name == item and not has_state(items, pyatspi.STATE_SHOWING))


def search(window):
    button = find(window, pyatspi.ROLE_PUSH_BUTTON, SEARCH)
    wait_for("検索 enabled", lambda: has_state(button, pyatspi.STATE_ENABLED))
    press(button)
    result = named_by(window, RESULT_LABEL)
    return wait_for("a result", lambda: has_state(result, pyatspi.STATE_ENABLED) and text_of(result))


def clipboard():
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], capture_output=True,
                         check=True, timeout=STEP_SECONDS)
    return out.stdout.decode("utf-8")


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: {actual!r}, expected {expected!r}")
    print(f"ok: {what}: {actual!r}")


def application(process):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid and app.childCount:
                return app
        return None

    return wait_for("Kelmora on the accessibility bus", probe)


def top_window(app, role, name):
    def probe():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.getRole() == role and window.name == name:
                return window
        return None

    return wait_for(f"the {name} window", probe)


def check_names(window):
    """What a screen reader speaks for the controls without a text of their own."""
    for tip in ("終了", "本アプリケーションについて"):
        if find(window, pyatspi.ROLE_PUSH_BUTTON, tip) is None:
            raise Failure(f"no tool button named {tip}")
    for label_text in (CODE_LABEL, RESULT_LABEL):
        expect(f"name of the text named by {label_text}", named_by(window, label_text).name, label_text)
    for label_text in (PREFECTURE_LABEL, CITY_LABEL, TOWN_LABEL):
        expect(f"role of the control named by {label_text}", named_by(window, label_text).getRoleName(), "combo box")


def check_about_box(app, window, folder):
    """Ctrl+A opens the about box, whose texts are those of data/about.dat; Enter closes it."""
    with open(os.path.join(folder, "data", "about.dat"), encoding="cp932") as about:
        version, information = [line for line in about.read().splitlines() if line][:2]
    focus(named_by(window, PREFECTURE_LABEL))
    keys("ctrl+a")
    box = top_window(app, pyatspi.ROLE_DIALOG, "本アプリケーションについて")
    for text in ("Kelmora", version, information):
        if find(box, pyatspi.ROLE_LABEL, text) is None:
            raise Failure(f"the about box shows no {text}")
    print("ok: the about box reads", [version, information])
    keys("Return")
    wait_for("the about box closed", lambda: not has_state(box, pyatspi.STATE_SHOWING))


def address_search(window):
    choose(window, PREFECTURE_LABEL, "東京都")
    choose(window, CITY_LABEL, "千代田区")
    choose(window, TOWN_LABEL, "丸の内（次のビルを除く）")
    expect("postal code of 東京都千代田区丸の内（次のビルを除く）", search(window), "1000005")


def code_search_and_copy(app, window):
    press(find(window, pyatspi.ROLE_RADIO_BUTTON, "郵便番号から住所を探す"), "Toggle")
    entry = named_by(window, CODE_LABEL)
    wait_for("the code entry focused", lambda: has_state(entry, pyatspi.STATE_FOCUSED))
    type_text("1000005")
    wait_for("1000005 in the code entry", lambda: text_of(entry) == "1000005")
    result = search(window)
    expect("addresses of 1000005", result, "東京都千代田区丸の内")

    press(find(window, pyatspi.ROLE_PUSH_BUTTON, COPY))
    box = top_window(app, pyatspi.ROLE_ALERT, "情報")
    message = "検索結果をテキストデータとして任意の箇所に貼り付けられます！"
    if find(box, pyatspi.ROLE_LABEL, message) is None:
        raise Failure("the information box does not say that the result can be pasted")
    buttons = [b for b in descendants(box) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if len(buttons) != 1:
        raise Failure(f"the information box has {len(buttons)} buttons")
    press(buttons[0])
    wait_for("the information box closed", lambda: not has_state(box, pyatspi.STATE_SHOWING))
    expect("clipboard after the copy", clipboard(), result)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


def overlap(a, b):
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def stacking(*titles):
    """The windows of these titles, bottom first, as the window manager stacks them."""
    ids = {}
    for title in titles:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                               text=True, timeout=STEP_SECONDS).stdout.split()
        if len(found) != 1:
            raise Failure(f"{len(found)} windows named {title}")
        ids[int(found[0])] = title
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True,
                         check=True, timeout=STEP_SECONDS).stdout
    stacked = [int(word.strip(","), 16) for word in out.split("#", 1)[1].split()]
    return [ids[w] for w in stacked if w in ids]


def keyword_search(app, window):
    """Ctrl+F opens the keyword window beside the main window with the keys in its entry; the
    hits follow the typing, every button has a name, and Return shows the chosen one in the
    main window."""
    keys("ctrl+f")
    keywords = top_window(app, pyatspi.ROLE_DIALOG, KEYWORD_WINDOW)
    # The screen has no room beside the main window: the keyword window covers part of it, not
    # all of itself over it as when centred there.
    area = overlap(extents(keywords), extents(keywords))
    expect("the keyword window wholly over the main window", overlap(extents(keywords), extents(window)) == area, False)
    entry = named_by(keywords, KEYWORD_LABEL)
    expect(f"role of the control named by {KEYWORD_LABEL}", entry.getRoleName(), "text")
    wait_for("the keyword entry focused", lambda: has_state(entry, pyatspi.STATE_FOCUSED))
    type_text("060-0001")
    hits = find(keywords, pyatspi.ROLE_LIST, HITS_LABEL)  # a list view has no label relation
    if hits is None:
        raise Failure(f"no list named {HITS_LABEL}")
    wait_for("one hit", lambda: hits.childCount == 1)
    expect("the hit of 060-0001", hits.getChildAtIndex(0).name, "060-0001  北海道札幌市中央区北一条西")
    buttons = [b for b in descendants(keywords) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    expect("keyword window buttons without a name", [b for b in buttons if not b.name], [])
    if CLEAR_KEYWORD not in [b.name for b in buttons]:
        raise Failure(f"no button named {CLEAR_KEYWORD}")
    keys("Return")
    entry = named_by(window, CODE_LABEL)
    wait_for("0600001 in the code entry", lambda: text_of(entry) == "0600001")
    result = named_by(window, RESULT_LABEL)
    expect("addresses of 0600001", wait_for("a result", lambda: text_of(result)), "北海道札幌市中央区北一条西")
    wait_for("the main window active", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    expect("the keyword window still open", has_state(keywords, pyatspi.STATE_SHOWING), True)
    wait_for("the main window in front of the keyword window",
             lambda: stacking(KEYWORD_WINDOW, "Kelmora") == [KEYWORD_WINDOW, "Kelmora"])


def prefecture_folders():
    """The stores' prefecture folders in the temporary folders that Kelmora may use."""
    found = []
    for variable in ("XDG_RUNTIME_DIR", "TMPDIR"):
        place = os.environ.get(variable)
        if place and os.path.isdir(place):
            found += [name for name in os.listdir(place) if name.startswith("kelmora-prefectures-")]
    return found


def main():
    folder = os.path.abspath(sys.argv[1])
    started = time.monotonic()
    process = subprocess.Popen([os.path.join(folder, "Kelmora")], cwd="/")
    try:
        app = application(process)
        window = top_window(app, pyatspi.ROLE_FRAME, "Kelmora")
        expect("prefecture folders while running", len(prefecture_folders()), 1)
        check_names(window)
        check_about_box(app, window, folder)
        address_search(window)
        code_search_and_copy(app, window)
        keyword_search(app, window)

        keys("ctrl+e")
        try:
            code = process.wait(STEP_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("Kelmora still runs after Ctrl+E")
        expect("exit code after Ctrl+E", code, 0)
        expect("prefecture folder left behind", prefecture_folders(), [])
        expect("data/prefectures made", os.path.exists(os.path.join(folder, "data", "prefectures")), False)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
