#!/usr/bin/python3
"""What a screen reader sees of a program, through the AT-SPI bus.

Runs inside the environment that scripts/atspi.sh sets up (a virtual display,
a private session bus, the AT-SPI bus with accessibility on). Each command
starts the program itself, so that it knows the program's process and, for
`listen`, has its listeners registered before the program's first event.

  tree   PROGRAM [ARGS...]   the program's accessible tree
  check  PROGRAM             the console's text boxes carry the line's text
  listen PROGRAM [ARGS...]   counts text events until the program exits

Debian's interpreter on purpose: pyatspi and gi come from Debian's packages.
"""
import argparse
import os
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time
import tty

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Nearly every node has these; the dump shows only their absence.
COMMON_STATES = {"enabled", "sensitive", "visible"}
TEXT_EVENTS = ("object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved")


def pump(seconds, until=lambda: False):
    """Dispatches bus messages (events among them) for so long or until `until` holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while not until():
        if time.monotonic() >= deadline:
            return False
        if not context.iteration(False):
            time.sleep(0.005)
    return True


def start(program, env=None):
    return subprocess.Popen(program, env=env, stdin=subprocess.DEVNULL)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def find_app(pid, seconds):
    """The program's application node once it shows a window, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    found = []

    def shown():
        # the desktop's child list is cached; apps come and go
        desktop.clear_cache()
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    found.append(app)
                    return True
            except GLib.Error:
                pass
        return False

    pump(seconds, shown)
    return found[0] if found else None


def states(node):
    names = {pyatspi.stateToString(s) for s in node.getState().getStates()}
    shown = sorted(names - COMMON_STATES)
    shown += ["not " + s for s in sorted(COMMON_STATES - names)]
    return shown


def text_of(node):
    """(character count, text) through the Text interface, or None without one."""
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.characterCount, text.getText(0, -1)


def short(text, limit=60):
    return repr(text if len(text) <= limit else text[:limit] + "…")


def dump(node, depth=0, out=sys.stdout):
    role = node.getRoleName()
    line = "  " * depth + f"{role} {node.name!r} [{', '.join(states(node))}]"
    # Qt gives every widget these
    interfaces = [i for i in node.get_interfaces() if i not in ("Accessible", "Action", "Component", "Collection")]
    if interfaces:
        line += " {" + ", ".join(interfaces) + "}"
    text = text_of(node)
    if text is not None:
        line += f" chars={text[0]} text={short(text[1])}"
    print(line, file=out)
    children = list(node)
    # a port list has 128 entries: a few say what they are
    if role == "list" and len(children) > 4:
        for child in children[:3]:
            dump(child, depth + 1, out)
        print("  " * (depth + 1) + f"… {len(children) - 3} more", file=out)
        return
    for child in children:
        dump(child, depth + 1, out)


def cmd_tree(args):
    process = start(args.program)
    try:
        app = find_app(process.pid, args.wait)
        if app is None:
            print(f"atspi: {args.program[0]} showed no window on the bus within {args.wait} s", file=sys.stderr)
            return 1
        # Children appear as Qt creates their interfaces; let the window settle.
        pump(0.5)
        dump(app)
        return 0
    finally:
        stop(process)


# --- check -----------------------------------------------------------------


def walk(node, parent=None):
    yield node, parent
    if node.getRoleName() == "combo box":
        return  # its list holds nothing of interest and is long
    for child in node:
        yield from walk(child, node)


def hex_of(data):
    return "".join(f"{b:02X}" for b in data)


def plain(text):
    return "".join(text.split()).upper()


class Check:
    def __init__(self):
        self.failed = 0

    def __call__(self, ok, what, detail=""):
        print(f"  {'PASS' if ok else 'FAIL'}  {what}" + (f": {detail}" if detail and not ok else ""))
        self.failed += not ok
        return ok


def read_frame(master, seconds):
    """Bytes from the far end of the port until 150 ms of quiet."""
    data = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.15 if data else 0.05)
        if ready:
            try:
                data += os.read(master, 4096)
            except OSError:
                break
        elif data:
            break
        else:
            pump(0.05)  # keep the bus moving while the console works
    return data


