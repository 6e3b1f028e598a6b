"""The Windows bundle under Wine beside the Linux build, in one run, on a display (xvfb-run):
xvfb-run -a python3 bench/windows.py build/stage build-windows/stage [--repetitions N]

  split          kelmora-query BASEDIR with no commands: start, the split of the bundled national
                 file, the prefecture list, the files removed, the end
  start          kelmora-query with no arguments (the usage line): the program's start alone, on
                 Wine Wine's own start of a program
  nothing new    the update checker as Kelmora starts it, from its start to the handshake folder
                 removed, when the source answers 304 to the conditional request (serve.py on
                 127.0.0.1)

Each figure is the median of N runs, the two systems taking turns. The split's ratio leaves out
each system's start: (split - start) under Wine against the same on Linux, target <= 1.5.
Timed figures mean something only on an idle machine, so this is run by hand, never as a test.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# A Wine program started within a moment of another's end takes about 50 ms longer to start
# (seen with Wine 8 here, whatever the program): each run waits this long first, so that every
# start costs the same and the start run's figure is the one to take off the split's.
SETTLE_SECONDS = 0.3


def timed(command, **kwargs):
    time.sleep(SETTLE_SECONDS)
    start = time.perf_counter()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
    return time.perf_counter() - start


def windows_path(path):
    return subprocess.run(["winepath", "-w", path], check=True, capture_output=True, text=True).stdout.strip()


def windows_env(name):
    value = subprocess.run(["wine", "cmd", "/c", "echo", f"%{name}%"], check=True, capture_output=True,
                           text=True).stdout.strip()
    return subprocess.run(["winepath", "-u", value], check=True, capture_output=True, text=True).stdout.strip()


class Checker:
    """One system's checker against the source: Run() times one check with nothing new."""

    def __init__(self, command, handshake, state, env):
        self.command, self.handshake, self.state, self.env = command, handshake, state, env

    def run(self):
        os.makedirs(self.handshake, exist_ok=True)
        time.sleep(SETTLE_SECONDS)
        start = time.perf_counter()
        process = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = start + 60
        while os.path.exists(self.handshake):
            if time.perf_counter() > deadline:
                process.kill()
                sys.exit(f"{self.command[-1]}: the handshake folder {self.handshake} stayed")
            time.sleep(0.0005)
        elapsed = time.perf_counter() - start
        if process.wait(timeout=60) != 0:
            sys.exit(f"{self.command[-1]}: the check failed")
        return elapsed

    def forget_last_check(self):
        with open(self.state, encoding="utf-8") as f:
            lines = [("checked=0" if line.startswith("checked=") else line.rstrip("\r\n")) for line in f]
        with open(self.state, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux_stage")
    parser.add_argument("windows_stage")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    linux, windows = os.path.abspath(args.linux_stage), os.path.abspath(args.windows_stage)
    os.environ.setdefault("WINEPREFIX", os.path.join(REPO, "build-windows", "wine"))
    os.environ["WINEDEBUG"] = "-all"
    subprocess.run([os.path.join(REPO, "scripts", "wine-prefix.sh")], check=True)
    # Apart from this script's output, which the server would hold open.
    subprocess.run(["wineserver", "--persistent"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    scratch = tempfile.mkdtemp()
    server = None
    try:
        # Warmed with one program whose output goes nowhere: Wine's services start with it and
        # would hold the pipes of a captured run.
        subprocess.run(["wine", "cmd", "/c", "exit"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        base = os.path.join(scratch, "base")
        os.makedirs(os.path.join(base, "data"))
        shutil.copy(os.path.join(linux, "data", "KEN_ALL.CSV"), os.path.join(base, "data"))
        wine_base = windows_path(base)

        root = os.path.join(scratch, "root")
        os.makedirs(root)
        subprocess.run([sys.executable, "-c", "import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w', "
                        "zipfile.ZIP_DEFLATED).write(sys.argv[2], 'KEN_ALL.CSV')",
                        os.path.join(root, "ken_all.zip"), os.path.join(linux, "data", "KEN_ALL.CSV")], check=True)
        port_file = os.path.join(scratch, "port")
        server = subprocess.Popen([sys.executable, os.path.join(REPO, "tests", "updprobe", "serve.py"), "--root", root,
                                   "--log", os.path.join(scratch, "log"), "--port-file", port_file, "--lifetime", "3600"])
        while not os.path.exists(port_file):
            time.sleep(0.05)
        with open(port_file) as f:
            url = f"http://127.0.0.1:{f.read().strip()}/zip/ken_all.zip"

        linux_env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(scratch, "run"),
                         XDG_CACHE_HOME=os.path.join(scratch, "cache"), KELMORA_UPDATE_URL=url)
        os.makedirs(linux_env["XDG_RUNTIME_DIR"], mode=0o700)
        wine_cache = os.path.join(windows_env("LOCALAPPDATA"), "kelmora")
        shutil.rmtree(wine_cache, ignore_errors=True)
        checkers = {
            "Linux": Checker([os.path.join(linux, "sub_program", "updprobe")],
                             os.path.join(linux_env["XDG_RUNTIME_DIR"], "kelmora"),
                             os.path.join(linux_env["XDG_CACHE_HOME"], "kelmora", "updprobe.state"), linux_env),
            "Wine": Checker(["wine", os.path.join(windows, "sub_program", "updprobe.exe")],
                            os.path.join(windows_env("TEMP"), "kelmora"), os.path.join(wine_cache, "updprobe.state"),
                            dict(os.environ, KELMORA_UPDATE_URL=url)),
        }
        for system, checker in checkers.items():
            print(f"first check on {system}", file=sys.stderr)
            checker.run()  # the first check fetches the zip and keeps its validators

        query = {"Linux": [os.path.join(linux, "kelmora-query")],
                 "Wine": ["wine", os.path.join(windows, "kelmora-query.exe")]}
        bases = {"Linux": base, "Wine": wine_base}
        samples = {}
        for _ in range(args.repetitions):
            for system in ("Linux", "Wine"):
                samples.setdefault((system, "start"), []).append(timed(query[system]))
                samples.setdefault((system, "split"), []).append(timed(query[system] + [bases[system]]))
                checkers[system].forget_last_check()
                samples.setdefault((system, "nothing new"), []).append(checkers[system].run())
        median = {key: statistics.median(values) for key, values in samples.items()}

        print(f"{'run':<14}{'Linux':>10}{'Wine':>10}{'ratio':>8}")
        for what in ("start", "split", "nothing new"):
            linux_s, wine_s = median[("Linux", what)], median[("Wine", what)]
            print(f"{what:<14}{linux_s * 1000:>8.1f}ms{wine_s * 1000:>8.1f}ms{wine_s / linux_s:>8.2f}")
        linux_split = median[("Linux", "split")] - median[("Linux", "start")]
        wine_split = median[("Wine", "split")] - median[("Wine", "start")]
        ratio = wine_split / linux_split
        print(f"split without the start: Linux {linux_split * 1000:.1f} ms, Wine {wine_split * 1000:.1f} ms, "
              f"ratio {ratio:.2f} (target <= 1.5: {'met' if ratio <= 1.5 else 'missed'})")
        return 0 if ratio <= 1.5 else 1
    finally:
        if server:
            server.kill()
        subprocess.run(["wineserver", "--kill"], capture_output=True)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
