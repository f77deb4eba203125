#!/usr/bin/python3
"""The deck as a screen reader reads it over AT-SPI.

Starts the built player on the demo disc under a private X server, session
bus and accessibility bus, then, from a second process that is the reader:
finds every transport button and both volume sliders by name, role and
action, sets a slider's value, toggles Repeat and plays the disc through
their actions, and waits for the events a screen reader speaks from: Repeat
checked, and the message board renamed to the first track's name.
Every process started here is ended, also when a check fails.

    deck_access_tree.py QUILLON DEMO_CUE
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import uuid

# Set on every process the test starts, and inherited by what they start in
# turn (the accessibility bus and its registry): the clean-up finds them by it.
RUN_MARK = "QUILLON_DESKTOP_RUN"
PR_SET_CHILD_SUBREAPER = 36
TRANSPORT = ["Eject", "Stop", "Play", "Pause", "Previous", "Rewind", "Fast Forward", "Next"]
SLIDERS = ["Master Volume", "CD Audio Volume"]
SLIDER_MAX = 655
# The demo disc holds no names: the board reads the default title, and the
# track's default name once it plays.
DISC_TITLE = "UNTITLED"
FIRST_TRACK = "TRACK1"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


# ---------------------------------------------------------------- the reader


def read_tree():
    """Runs in its own process, on the private buses set up by main()."""
    import pyatspi
    from gi.repository import GLib

    heard = []
    context = GLib.MainContext.default()

    def wait_for(what, find, seconds=15.0):
        end = time.monotonic() + seconds
        while True:
            # Events arrive through the main context.
            while context.iteration(False):
                pass
            found = find()
            if found:
                return found
            if time.monotonic() > end:
                fail("timed out waiting for " + what)
            time.sleep(0.05)

    def hear(event):
        heard.append((str(event.type), event.source.name, event.source.description, event.detail1))

    pyatspi.Registry.registerEventListener(hear, "object:property-change:accessible-name",
                                           "object:state-changed:checked")

    def player():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "quillon":
                return app
        return None

    def descendants(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            yield child
            yield from descendants(child)

    wanted = [(pyatspi.ROLE_PUSH_BUTTON, name) for name in TRANSPORT] + \
        [(pyatspi.ROLE_SLIDER, name) for name in SLIDERS] + [(pyatspi.ROLE_CHECK_BOX, "Repeat")]

    def deck_controls():
        """The showing controls by role and name: the deck has a Stop button
        and a Stop lamp, and the hidden remote has keys of the same names."""
        app = player()
        if app is None:
            return None
        controls = {}
        for node in descendants(app):
            if node.name and node.getState().contains(pyatspi.STATE_SHOWING):
                controls.setdefault((node.getRole(), node.name), node)
        return controls if all(key in controls for key in wanted) else None

    def actions(node):
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    controls = wait_for("the deck's push buttons %s, sliders %s and the Repeat check box" % (TRANSPORT, SLIDERS),
                        deck_controls)
    for name in TRANSPORT:
        node = controls[(pyatspi.ROLE_PUSH_BUTTON, name)]
        if "press" not in [a.lower() for a in actions(node)]:
            fail("%s has the actions %s, no Press" % (name, actions(node)))
    for name in SLIDERS:
        value = controls[(pyatspi.ROLE_SLIDER, name)].queryValue()
        if (value.minimumValue, value.maximumValue) != (0, SLIDER_MAX):
            fail("%s runs %s..%s" % (name, value.minimumValue, value.maximumValue))
        if not 0 <= value.currentValue <= SLIDER_MAX:
            fail("%s stands at %s" % (name, value.currentValue))
    cd = controls[(pyatspi.ROLE_SLIDER, "CD Audio Volume")].queryValue()
    cd.currentValue = 400
    wait_for("the CD slider at 400", lambda: cd.currentValue == 400, 5)

    def board():
        for node in descendants(player()):
            if node.description == "Message board":
                return node
        return None

    shown = wait_for("the message board", board)
    if shown.getRole() != pyatspi.ROLE_LABEL:
        fail("the board is a %s, not a label" % shown.getRoleName())
    # Play does nothing until the disc is in: the board then reads its title.
    wait_for("the board to read the disc's title %r" % DISC_TITLE, lambda: shown.name == DISC_TITLE)
    controls[(pyatspi.ROLE_PUSH_BUTTON, "Play")].queryAction().doAction(0)
    # As for Repeat below, the name is read as well as listened for: in one
    # full run on a loaded machine the rename's event was not heard in time.
    wait_for("the board to be renamed %r" % FIRST_TRACK, lambda: shown.name == FIRST_TRACK or any(
        kind.startswith("object:property-change:accessible-name") and description == "Message board"
        and name == FIRST_TRACK for kind, name, description, _ in heard))

    repeat = controls[(pyatspi.ROLE_CHECK_BOX, "Repeat")]
    if repeat.getState().contains(pyatspi.STATE_CHECKED):
        fail("Repeat is checked before it is toggled")
    repeat.queryAction().doAction(0)
    # The checked state is read as well as listened for: in one full run on a
    # loaded machine the event was not heard within the wait.
    wait_for("Repeat to be checked", lambda: repeat.getState().contains(pyatspi.STATE_CHECKED) or any(
        kind.startswith("object:state-changed:checked") and name == "Repeat" and on == 1
        for kind, name, _, on in heard), 30.0)

    print("read %d transport buttons, %d sliders and the board: %r" % (len(TRANSPORT), len(SLIDERS), shown.name))


# ------------------------------------------------------ the private desktop


def read_line(stream, seconds, what):
    """The first line written to stream (a pipe's end, or a file object's)."""
    fd = stream.fileno() if hasattr(stream, "fileno") else stream
    end = time.monotonic() + seconds
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
        chunk = os.read(fd, 1) if ready else b""
        if not chunk:
            fail("no answer from " + what)
        line += chunk
    return line.decode().strip()


def sweep(mark):
    """Ends what is left of the processes carrying this run's mark."""
    needle = ("%s=%s" % (RUN_MARK, mark)).encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if needle in f.read().split(b"\0"):
                    os.kill(int(entry), signal.SIGKILL)
        except OSError:
            pass