def cmd_check(args):
    check = Check()
    # COM1 on a pseudo-terminal, through the console's own device override.
    master, slave = os.openpty()
    tty.setraw(slave)
    ports = tempfile.mkdtemp(prefix="atspi-ports-")
    os.symlink(os.ttyname(slave), os.path.join(ports, "COM1"))
    env = dict(os.environ, ALARM_CONSOLE_DEVICES=ports)

    changes = []  # (kind, source path, text)

    def on_event(event):
        if event.type.startswith("object:text-changed:"):
            changes.append((event.type.split(":")[2], event.source.path, str(event.any_data)))

    def told(box, since=0):
        """What a reader was told was inserted into the box, and whether anything was deleted."""
        inserted = "".join(plain(t) for kind, p, t in changes[since:] if p == box.path and kind == "insert")
        return inserted, any(p == box.path and kind == "delete" for kind, p, _ in changes[since:])

    pyatspi.Registry.registerEventListener(on_event, *TEXT_EVENTS)
    started = time.monotonic()
    process = start(args.program, env)
    try:
        app = find_app(process.pid, args.wait)
        if not check(app is not None, "the console shows its window on the bus"):
            return 1
        app.set_cache_mask(Atspi.Cache.NONE)  # states and texts change under us
        nodes = list(walk(app))

        def after_label(label):
            for node, parent in nodes:
                if node.getRoleName() == "label" and node.name == label:
                    siblings = list(parent)
                    i = siblings.index(node)
                    return siblings[i + 1] if i + 1 < len(siblings) else None
            return None

        def button(name, panel=None):
            for node, parent in nodes:
                if node.getRoleName() == "push button" and node.name == name and panel in (None, parent.name):
                    return node
            return None

        def box_under_title(title):
            # a panel named by its title, or one whose title is a label in a filler of its own
            for node, parent in nodes:
                panel = None
                if node.getRoleName() == "panel" and node.name == title:
                    panel = node
                elif node.getRoleName() == "label" and node.name == title and parent.getRoleName() == "filler":
                    panel = parent.parent
                if panel is not None:
                    return next((c for c in panel if c.getRoleName() not in ("filler", "label")), None)
            return None

        send_box, receive_box, log_box = after_label("数据发送"), after_label("数据接收"), box_under_title("操作提示")
        address_panel = next((n for n, _ in nodes if n.getRoleName() == "panel" and n.name == "设备地址"), None)
        address_box = address_panel[0] if address_panel is not None and address_panel.childCount else None
        open_button, all_off = button("打开端口"), button("全关闭", "报警类操作")
        if not check(None not in (send_box, receive_box, log_box, address_box, open_button, all_off),
                     "the window's boxes and buttons are where the window shows them"):
            return 1

        boxes = {"send box": send_box, "receive box": receive_box, "log": log_box, "address box": address_box}
        for name, box in boxes.items():
            role, st = box.getRoleName(), set(states(box))
            check(role == "text" and text_of(box) is not None, f"the {name} is text to a reader", f"role {role}, "
                  f"{'a' if text_of(box) is not None else 'no'} text interface")
            check("read only" in st and "editable" not in st, f"the {name} is read-only", ", ".join(sorted(st)))
        check("multi line" in states(log_box), "the log is multi-line")
        # boxes without text cannot come to read anything: fail those checks without waiting
        patience = 1 if all(text_of(box) is not None for box in boxes.values()) else 0

        open_button.queryAction().doAction(0)
        showing = pump(10, lambda: "showing" in states(all_off))
        if not check(showing, "pressing 打开端口 opens the port and shows the test panel"):
            return 1
        all_off.queryAction().doAction(0)
        request = read_frame(master, 5)
        if not check(len(request) >= 4, "pressing 全关闭 sends a frame on the line", f"{len(request)} bytes"):
            return 1

        def box_text(box):
            text = text_of(box)
            return plain(text[1]) if text is not None else ""

        check(pump(3 * patience, lambda: box_text(send_box) == hex_of(request)), "the send box reads the frame on the line",
              f"{box_text(send_box)!r}, the line carried {hex_of(request)}")
        address = box_text(address_box)
        check(address.isdigit() and int(address) == request[0], "the address box reads the frame's address",
              f"{address!r}, the frame's address is {request[0]}")

        reply = bytes([request[0], 0x03, 0x06, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F])
        os.write(master, reply)
        check(pump(5 * patience, lambda: box_text(receive_box) == hex_of(reply)), "the receive box reads the reply on the line",
              f"{box_text(receive_box)!r}, the line carried {hex_of(reply)}")
        check(pump(3 * patience, lambda: hex_of(reply) in told(receive_box)[0]), "a reader is told the reply as inserted text",
              f"inserted into the receive box: {told(receive_box)[0]!r}")

        # An append must reach a reader as itself, not as the whole box again.
        before = len(changes)
        second = bytes(reversed(reply))
        os.write(master, second)
        pump(5 * patience, lambda: box_text(receive_box) == hex_of(reply + second) and told(receive_box, before)[0])
        inserted, deleted = told(receive_box, before)
        check(inserted == hex_of(second) and not deleted, "a second reply reaches a reader as only its own text",
              f"inserted {short(inserted, 80)}{', after a deletion' if deleted else ''}; the box reads "
              f"{short(box_text(receive_box), 80)}")
        log = box_text(log_box)
        check(hex_of(request) in log and hex_of(reply) in log, "the log reads both frames",
              f"log {short(log, 200)}")
        print(f"  ({len(changes)} text changes heard, {time.monotonic() - started:.1f} s)")
        return 1 if check.failed else 0
    finally:
        stop(process)
        os.close(master)
        os.close(slave)
        os.unlink(os.path.join(ports, "COM1"))
        os.rmdir(ports)


# --- listen ----------------------------------------------------------------


