#!/usr/bin/env python3
"""Start of the program against a bare Qt window, side by side under one X server; with
--label also against a bare window showing one line of text.

Runs the two programs in turn (interleaved, in ABBA order, so that drifts of the machine and
the after-effects of one program's exit hit both alike),
warm and with the page cache of their files dropped before each run, and prints for each
the median time from exec to the first paint of its window, the median peak RSS and the
ratios. The time is taken by the preloaded first-paint probe; the peak RSS is that of the
whole short session (start, first paint, a moment of idling, quit), from wait4.
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_session_bus():
    """A desktop session has a message bus; without one, Qt's accessibility bridge tries to
    start one at every program start."""
    if not shutil.which("dbus-daemon"):
        return None, None
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return bus, bus.stdout.readline().strip()


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    window_manager = None
    wm = shutil.which("openbox")
    if wm:
        window_manager = subprocess.Popen([wm, "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    return server, window_manager, display


def files_of(program):
    """The files a start reads: the executable, its libraries, Qt's plugins, fonts and their caches."""
    files = {os.path.realpath(program)}
    for line in subprocess.run(["ldd", program], capture_output=True, text=True).stdout.splitlines():
        parts = line.split("=>")
        path = (parts[1] if len(parts) > 1 else parts[0]).split("(")[0].strip()
        if path.startswith("/"):
            files.add(os.path.realpath(path))
    patterns = ["/usr/lib/*/qt6/plugins/**/*.so", "/usr/share/fonts/**/*", "/var/cache/fontconfig/*",
                "/etc/fonts/**/*", "/usr/share/fontconfig/**/*", "/usr/share/qt6/translations/*",
                "/usr/share/X11/locale/**/*", "/usr/lib/locale/**/*",
                os.path.expanduser("~/.cache/fontconfig/*")]
    for pattern in patterns:
        files.update(os.path.realpath(p) for p in glob.glob(pattern, recursive=True))
    return sorted(f for f in files if os.path.isfile(f))


def drop_cache(files):
    for path in files:
        try:
            fd = os.open(path, os.O_RDONLY)
        except OSError:
            continue
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def run_once(program, env, log):
    """Seconds from exec to the first paint, and the peak RSS in MiB."""
    open(log, "w").close()
    pid = os.fork()
    if pid == 0:
        child_env = dict(env)
        start = time.monotonic_ns()
        child_env["STARTUP_EXEC_NS"] = str(start)
        with open(log, "w") as out:
            out.write(f"{start}\n")
        os.execve(program, [program], child_env)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed: {status}")
    with open(log) as f:
        marks = [int(line) for line in f if line.strip()]
    if len(marks) != 2:
        sys.exit(f"{program}: no first paint noted")
    return (marks[1] - marks[0]) / 1e9, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--label", help="a bare window with one label, the floor of a start "
                        "that shows text")
    parser.add_argument("--probe", required=True)
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    server, window_manager, display = start_display()
    bus, bus_address = start_session_bus()
    try:
        log = tempfile.mktemp(prefix="first-paint-")
        runtime = tempfile.mkdtemp(prefix="startup-runtime-")
        env = dict(os.environ, DISPLAY=display, LD_PRELOAD=os.path.realpath(args.probe),
                   FIRST_PAINT_LOG=log, XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        if bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
        programs = {"formcutter": args.program, "bare window": args.bare}
        if args.label:
            programs["bare window with a label"] = args.label
        cold_files = sorted(set().union(*(files_of(p) for p in programs.values())) |
                            {os.path.realpath(args.probe)})
        print(f"X server {display}, window manager: "
              f"{'openbox' if window_manager else 'none (openbox not installed)'}, "
              f"session bus: {'yes' if bus else 'none'}; "
              f"{args.runs} interleaved runs each; cold runs drop the cache of {len(cold_files)} files")
        for name in programs.values():  # the first start of all fills the font caches
            run_once(name, env, log)
        for mode in ("warm", "cold"):
            times = {name: [] for name in programs}
            rss = {name: [] for name in programs}
            for run in range(args.runs):
                # ABBA order: neither program always follows the other's exit
                order = list(programs.items())
                for name, program in (order if run % 2 == 0 else order[::-1]):
                    if mode == "cold":
                        drop_cache(cold_files)
                    t, m = run_once(program, env, log)
                    times[name].append(t)
                    rss[name].append(m)
            med = {name: statistics.median(times[name]) * 1000 for name in programs}
            mem = {name: statistics.median(rss[name]) for name in programs}
            for yardstick in list(programs)[1:]:
                print(f"{mode}: exec to first paint  formcutter {med['formcutter']:.1f} ms, "
                      f"{yardstick} {med[yardstick]:.1f} ms, "
                      f"ratio {med['formcutter'] / med[yardstick]:.2f}")
                print(f"{mode}: peak RSS             formcutter {mem['formcutter']:.1f} MiB, "
                      f"{yardstick} {mem[yardstick]:.1f} MiB, "
                      f"ratio {mem['formcutter'] / mem[yardstick]:.2f}")
        os.unlink(log)
        shutil.rmtree(runtime, ignore_errors=True)
    finally:
        for process in (bus, window_manager, server):
            if process:
                process.terminate()
                process.wait()


if __name__ == "__main__":
    main()