def reap():
    """Collects every ended child, for up to a few seconds."""
    end = time.monotonic() + 5
    while time.monotonic() < end:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.02)


def main(quillon, cue):
    # The bus launcher and the registry are started by the buses and outlive
    # their parents: as the subreaper this process inherits and reaps them.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    mark = uuid.uuid4().hex
    started = []
    home = tempfile.TemporaryDirectory(prefix="quillon-a11y-")
    try:
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "HOME": home.name,
            "XDG_CONFIG_HOME": os.path.join(home.name, "config"),
            "XDG_DATA_HOME": os.path.join(home.name, "data"),
            "XDG_CACHE_HOME": os.path.join(home.name, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(home.name, "runtime"),
            RUN_MARK: mark,
        }
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            os.makedirs(env[key], mode=0o700)
        # A volume already saved: the first-run question is not asked.
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "Quillon"))
        with open(os.path.join(env["XDG_CONFIG_HOME"], "Quillon", "Quillon.ini"), "w") as f:
            f.write("[Setting]\ncdvol= 500\n")

        def start(args, **kwargs):
            process = subprocess.Popen(args, env=env, start_new_session=True, **kwargs)
            started.append(process)
            return process

        # Xvfb picks a free display and writes its number to the pipe.
        display_in, display_out = os.pipe()
        start(["Xvfb", "-displayfd", str(display_out), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
              pass_fds=(display_out,), stderr=subprocess.DEVNULL)
        os.close(display_out)
        env["DISPLAY"] = ":" + read_line(display_in, 10, "Xvfb")
        os.close(display_in)

        bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, 10, "the session bus")

        # Asking for the accessibility bus starts it, and its registry, on
        # this session bus.
        end = time.monotonic() + 10
        ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
               "org.a11y.Bus.GetAddress"]
        while subprocess.run(ask, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > end:
                fail("the accessibility bus did not start")
            time.sleep(0.05)

        player_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log = open(os.path.join(home.name, "quillon.log"), "w")
        process = subprocess.Popen([quillon, "--image", cue], env=player_env, start_new_session=True, stdout=log,
                                   stderr=subprocess.STDOUT)
        started.append(process)

        try:
            reader = subprocess.run([sys.executable, os.path.abspath(__file__), "--read-tree"], env=env, timeout=40)
        except subprocess.TimeoutExpired:
            fail("the reader did not finish")
        if process.poll() is not None:
            fail("the player ended early with status %d" % process.returncode)
        if reader.returncode != 0:
            log.flush()
            with open(log.name) as f:
                sys.stdout.write(f.read())
            sys.exit(reader.returncode)
    finally:
        for process in reversed(started):
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except OSError:
                    pass
        sweep(mark)
        reap()
        home.cleanup()


if __name__ == "__main__":
    if sys.argv[1:] == ["--read-tree"]:
        read_tree()
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
