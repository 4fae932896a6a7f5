#!/usr/bin/env python3
"""Soak test: many simulator sessions of the shipped scene with random seeds and random scripts.

Half the sessions play on one preference file, one after another, as a player's device would; the
other half start from a fresh in-memory store, several at a time. Reports crashes, exit codes, the
peak memory of any session, and the saved-counter invariants: no saved counter is negative, and on
the shared file "GameCounter" rises by exactly the number of scene loads of each session (a load in
the session's very last frame never has the first frame in which it counts itself).

    scripts/soak.py [--runs 1000] [--jobs 4] [--binary build/app/stillshot] [--seed 1]

Exits 1 when any session crashed, exited other than 0, or broke an invariant. Not part of the suite.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

COUNTERS = ["TotalCoins", "LevelCount", "LastLevelStatus", "ReplayCount", "LastPlayedLevel", "GameCounter",
            "SelectedGunIndex", "SelectedSkinIndex"]
CALLS = ["GameHandler.Started", "GameHandler.TaskCollect", "GameHandler.PlayerDeath", "GameHandler.Action",
         "GameHandler.GetInformation", "GameHandler.MissionCompleted"]
KEYS = ["R", "Space", "LeftShift"]
LEVELS = 24


def random_script(rng):
    steps = []
    at = 0.0
    for _ in range(rng.randint(3, 30)):
        at += rng.choice([0.0, 0.05, 0.2, 0.5, 1.0, 2.0])
        kind = rng.choice(["call", "call", "joystick", "touchpad", "key", "teleport"])
        step = {"at": round(at, 3)}
        if kind == "call":
            step["call"] = rng.choice(CALLS)
        elif kind in ("joystick", "touchpad"):
            step[kind] = [round(rng.uniform(-1, 1), 2), round(rng.uniform(-1, 1), 2)] if rng.random() < 0.8 else [0, 0]
        elif kind == "key":
            step["key"] = rng.choice(KEYS)
        else:
            step["teleport"] = "Level/Level %02d/%s" % (rng.randrange(LEVELS), rng.choice(["Item", "Door"]))
        steps.append(step)
    return {"steps": steps}


def measured(binary, folder, index, rng, prefs):
    """Runs one session; its peak resident memory comes from the kernel."""
    script = random_script(rng)
    seed = rng.randrange(2**32)
    seconds = rng.choice([3, 5, 8, 12, 20])
    script_file = os.path.join(folder, "script-%d.json" % index)
    with open(script_file, "w") as out:
        json.dump(script, out)
    trace_file = os.path.join(folder, "trace-%d.jsonl" % index)
    args = [binary, "sim", "--seed", str(seed), "--script", script_file, "--seconds", str(seconds),
            "--trace", trace_file]
    if prefs:
        args += ["--prefs", prefs]
    out_file = os.path.join(folder, "out-%d.txt" % index)
    err_file = os.path.join(folder, "err-%d.txt" % index)
    with open(out_file, "wb") as out, open(err_file, "wb") as err:
        pid = os.posix_spawn(binary, args, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, out.fileno(), 1), (os.POSIX_SPAWN_DUP2, err.fileno(), 2)])
        _, status, usage = os.wait4(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    with open(out_file, encoding="utf-8", errors="replace") as f:
        stdout = f.read()
    with open(err_file, encoding="utf-8", errors="replace") as f:
        stderr = f.read()
    os.remove(out_file)
    os.remove(err_file)
    return {"index": index, "args": args, "code": code, "stdout": stdout, "stderr": stderr,
            "peak_kb": usage.ru_maxrss, "script": script_file, "unstarted": last_load_unstarted(trace_file)}


def last_load_unstarted(trace_file):
    """Whether the session ended in the frame that reloaded the scene: that load never had the
    first frame in which it counts itself."""
    try:
        with open(trace_file) as f:
            frames = [line for line in f if line.startswith('{"')][-3:-1]
        os.remove(trace_file)
        reloads = [json.loads(line)["reloads"] for line in frames]
        return len(reloads) == 2 and reloads[1] != reloads[0]
    except (OSError, ValueError, KeyError):
        return False


def summary_of(result):
    for line in reversed(result["stdout"].splitlines()):
        try:
            return json.loads(line)["summary"]
        except (ValueError, KeyError, TypeError):
            continue
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "app", "stillshot"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", default=None, help="folder for the scripts of failed sessions")
    options = parser.parse_args()
    binary = os.path.abspath(options.binary)
    folder = tempfile.mkdtemp(prefix="stillshot-soak-")
    prefs = os.path.join(folder, "prefs.db")
    keep = options.keep or os.path.join(folder, "failed")
    os.makedirs(keep, exist_ok=True)

    master = random.Random(options.seed)
    shared_runs = options.runs // 2
    seeds = [master.randrange(2**63) for _ in range(options.runs)]
    results, problems = [], []
    lock = threading.Lock()

    def note(problem, result):
        with lock:
            problems.append("%s (session %d: %s)" % (problem, result["index"], " ".join(result["args"][1:])))
            shutil.copy(result["script"], keep)

    def check(result, counter_before=None):
        code = result["code"]
        if code < 0 or "Sanitizer" in result["stderr"] or "runtime error" in result["stderr"]:
            note("crash (exit %d): %s" % (code, result["stderr"].strip().splitlines()[-1:]), result)
            return None
        if code != 0:
            note("exit code %d: %s" % (code, result["stderr"].strip()[-300:]), result)
            return None
        summary = summary_of(result)
        if summary is None:
            note("no summary line", result)
            return None
        saved = summary["prefs"]
        for key in COUNTERS:
            if isinstance(saved.get(key), int) and saved[key] < 0:
                note("negative counter %s = %d" % (key, saved[key]), result)
        if counter_before is not None:
            loads = summary["reloads"] + 1 - (1 if result["unstarted"] else 0)
            rise = saved.get("GameCounter", 0) - counter_before
            if rise != loads:
                note("GameCounter rose by %d over %d scene loads" % (rise, loads), result)
        return saved

    def shared_chain():
        counter = 0
        for n in range(shared_runs):
            result = measured(binary, folder, n, random.Random(seeds[n]), prefs)
            with lock:
                results.append(result)
            saved = check(result, counter)
            if saved is not None:
                counter = saved.get("GameCounter", counter)

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        chain = pool.submit(shared_chain)
        fresh = [pool.submit(measured, binary, folder, n, random.Random(seeds[n]), None)
                 for n in range(shared_runs, options.runs)]
        for future in concurrent.futures.as_completed(fresh):
            result = future.result()
            with lock:
                results.append(result)
            check(result)
        chain.result()
    elapsed = time.monotonic() - started

    codes = {}
    for result in results:
        codes[result["code"]] = codes.get(result["code"], 0) + 1
    peaks = sorted(result["peak_kb"] for result in results)
    crashes = sum(1 for problem in problems if problem.startswith("crash"))
    print("soak: %d sessions (%d on one shared preference file, %d fresh) in %.0f s" %
          (len(results), shared_runs, options.runs - shared_runs, elapsed))
    print("soak: exit codes %s" % ", ".join("%d: %d" % item for item in sorted(codes.items())))
    print("soak: crashes %d" % crashes)
    print("soak: peak memory of a session %.1f MB (median %.1f MB)" %
          (peaks[-1] / 1024, statistics.median(peaks) / 1024))
    print("soak: invariant or exit problems %d" % len(problems))
    for problem in problems[:20]:
        print("  " + problem)
    if problems:
        print("soak: scripts of failed sessions are in %s" % keep)
    else:
        shutil.rmtree(folder)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
