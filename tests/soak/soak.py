#!/usr/bin/env python3
"""Soak: the bot plays many levels in one headless run, best under the ASan + UBSan build.

It passes when the run ends normally with no sanitizer report (leaks included, at exit) and the
resident memory, sampled as the levels go by, stays within --tolerance of what it was after the
first --warmup levels. It prints the resident memory every --every levels.

  tests/soak/soak.py --game build/ci-asan/lanefire --levels 1000      # the full form
  tests/soak/soak.py --game build/ci-asan/lanefire --levels 100 --warmup 25 --every 25
"""
import argparse
import os
import re
import subprocess
import sys
import shutil
import tempfile
import time

LEVEL_LINE = re.compile(rb"\[info\] autoplay: level \d+ (won|lost|timeout) in")
REPORTS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:", b"WARNING: AddressSanitizer")


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True)
    p.add_argument("--levels", type=int, default=1000)
    p.add_argument("--warmup", type=int, default=50, help="levels before the memory is taken as the baseline")
    p.add_argument("--every", type=int, default=50, help="print the memory every this many levels")
    p.add_argument("--tolerance", type=float, default=0.05, help="largest growth over the baseline, as a fraction")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--work", help="folder for the data folder and the log (default: a new temporary one)")
    args = p.parse_args()

    work = os.path.abspath(args.work) if args.work else tempfile.mkdtemp(prefix="lanefire_soak_")
    os.makedirs(work, exist_ok=True)
    err_path = os.path.join(work, "soak.err")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    # The sanitizer holds freed memory back (256 MiB by default) before reusing it, and that hold
    # grows for far longer than the first levels; a small one is full early, so later growth is ours.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1") + ":quarantine_size_mb=16"
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci", "lsan.supp")
    if os.path.exists(supp):
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.abspath(supp))
    cmd = [os.path.abspath(args.game), "--headless", "--autoplay", "--levels", str(args.levels), "--seed",
           str(args.seed), "--data-dir", os.path.join(work, "data"), "--report", os.path.join(work, "report.json")]
    start = time.time()
    with open(err_path, "wb") as err:
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, env=env, cwd=work)
        samples = {}  # levels done -> largest resident KiB seen at that count
        peak = 0
        with open(err_path, "rb") as log:
            done, pending = 0, b""
            while proc.poll() is None:
                lines = (pending + log.read()).split(b"\n")
                pending = lines.pop()
                done += sum(1 for line in lines if LEVEL_LINE.search(line))
                kib = rss_kib(proc.pid)
                if kib:
                    peak = max(peak, kib)
                    samples[done] = max(samples.get(done, 0), kib)
                time.sleep(0.2)
    code = proc.returncode
    seconds = time.time() - start
    with open(err_path, "rb") as f:
        text = f.read()
    reports = [line for line in text.splitlines() if any(r in line for r in REPORTS)]

    print("levels  resident MiB")
    marks = list(range(args.every, args.levels + 1, args.every))
    table = {}
    for m in marks:
        # The memory when the m-th level had just ended: the first sample taken at that count.
        at = [k for k in samples if k >= m]
        if not at and m == args.levels and samples and code == 0:
            # The run ends with its last level: the last sample stands for it.
            at = [max(samples)]
        if at:
            table[m] = samples[min(at)]
            print("%6d  %8.1f" % (m, table[m] / 1024.0))
    print("peak %.1f MiB, %d levels in %.0f s, exit %d" % (peak / 1024.0, args.levels, seconds, code))

    faults = []
    if code != 0:
        faults.append("the run exited with %d" % code)
    if reports:
        faults.append("sanitizer reports: %s" % [r.decode("utf-8", "replace") for r in reports[:5]])
    base = next((table[m] for m in marks if m >= args.warmup and m in table), None)
    if base is None:
        faults.append("no memory sample after %d levels" % args.warmup)
    else:
        late = {m: v for m, v in table.items() if m >= args.warmup}
        worst = max(late.values())
        growth = worst / base - 1.0
        print("after %d levels: %.1f MiB; largest later %.1f MiB (%+.1f %%)" %
              (args.warmup, base / 1024.0, worst / 1024.0, 100 * growth))
        if growth > args.tolerance:
            faults.append("resident memory grew %.1f %% after the first %d levels" % (100 * growth, args.warmup))
    if faults:
        for f in faults:
            print("soak: " + f, file=sys.stderr)
        print("the log and the data folder are kept in %s" % work, file=sys.stderr)
        return 1
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
