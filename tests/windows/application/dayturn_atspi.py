#!/usr/bin/env python3
"""The day turns as a screen reader sees it.

The windows program runs on its own Xvfb, a private session bus and the AT-SPI bus started on
it, with Qt's accessibility on, under libfaketime from 31.12.2027 23:59:30. Through the
accessibility bus, as a screen reader reads them, the reminder window's heading and lists must
come to read what `kalender --list` prints for the new day after midnight, its title must name
the day, and the Calendar window's one selected cell must be the new day; the same after the
clock jumps a day forward and back (the faketime offset stands in a file that is rewritten).

Usage: dayturn_atspi.py KALENDER FAKETIME_LIBRARY BUS_LAUNCHER
Run by dayturn_atspi.sh, which finds the tools or skips.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KALENDER, FAKETIME_LIBRARY, BUS_LAUNCHER = sys.argv[1:4]
DEADLINE = 90  # seconds for any one thing to come about, generous for a loaded machine
DAY = 24 * 3600

CALENDAR_LINES = [
    "31.12.2027;28.12.2027;18:00;Silvesterfeier",
    "01.01.2028;30.12.2027;11:00;Neujahrsempfang",
    "02.01.2028;01.01.2028;;Papiermüll",
    "05.01.xx7d;01.01.xx;19:00;Chor",
]
BIRTHDAY_LINES = ["31.12.xx;;1950;Anna", "01.01.xx;;1980;Bernd", "02.01.xx;31.12.xx;1990;Clara"]
XTRADATE_LINES = [
    "01.01.xx;27.12.xx;0000;F;Neujahr",
    "31.12.xx;;0000;B;Silvester",
    "06.01.xx;02.01.xx;0000;F;Heilige Drei Könige",
]

SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def wait_for(what, condition, deadline=DEADLINE, interval=0.1):
    """Polls condition, which returns (done, detail), until done; fails with the last detail."""
    end = time.monotonic() + deadline
    while True:
        done, detail = condition()
        if done:
            return detail
        if time.monotonic() > end:
            fail(f"{what} within {deadline} s; last seen:\n{detail}")
        time.sleep(interval)


class Session:
    """The test's own display, session bus, accessibility bus, clock, data and home."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="kalender-atspi-")
        self.processes = []
        self.data = self.path("data")
        self.clock = os.path.join(self.root, "faketime")
        self.offset = 0
        home = self.path("home")
        runtime = self.path("run")
        os.chmod(runtime, 0o700)
        env = {
            key: value
            for key, value in os.environ.items()
            if key in ("PATH", "TZ", "LANG", "LC_ALL", "LANGUAGE", "ASAN_OPTIONS", "UBSAN_OPTIONS")
        }
        env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=self.path("home/.config"),
            XDG_DATA_HOME=self.path("home/.local/share"),
            XDG_CACHE_HOME=self.path("home/.cache"),
            XDG_STATE_HOME=self.path("home/.local/state"),
            GSETTINGS_BACKEND="memory",
        )
        env.setdefault("TZ", "UTC")
        env.setdefault("LANG", "C.UTF-8")
        self.env = env

    def path(self, name):
        full = os.path.join(self.root, name)
        os.makedirs(full, exist_ok=True)
        return full

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), **kwargs)
        self.processes.append(process)
        return process

    def start_display(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.root, "xvfb.log"), "w")
        self.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,),
            stdout=log,
            stderr=log,
        )
        os.close(write_end)
        number = b""
        end = time.monotonic() + DEADLINE
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            fail("Xvfb did not start: " + open(log.name).read())
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_session_bus(self):
        config = os.path.join(self.root, "session.conf")
        with open(config, "w") as file:
            file.write(SESSION_BUS_CONFIG.format(dir=self.path("bus"), services=self.path("services")))
        bus = self.start(
            ["dbus-daemon", "--nofork", "--print-address=1", "--config-file=" + config],
            stdout=subprocess.PIPE,
        )
        address = bus.stdout.readline().decode().strip()
        if not address:
            fail("the private session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_accessibility_bus(self):
        self.start([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"])

        def address():
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            text = reply.stdout.strip()
            return (reply.returncode == 0 and text.startswith("unix:"), text or reply.stderr)

        # Qt 6.4 joins the bus only when it asks the session bus for the address itself: with
        # AT_SPI_BUS_ADDRESS set it connects but never embeds its tree in the registry.
        wait_for("the accessibility bus to come up", address)

    def write_data(self):
        for name, lines in (
            ("SETTING.TXT", ["ShowBoth", "1"]),
            ("CALENDAR.TXT", CALENDAR_LINES),
            ("BIRTHDAY.TXT", BIRTHDAY_LINES),
            ("XTRADATE.TXT", XTRADATE_LINES),
        ):
            with open(os.path.join(self.data, name), "w", encoding="cp1252", newline="\r\n") as file:
                file.write("\n".join(lines) + "\n")

    def set_clock(self, offset):
        self.offset = offset
        with open(self.clock, "w") as file:
            file.write(("+" if offset >= 0 else "") + str(offset) + "\n")

    def faked_env(self):
        env = dict(self.env)
        env.update(
            LD_PRELOAD=FAKETIME_LIBRARY,
            FAKETIME_TIMESTAMP_FILE=self.clock,
            FAKETIME_NO_CACHE="1",
            DONT_FAKE_MONOTONIC="1",
            QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_ACCESSIBILITY="1",
        )
        return env

    def listed(self):
        """What `kalender --list` prints now, on the same faked clock."""
        result = subprocess.run([KALENDER, "--list", "--data-dir", self.data], env=self.faked_env(),
                                capture_output=True, timeout=DEADLINE)
        if result.returncode != 0:
            fail("kalender --list failed: " + result.stderr.decode(errors="replace"))
        return result.stdout.decode("utf-8")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def main():
    session = Session()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        run(session)
    finally:
        session.stop()


def run(session):
    session.start_display()
    session.start_session_bus()
    session.start_accessibility_bus()
    session.write_data()
    os.environ.update(session.env)
    for key in ("WAYLAND_DISPLAY",):
        os.environ.pop(key, None)
    import pyatspi  # reads the buses from the environment
    from gi.repository import Atspi

    Atspi.set_timeout(20000, 60000)  # a loaded machine answers late, not never
    start = time.mktime((2027, 12, 31, 23, 59, 30, 0, 0, -1))
    session.set_clock(int(start - time.time()))
    program = session.start([KALENDER, "--data-dir", session.data], env=session.faked_env())
    desktop = pyatspi.Registry.getDesktop(0)
    reader = ScreenReader(desktop, program, pyatspi)

    old_day = session.listed()
    old_heading = old_day.split("\n")[0]
    reader.wait_until_it_reads(old_day, "31.12.2027", "before midnight")
    checked = 1
    for jump, day in ((0, "01.01.2028"), (DAY, "02.01.2028"), (-DAY, "01.01.2028")):
        if jump:
            session.set_clock(session.offset + jump)
        # What the program prints for the new day, once the faked clock has reached it.
        listed = wait_for(f"kalender --list to list {day}",
                          lambda: (lambda text: (text.split("\n")[0] != old_heading, text))(
                              session.listed()))
        reader.wait_until_it_reads(listed, day, "after the turn to " + day)
        old_heading = listed.split("\n")[0]
        checked += 1
    print(f"PASS: the screen reader read {checked} days as kalender --list lists them", flush=True)


class ScreenReader:
    """Reads the program's windows through the accessibility bus, uncached, as they are now."""

    def __init__(self, desktop, program, pyatspi):
        self.desktop = desktop
        self.program = program
        self.pyatspi = pyatspi

    def application(self):
        self.desktop.clear_cache()
        for app in self.desktop:
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def windows(self):
        app = self.application()
        if app is None:
            return None, None
        app.clear_cache()
        reminder = calendar = None
        for window in app:
            roles = [child.getRole() for child in window if child is not None]
            if self.pyatspi.ROLE_LIST in roles:
                reminder = window
            elif any(self.cells(window)):
                calendar = window
        return reminder, calendar

    def cells(self, window):
        for child in window:
            if child is None:
                continue
            for part in child:
                if part is not None and part.getRole() == self.pyatspi.ROLE_TABLE_CELL:
                    yield part

    def reminder_text(self, reminder):
        """The reminder window as --list writes it: each list under the label before it."""
        sections = []
        heading = None
        for child in reminder:
            role = child.getRole()
            if role == self.pyatspi.ROLE_LABEL:
                heading = child.name
            elif role == self.pyatspi.ROLE_LIST:
                sections.append([heading] + [item.name for item in child if item is not None])
        return sections

    def read(self, listed, day):
        """What differs between the windows and what --list lists for day, or None."""
        if self.program.poll() is not None:
            fail(f"the program ended with status {self.program.returncode}")
        reminder, calendar = self.windows()
        if reminder is None or calendar is None:
            app = self.application()
            shown = [] if app is None else [f"{w.getRoleName()} {w.name!r}" for w in app]
            return f"the two windows are not both on the accessibility bus yet: {shown}"
        sections = self.reminder_text(reminder)
        expected = [block.split("\n") for block in listed.rstrip("\n").split("\n\n")]
        # The sections in the order --list prints them, found by their headings.
        by_heading = {section[0]: section for section in sections[1:]}
        ordered = sections[:1] + [by_heading.get(block[0], [None]) for block in expected[1:]]
        if ordered != expected:
            return f"the reminder window reads {sections}, kalender --list prints {expected}"
        if day not in reminder.name:
            return f"the reminder window's title {reminder.name!r} does not name {day}"
        selected = [cell for cell in self.cells(calendar)
                    if cell.getState().contains(self.pyatspi.STATE_SELECTED)]
        described = [f"{cell.name} ({cell.description})" for cell in selected]
        if len(selected) != 1:
            return f"the Calendar window has {len(selected)} selected cells: {described}"
        date = selected[0].description.split("; ")[0]
        if not date.endswith(", " + day) or selected[0].name != str(int(day[:2])):
            return f"the Calendar window selects {described[0]}, not {day}"
        return None

    def wait_until_it_reads(self, listed, day, when):
        def matches():
            try:
                difference = self.read(listed, day)
            except Exception as error:  # a window that goes away while it is read
                difference = f"reading failed: {error}"
            return (difference is None, difference)

        wait_for(f"{when}: the windows to read what kalender --list lists for {day}", matches)
        print(f"ok: {when}, the windows read the list of {day}", flush=True)


if __name__ == "__main__":
    main()
