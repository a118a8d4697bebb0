#!/usr/bin/env python3
"""Runs every JACK end-to-end test executable many times the way a small, loaded CI machine
would: pinned to two cores with busy loops on the same cores, each lane of cores with a JACK
server of its own. Prints for each test how many runs passed, and keeps the output of every
failed run (with a backtrace where it crashed and gdb is there) under BUILD/stress/.

  scripts/stress-jack.py [--build build] [--runs 20] [--busy 4] [--lanes 1] [--only REGEX]

Lane k takes cores 2k and 2k+1. The tests that start and stop servers of their own (their names
are fixed per build folder) all run in lane 0, one after another. JACK keeps one registry of eight
servers for the whole machine: with the fault tests' own server beside the lanes', five lanes at
most leave room for one more server elsewhere."""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
STOPPING = threading.Event()
SERVER_SCRIPT = HERE.parent / "tests" / "support" / "jack-server.sh"


def jack_tests(build, only):
    listing = subprocess.run(["ctest", "--test-dir", str(build), "-L", "midi", "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = []
    for t in json.loads(listing)["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        if t["name"].startswith("jack_server_") or (only and not re.search(only, t["name"])):
            continue
        env = dict(e.split("=", 1) for e in props.get("ENVIRONMENT", []))
        tests.append({
            "name": t["name"],
            "command": t["command"],
            "env": env,
            "cwd": props.get("WORKING_DIRECTORY", str(build)),
            "timeout": float(props.get("TIMEOUT", 300)),
            "own_server": "jack" not in (props.get("FIXTURES_REQUIRED") or []),
        })
    return tests


def busy_loops(cores, count):
    return [subprocess.Popen(["taskset", "-c", cores, "sh", "-c", "while :; do :; done"]) for _ in range(count)]


def backtrace(test, env, log):
    """Runs the test once more under gdb for the backtrace of a crash, if gdb is there."""
    if not shutil.which("gdb"):
        return
    with open(log, "a") as out:
        out.write("\n==== again under gdb ====\n")
        out.flush()
        subprocess.run(["gdb", "-q", "-batch", "-ex", "run", "-ex", "thread apply all bt 30", "--args"] + test["command"],
                       cwd=test["cwd"], env=env, stdout=out, stderr=subprocess.STDOUT, timeout=test["timeout"] * 3)


class Lane:
    def __init__(self, index, build, runs, busy, results, lock):
        self.index, self.runs, self.busy = index, runs, busy
        self.cores = f"{2 * index},{2 * index + 1}"
        self.server = f"vexmora-stress-{os.getuid()}-{index}"
        self.dir = build / "stress" / f"lane{index}"
        self.logs = build / "stress"
        self.tests = []
        self.results, self.lock = results, lock

    def server_env(self):
        return dict(os.environ, JACK_DEFAULT_SERVER=self.server, JACK_NO_START_SERVER="1",
                    JACK_NO_AUDIO_RESERVATION="1")

    def start_server(self):
        # JACK keeps a registry of eight servers for the whole machine: others' may hold it a while.
        for _ in range(60):
            if subprocess.run(["taskset", "-c", self.cores, str(SERVER_SCRIPT), "start", self.server, str(self.dir), "10000"],
                              env=self.server_env()).returncode == 0:
                return
            time.sleep(5)
        raise RuntimeError(f"lane {self.index}: the JACK server {self.server} did not start")

    def stop_server(self):
        subprocess.run([str(SERVER_SCRIPT), "stop", self.server, str(self.dir)], env=self.server_env())

    def server_alive(self):
        return subprocess.run(["jack_wait", "-c"], env=self.server_env(), capture_output=True,
                              text=True).stdout.strip().startswith("running")

    def run(self):
        self.dir.mkdir(parents=True, exist_ok=True)
        loops = busy_loops(self.cores, self.busy)
        try:
            self.start_server()
            for test in self.tests:
                for run in range(1, self.runs + 1):
                    if STOPPING.is_set():
                        return
                    self.run_once(test, run)
        finally:
            self.stop_server()
            for loop in loops:
                loop.kill()

    def run_once(self, test, run):
        env = dict(os.environ)
        env.update(test["env"])
        env["XDG_CONFIG_HOME"] = str(self.dir / "config")
        if not test["own_server"]:
            env["JACK_DEFAULT_SERVER"] = self.server
            if not self.server_alive():
                self.start_server()
        log = self.logs / f"{test['name']}-{run}.log"
        started = time.monotonic()
        with open(log, "w") as out:
            try:
                rc = subprocess.run(["taskset", "-c", self.cores] + test["command"], cwd=test["cwd"], env=env,
                                    stdout=out, stderr=subprocess.STDOUT, timeout=test["timeout"] * 3).returncode
            except subprocess.TimeoutExpired:
                rc = "timeout"
        seconds = time.monotonic() - started
        if rc == 0:
            log.unlink()
        elif isinstance(rc, int) and (rc < 0 or rc >= 128):
            backtrace(test, env, log)
        with self.lock:
            self.results.setdefault(test["name"], []).append((rc, seconds))
            print(f"lane {self.index}: {test['name']} run {run}: {'ok' if rc == 0 else 'FAILED ' + str(rc)}"
                  f" ({seconds:.1f} s)", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", type=Path)
    parser.add_argument("--runs", default=20, type=int)
    parser.add_argument("--busy", default=4, type=int, help="busy loops on each lane's two cores")
    parser.add_argument("--lanes", default=1, type=int)
    parser.add_argument("--only", help="only the tests whose names match")
    args = parser.parse_args()
    if 2 * args.lanes > os.cpu_count():
        sys.exit(f"{args.lanes} lanes need {2 * args.lanes} cores; this machine has {os.cpu_count()}")

    build = args.build.resolve()
    (build / "stress").mkdir(exist_ok=True)
    for old in (build / "stress").glob("*.log"):
        old.unlink()
    results, lock = {}, threading.Lock()
    lanes = [Lane(i, build, args.runs, args.busy, results, lock) for i in range(args.lanes)]
    shared = [t for t in jack_tests(build, args.only) if not t["own_server"]]
    lanes[0].tests = [t for t in jack_tests(build, args.only) if t["own_server"]]
    # The longest first, each to the lane with the least so far (a test's time limit stands for
    # its length); lane 0 starts with the tests of servers of their own.
    load = [sum(t["timeout"] for t in lanes[0].tests)] + [0.0] * (args.lanes - 1)
    for test in sorted(shared, key=lambda t: -t["timeout"]):
        lane = min(range(args.lanes), key=lambda k: load[k])
        lanes[lane].tests.append(test)
        load[lane] += test["timeout"]
    # Stopped by a signal, each lane ends after its current run and takes its server and busy
    # loops with it: killed outright, both would outlive the script.
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: STOPPING.set())
    threads = [threading.Thread(target=lane.run) for lane in lanes]
    for t in threads:
        t.start()
    for t in threads:
        while t.is_alive():
            t.join(1)

    print(f"\n{args.runs} runs each on two cores with {args.busy} busy loops:")
    failed = 0
    for name in sorted(results):
        runs = results[name]
        passed = sum(1 for rc, _ in runs if rc == 0)
        failed += len(runs) - passed
        codes = sorted({str(rc) for rc, _ in runs if rc != 0})
        mean = sum(s for _, s in runs) / len(runs)
        print(f"  {name}: {passed} of {len(runs)} passed, mean {mean:.1f} s" + (f"; failures: {', '.join(codes)}" if codes else ""))
    if failed:
        print(f"the failed runs' output: {build / 'stress'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