class Tally:
    def __init__(self, query):
        self.query = query
        self.start = time.monotonic()
        self.process = None
        self.exited = None     # seconds from the start, once the program has exited
        self.by_type = {}      # type -> [events, characters]
        self.by_source = {}    # path -> [role, name, events, characters]
        self.first = self.last = None
        self.late = 0          # events that came after the program had exited
        self.longest = 0
        self.query_ms = []
        self.asking = False
        self.not_asked = 0     # a question was still pending
        self.unanswered = 0

    def events(self):
        return sum(e for e, _ in self.by_type.values())

    def __call__(self, event):
        now = time.monotonic() - self.start
        # a listener behind its events may not get to its timer for long
        if self.exited is None and self.process is not None and self.process.poll() is not None:
            self.exited = now
        self.first = now if self.first is None else self.first
        self.last = now
        self.late += self.exited is not None
        kind = event.type
        chars = len(event.any_data) if kind.startswith("object:text-changed") else 0
        self.longest = max(self.longest, chars)
        entry = self.by_type.setdefault(kind, [0, 0])
        entry[0] += 1
        entry[1] += chars
        source = event.source
        if source.path not in self.by_source:
            try:  # once per source: the program may be gone by the summary
                self.by_source[source.path] = [source.getRoleName(), source.name, 0, 0]
            except GLib.Error:
                self.by_source[source.path] = ["?", "?", 0, 0]
        self.by_source[source.path][2] += 1
        self.by_source[source.path][3] += chars
        if self.query and kind.startswith("object:text-changed") and self.exited is None:
            if self.asking:
                self.not_asked += 1
                return
            # what a reader asks back, answered on the program's GUI thread
            self.asking = True
            began = time.monotonic()
            try:
                _ = source.queryText().characterCount
                self.query_ms.append((time.monotonic() - began) * 1000)
            except (GLib.Error, NotImplementedError):
                self.unanswered += 1
            finally:
                self.asking = False

    def report(self):
        print("\natspi listener")
        if self.first is None:
            print("  no event received")
            return
        for kind, (events, chars) in sorted(self.by_type.items()):
            print(f"  {kind}: {events} events, {chars} characters")
        total = self.events()
        span = max(self.last - self.first, 1e-9)
        exited = f"{self.exited:.1f} s" if self.exited is not None else "-"
        print(f"  {total} events from {self.first:.1f} s to {self.last:.1f} s ({total / span:.0f} a second); "
              f"program exited at {exited}, {self.late} events after that; longest text {self.longest} characters")
        for path, (role, name, events, chars) in sorted(self.by_source.items(), key=lambda kv: -kv[1][2]):
            print(f"    {role} {name!r} {path}: {events} events, {chars} characters")
        if self.query:
            ms = sorted(self.query_ms)
            answered = ""
            if ms:
                pick = lambda q: ms[min(len(ms) - 1, int(q * len(ms)))]  # noqa: E731
                slow = sum(m >= 100 for m in ms)
                answered = (f", median {pick(0.5):.1f} ms, p99 {pick(0.99):.1f} ms, slowest {ms[-1]:.1f} ms, "
                            f"{slow} took 100 ms or more")
            print(f"  reader's question (the source's length) on text events: {len(ms)} answered{answered}; "
                  f"{self.not_asked} not asked while one was pending, {self.unanswered} unanswered")
        usage = resource.getrusage(resource.RUSAGE_SELF)
        cpu = usage.ru_utime + usage.ru_stime
        print(f"  listener CPU: {cpu:.1f} s ({cpu / max(time.monotonic() - self.start, 1e-9):.2f} per wall second)")


def cmd_listen(args):
    tally = Tally(args.query)
    pyatspi.Registry.registerEventListener(tally, *TEXT_EVENTS)
    pump(0.3)  # the registry tells running programs about the new listener
    process = tally.process = start(args.program)
    loop = GLib.MainLoop()
    quiet = {"count": -1, "ticks": 0}

    def watch():
        if tally.exited is None:
            if process.poll() is not None:
                tally.exited = time.monotonic() - tally.start
            return True
        # drain what the bus still holds: stop after 1 s without an event, 30 s at most
        events = tally.events()
        quiet["ticks"] = quiet["ticks"] + 1 if events == quiet["count"] else 0
        quiet["count"] = events
        if quiet["ticks"] >= 10 or time.monotonic() - tally.start - tally.exited > 30:
            loop.quit()
            return False
        return True

    GLib.timeout_add(100, watch)
    for sig in (signal.SIGINT, signal.SIGTERM):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, lambda: (stop(process), False)[1])
    loop.run()
    tally.report()
    return process.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("tree", "check", "listen"):
        p = sub.add_parser(name)
        p.add_argument("--wait", type=float, default=20, help="seconds to wait for the window (tree, check)")
        if name == "listen":
            p.add_argument("--query", action="store_true", help="ask the source back on each text event, as a reader does")
        p.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.program:
        parser.error("no program given")
    return {"tree": cmd_tree, "check": cmd_check, "listen": cmd_listen}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
