#!/usr/bin/env python3
"""Plays the campaign from a fresh install with the autoplay bot, one process per seed, and prints
how many levels it wins: ordinary and boss levels, enemy-base and bonus levels apart, per seed and
in total, on the first attempt and in the end (after continues and restarts).

    scripts/campaign-table.py                       # levels 1-40, seeds 1-5, the bot's defaults
    scripts/campaign-table.py --seeds 1-3 --last-level 24 --bot-skill novice --keep out
    scripts/campaign-table.py --no-videos           # a player who never watches a video

The bot always finds a video ready (autoplay completes them at once), so it continues a lost level
once and takes the tripled and video rewards. --no-videos plays against a copy of the assets whose
settings mark every rewarded placement unavailable: lost levels are restarted, rewards taken plain.

A level counts once per seed. "first" is its first attempt; "in the end" is whether any attempt
won it. A level is an enemy-base level when its first attempt met a base. Losses are listed by
what the player was fighting when the car went down.
"""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

KINDS = ("ordinary", "base", "bonus", "boss")


def parse_range(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def assets_without_videos(here, work):
    """A copy of the assets in which no rewarded video is ever available; its folder."""
    source = os.environ.get("LF_ASSETS") or os.path.join(here, "..", "assets")
    target = os.path.join(work, "assets")
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target)
    placements = set()
    for folder, _, files in os.walk(os.path.join(here, "..", "src")):
        for name in files:
            if name.endswith((".h", ".cpp")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    placements.update(re.findall(r'"(ad_rewarded_\w+)"', f.read()))
    settings_file = os.path.join(target, "settings.json")
    with open(settings_file) as f:
        settings = json.load(f)
    settings["unavailablePlacements"] = sorted(placements)
    with open(settings_file, "w") as f:
        json.dump(settings, f, indent=4)
    return target


def run_seed(exe, seed, plays, skill, work):
    folder = os.path.join(work, f"seed{seed}")
    os.makedirs(folder, exist_ok=True)
    report = os.path.join(folder, "report.json")
    # A fresh install every time: progress left in a kept folder would start the run further on.
    data = os.path.join(folder, "data")
    shutil.rmtree(data, ignore_errors=True)
    cmd = [exe, "--headless", "--autoplay", "--levels", str(plays), "--seed", str(seed),
           "--report", report, "--data-dir", data]
    if skill:
        cmd += ["--bot-skill", skill]
    with open(os.path.join(folder, "log.txt"), "w") as log:
        rc = subprocess.run(cmd, stdout=log, stderr=subprocess.STDOUT).returncode
    if rc != 0:
        raise RuntimeError(f"seed {seed}: exit code {rc}, see {folder}/log.txt")
    with open(report) as f:
        return json.load(f)


def kind_of(level):
    flow = level["flowType"]
    if flow == "BossLevel":
        return "boss"
    if flow == "BonusLevel":
        return "bonus"
    return "base" if "EnemyBase" in level["encounterTypes"] else "ordinary"


def killer(level):
    """What the player was fighting when the level was lost."""
    done, types = level["encountersDone"], level["encounterTypes"]
    return types[done] if done < len(types) else "after the last encounter"


def tally(report, last_level):
    """Per kind: [levels, won on the first attempt, won in the end]; the first attempts lost, by
    what was fought, by band of ten levels and by the health the car started with; and whether the
    run got past the last level."""
    first, won = {}, set()
    losses, bands, health = collections.Counter(), collections.Counter(), collections.Counter()
    plays = collections.Counter()  # (kind, result) of every play, retries included
    start = 1.0  # health the next play starts with: a lost level starts over at full health
    for lv in report["levels"]:
        n = lv["level"]
        if n > last_level:
            break
        if n not in first:
            first[n] = lv
            if lv["result"] != "won":
                losses[f"{kind_of(lv)}: {killer(lv)}"] += 1
                bands[(n - 1) // 10] += 1
                health["started below 0.5" if start < 0.5 else "started at 0.5 or more"] += 1
        plays[(kind_of(first[n]), lv["result"])] += 1
        if lv["result"] == "won":
            won.add(n)
        start = lv["healthLeft"] if lv["result"] == "won" else 1.0
    table = {k: [0, 0, 0] for k in KINDS}
    for n, lv in first.items():
        row = table[kind_of(lv)]
        row[0] += 1
        row[1] += lv["result"] == "won"
        row[2] += n in won
    # The run got past the last level, or won it as its last play.
    reached = max((lv["level"] for lv in report["levels"]), default=0)
    finished = reached > last_level or last_level in won
    return table, (losses, bands, health, plays), finished


def pct(a, b):
    return f"{100.0 * a / b:5.1f} %" if b else "    -  "


def row_text(name, table):
    def both(rows):
        n = sum(r[0] for r in rows)
        return f"{pct(sum(r[1] for r in rows), n)} {pct(sum(r[2] for r in rows), n)} ({n:3d})"
    ordinary = both([table["ordinary"], table["base"]])
    return (f"{name:>6} | {ordinary} | {both([table['boss']])} | {both([table['base']])} | "
            f"{both([table['ordinary']])} | {both([table['bonus']])}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    p.add_argument("--exe", default=os.path.join(here, "..", "build", "release", "lanefire"))
    p.add_argument("--seeds", default="1-5")
    p.add_argument("--last-level", type=int, default=40)
    p.add_argument("--plays", type=int, default=0, help="levels played per seed (default: enough to pass the last)")
    p.add_argument("--bot-skill", default="", choices=["", "novice", "average", "expert"])
    p.add_argument("--no-videos", action="store_true", help="no rewarded video is ever available")
    p.add_argument("--jobs", type=int, default=5)
    p.add_argument("--keep", default="", help="keep the reports and logs in this folder")
    p.add_argument("--json", default="", help="also write the table as JSON")
    a = p.parse_args()
    seeds = parse_range(a.seeds)
    plays = a.plays or 3 * a.last_level
    jobs = max(1, min(a.jobs, 5, len(seeds)))

    work = a.keep or tempfile.mkdtemp(prefix="campaign-")
    os.makedirs(work, exist_ok=True)
    try:
        if a.no_videos:
            os.environ["LF_ASSETS"] = assets_without_videos(here, work)
        with ThreadPoolExecutor(jobs) as pool:
            reports = list(pool.map(lambda s: run_seed(a.exe, s, plays, a.bot_skill, work), seeds))
    finally:
        if not a.keep:
            subprocess.run(["rm", "-rf", work])

    total = {k: [0, 0, 0] for k in KINDS}
    all_losses = [collections.Counter() for _ in range(4)]
    out = {"seeds": {}, "skill": a.bot_skill or "default", "lastLevel": a.last_level, "videos": not a.no_videos}
    print(f"levels 1-{a.last_level}, bot skill {a.bot_skill or 'default'}, "
          f"{'no videos' if a.no_videos else 'videos ready'}; each cell: first attempt, in the end (levels)")
    print("  seed | " + " | ".join(f"{h:21}" for h in ("ordinary (with bases)", "boss", "enemy base",
                                                       "ordinary without base", "bonus")))
    sys.stdout.flush()
    for seed, report in zip(seeds, reports):
        table, losses, finished = tally(report, a.last_level)
        if not finished:
            print(f"seed {seed}: level {a.last_level} not won in {plays} plays (raise --plays)", file=sys.stderr)
        for k in KINDS:
            total[k] = [x + y for x, y in zip(total[k], table[k])]
        for mine, theirs in zip(all_losses, losses):
            mine.update(theirs)
        out["seeds"][seed] = {"table": table, "finished": finished}
        print(row_text(str(seed), table))
    print(row_text("all", total))
    out["total"] = total
    what, bands, health, every = all_losses

    def played(kinds):
        n = sum(c for (k, _), c in every.items() if k in kinds)
        w = sum(c for (k, r), c in every.items() if k in kinds and r == "won")
        return f"{w} of {n} won ({pct(w, n).strip()})"
    print(f"every play, retries included: ordinary {played(('ordinary', 'base'))}, boss {played(('boss',))}, "
          f"enemy base {played(('base',))}, bonus {played(('bonus',))}; "
          f"{sum(c for (_, r), c in every.items() if r == 'timeout')} timed out")
    print("first attempts lost, by level band:",
          ", ".join(f"{10 * b + 1}-{10 * b + 10}: {c}" for b, c in sorted(bands.items())))
    print("  by the health they started with:", ", ".join(f"{k}: {c}" for k, c in sorted(health.items())))
    print("  by what was fought when the car went down:")
    for w, c in what.most_common():
        print(f"  {c:4d}  {w}")
    if a.json:
        out["losses"] = dict(what)
        with open(a.json, "w") as f:
            json.dump(out, f, indent=1)


if __name__ == "__main__":
    main()
