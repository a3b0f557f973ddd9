#!/usr/bin/env python3
"""Kill test: the bot plays on one data folder and is killed (SIGKILL) at random moments.

After every kill it checks what a player would find on the next start:
  - prefs.json parses, and so does every JSON value stored in it;
  - the file is the last save the game completed before the kill, or the one it was completing
    (every save is journaled by save_journal.c just before its rename);
  - coins moved only through the game's own coin changes (each one is an analytics event, written
    before the coins are saved), the level only forward by completed levels or back by the restart
    rule, and nothing unlocked (cars, decor, guns, decor upgrade levels) went missing;
  - analytics.jsonl holds whole lines only;
  - the game then starts normally on the same folder: exit 0, the menu scene, no error line, no
    temporary or set-aside file left behind.

  tests/kill/kill_test.py --game build/ci/lanefire --kills 50      # the short form CI runs
  tests/kill/kill_test.py --game build/release/lanefire --kills 1000
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

INT_MAX = 2**31 - 1
# The remote default of LevelBoosterCars: the restart rule depends on it.
BOOSTER_CAR_LEVELS = [0, 5]
MAX_DECOR_UPGRADE = 5


class Fault(Exception):
    pass


def level_after_restart(level, booster_levels=BOOSTER_CAR_LEVELS):
    """The level a world restart sends the player to, as the game's level flow computes it."""
    n = level - 1
    if n > 8:
        p = n % 8
        base = level - p
        for b in reversed(booster_levels):
            if p >= b:
                return base + b
        return base
    for b in reversed(booster_levels):
        if b == 0:
            break
        if n >= b:
            return b + 1
    return 2


def read_journal(path):
    """The complete records of the save journal; a record cut short by the kill is left out."""
    records = []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return records
    pos = 0
    while True:
        nl = data.find(b"\n", pos)
        if nl < 0:
            break
        try:
            size = int(data[pos:nl])
        except ValueError:
            raise Fault("save journal damaged at byte %d" % pos)
        start, end = nl + 1, nl + 1 + size
        if end + 1 > len(data):
            break
        if data[end:end + 1] != b"\n":
            raise Fault("save journal record at byte %d has no end" % pos)
        records.append(data[start:end])
        pos = end + 1
    return records


def parse_json_text(text, what):
    try:
        return json.loads(text)
    except (ValueError, UnicodeDecodeError) as e:
        raise Fault("%s does not parse: %s" % (what, e))


def expect(cond, message):
    if not cond:
        raise Fault(message)


def int_list(value, what):
    expect(isinstance(value, list) and all(isinstance(v, int) and not isinstance(v, bool) for v in value),
           "%s is not a list of numbers: %r" % (what, value))
    return value


class Store:
    """One prefs.json, checked for the form the game writes."""

    def __init__(self, raw):
        self.raw = raw
        doc = parse_json_text(raw, "prefs.json") if raw is not None else {}
        expect(isinstance(doc, dict), "prefs.json is not an object")
        self.ints, self.floats, self.strings = ({}, {}, {})
        for name, section, kinds in (("ints", self.ints, (int,)), ("floats", self.floats, (int, float)),
                                     ("strings", self.strings, (str,))):
            got = doc.get(name, {})
            expect(isinstance(got, dict), "section %s is not an object" % name)
            for k, v in got.items():
                expect(isinstance(v, kinds) and not isinstance(v, bool), "%s.%s has the wrong kind" % (name, k))
                section[k] = v
        for k, v in self.ints.items():
            expect(-2**31 <= v <= INT_MAX, "ints.%s is beyond 32 bits" % k)
        self.values = {k: parse_json_text(v, "stored " + k) for k, v in self.strings.items()
                       if k in JSON_KEYS}
        self.check_values()

    def check_values(self):
        rec = self.values.get("CURRENT_PLAYER_DATA")
        if rec is not None:
            expect(isinstance(rec, dict), "the player record is not an object")
            for f in ("MaxHealth", "MaxArmor", "CurrentHealth", "CurrentArmor"):
                expect(isinstance(rec.get(f), (int, float)), "player record %s is missing" % f)
            expect(0 <= rec["CurrentHealth"] <= rec["MaxHealth"], "player health outside 0..max: %r" % rec)
            expect(0 <= rec["CurrentArmor"] <= rec["MaxArmor"], "player armor outside 0..max: %r" % rec)
            boosters = rec.get("currentBoosters")
            expect(isinstance(boosters, dict) and "Machinegun" in boosters, "player boosters: %r" % boosters)
        if "UNLOCKED_GUNS" in self.values:
            int_list(self.values["UNLOCKED_GUNS"], "UNLOCKED_GUNS")
        for key in ("UNLOCKED_PLAYER_CARS", "SKIPED_CAR"):
            if key in self.values:
                cars = int_list(self.values[key], key)
                expect(len(set(cars)) == len(cars), "%s holds a car twice: %r" % (key, cars))
        colors = self.values.get("PLAYER_CAR_COLORS")
        if colors is not None:
            expect(isinstance(colors, dict) and all(isinstance(v, int) and v >= 0 for v in colors.values()),
                   "PLAYER_CAR_COLORS: %r" % colors)
        decor = self.values.get("CAR_DECOR_UNLOCKED")
        if decor is not None:
            expect(isinstance(decor, dict) and all(isinstance(v, list) and all(isinstance(n, str) for n in v)
                                                   for v in decor.values()), "CAR_DECOR_UNLOCKED: %r" % decor)
        for key in ("PLAYER_CARS_DECOR", "NEW_DECORS", "UPGRADED_DECOR"):
            if key in self.values:
                expect(isinstance(self.values[key], list) and all(isinstance(e, dict) for e in self.values[key]),
                       "%s is not a list of records" % key)
        for e in self.values.get("UPGRADED_DECOR", []):
            expect(isinstance(e.get("decorName"), str) and isinstance(e.get("currentLevel"), int) and
                   0 <= e["currentLevel"] <= MAX_DECOR_UPGRADE, "UPGRADED_DECOR entry: %r" % e)
        progress = self.floats.get("NEXT_CAR_PROGRESS")
        if progress is not None:
            expect(0 <= progress <= 100, "NEXT_CAR_PROGRESS %r outside 0..100" % progress)
        if "CURRENT_CAR" in self.ints and "UNLOCKED_PLAYER_CARS" in self.values:
            expect(self.ints["CURRENT_CAR"] in self.values["UNLOCKED_PLAYER_CARS"],
                   "CURRENT_CAR %d is not an owned car" % self.ints["CURRENT_CAR"])

    def level(self):
        return self.ints.get("CURRENT_PLAYER_LEVEL", 1)

    def coins(self):
        return self.ints.get("coinsAmount", 0)

    def owned(self):
        """What must never vanish, as (name, set) pairs."""
        out = []
        for key in ("UNLOCKED_GUNS", "UNLOCKED_PLAYER_CARS"):
            if key in self.values:
                out.append((key, set(self.values[key])))
        for type_name, names in self.values.get("CAR_DECOR_UNLOCKED", {}).items():
            out.append(("CAR_DECOR_UNLOCKED." + type_name, set(names)))
        if "PLAYER_CARS_DECOR" in self.values:
            out.append(("PLAYER_CARS_DECOR cars", {e.get("type") for e in self.values["PLAYER_CARS_DECOR"]}))
        return out

    def upgrade_levels(self):
        return {e["decorName"]: e["currentLevel"] for e in self.values.get("UPGRADED_DECOR", [])}


JSON_KEYS = {"CURRENT_PLAYER_DATA", "UNLOCKED_GUNS", "UNLOCKED_PLAYER_CARS", "PLAYER_CAR_COLORS", "SKIPED_CAR",
             "CAR_DECOR_UNLOCKED", "PLAYER_CARS_DECOR", "NEW_DECORS", "UPGRADED_DECOR"}


def read_events(path, offset):
    """Events appended since `offset`; every line of the whole file must be a JSON object."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return [], 0
    expect(data == b"" or data.endswith(b"\n"), "analytics.jsonl ends in a line cut short: %r" % data[-80:])
    events = []
    pos = 0
    for line in data.split(b"\n")[:-1]:
        event = parse_json_text(line, "analytics line %r" % line[:80])
        expect(isinstance(event, dict) and "event" in event, "analytics line is not an event: %r" % line[:80])
        if pos >= offset:
            events.append(event)
        pos += len(line) + 1
    return events, len(data)


def check_progress(before, after, events):
    """The moves from one checked store to the next that the run's events account for."""
    # Coins: each change is an event with the balance before it; the store holds the balance after
    # the last change or, killed between the event and its save, the one before.
    balances = [before.coins()]
    for e in events:
        if e["event"] in ("soft_currency_income", "soft_currency_outcome"):
            expect(e["balance_before"] == balances[-1],
                   "a coin event starts from %d, but the balance was %d" % (e["balance_before"], balances[-1]))
            balances.append(max(0, min(INT_MAX, e["balance_before"] + e["amount"])))
    expect(after.coins() in balances[-2:],
           "stored coins %d, but the run's coin changes end in %r" % (after.coins(), balances[-2:]))

    # A restart follows a failed level, or a level the bot gave up on (it sends no failure event).
    started = [e["level"] for e in events if e["event"] == "level_started"]
    allowed = {before.level()}
    for lv in started:
        allowed |= {lv, lv + 1}
    restarts = {level_after_restart(lv) for lv in started + [before.level()]}
    allowed |= restarts
    expect(after.level() in allowed, "stored level %d; the run started at %d and played %r" %
           (after.level(), before.level(), sorted(set(started))))
    # Back only through a restart, which may be followed by levels won from where it sent the player.
    if after.level() < before.level():
        expect(any(r <= after.level() for r in restarts), "the level went back from %d to %d without a restart" %
               (before.level(), after.level()))

    owned_after = dict(after.owned())
    for name, had in before.owned():
        now = owned_after.get(name, set())
        expect(had <= now, "%s lost %r" % (name, sorted(had - now, key=str)))
    levels_after = after.upgrade_levels()
    for part, lv in before.upgrade_levels().items():
        expect(levels_after.get(part, -1) >= lv, "decor %s went down from upgrade level %d" % (part, lv))


class KillTest:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.work = args.work or tempfile.mkdtemp(prefix="lanefire_kill_")
        os.makedirs(self.work, exist_ok=True)
        self.data = os.path.join(self.work, "data")
        self.journal = os.path.join(self.work, "journal")
        self.shim = os.path.join(self.work, "save_journal.so")
        # The game's temp folder: what a killed run leaves there is swept after it, not left in /tmp.
        self.tmp = os.path.join(self.work, "tmp")
        os.makedirs(self.tmp, exist_ok=True)
        here = os.path.dirname(os.path.abspath(__file__))
        subprocess.run([os.environ.get("CC", "cc"), "-shared", "-fPIC", "-O2", "-o", self.shim,
                        os.path.join(here, "save_journal.c"), "-ldl"], check=True)
        self.stats = {"kills": 0, "saves": 0, "killedBeforeRename": 0, "tempLeft": 0, "killedAtStart": 0,
                      "tmpSwept": 0}
        self.runs = 0

    def env(self):
        env = dict(os.environ)
        env["LD_PRELOAD"] = self.shim
        env["LF_SAVE_JOURNAL"] = self.journal
        env["SDL_AUDIODRIVER"] = "dummy"
        env["TMPDIR"] = self.tmp
        return env

    def sweep_tmp(self):
        """Removes what a killed run left in its temp folder; returns how many entries there were."""
        left = os.listdir(self.tmp)
        for name in left:
            path = os.path.join(self.tmp, name)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path, ignore_errors=True)
            else:
                os.unlink(path)
        return len(left)

    def file(self, name):
        return os.path.join(self.data, name)

    def read_store_file(self):
        try:
            with open(self.file("prefs.json"), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def begin_run(self):
        """Starts a journal whose first record is the store as it is now."""
        self.runs += 1
        raw = self.read_store_file()
        with open(self.journal, "wb") as f:
            if raw is not None:
                f.write(b"%d\n" % len(raw) + raw + b"\n")
        try:
            self.analytics_offset = os.path.getsize(self.file("analytics.jsonl"))
        except FileNotFoundError:
            self.analytics_offset = 0
        self.stdout = open(os.path.join(self.work, "run.out"), "wb")
        self.stderr = open(os.path.join(self.work, "run.err"), "wb")
        return raw

    def end_run(self, before_raw, before):
        """Checks the store the run left against the journal and the store it started from."""
        self.stdout.close()
        self.stderr.close()
        raw = self.read_store_file()
        journal = read_journal(self.journal)
        saves = len(journal) - (before_raw is not None)
        self.stats["saves"] += saves
        if raw is None:
            expect(not journal, "prefs.json is gone, but %d saves were journaled" % len(journal))
        else:
            expect(journal, "prefs.json exists, but no save was journaled")
            if raw != journal[-1]:
                expect(len(journal) >= 2 and raw == journal[-2],
                       "prefs.json is neither the last save nor the one before it")
                self.stats["killedBeforeRename"] += 1
        after = Store(raw)
        events, _ = read_events(self.file("analytics.jsonl"), self.analytics_offset)
        check_progress(before, after, events)
        return raw, after

    def output(self, name):
        with open(os.path.join(self.work, name), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def play_and_kill(self, raw, store):
        self.begin_run()
        delay = self.rng.uniform(0, 0.08) if self.rng.random() < 0.2 else self.rng.uniform(0, self.args.max_delay)
        cmd = [self.args.game, "--headless", "--autoplay", "--levels", "100000", "--seed",
               str(self.rng.randrange(1, 1 << 30)), "--data-dir", self.data]
        proc = subprocess.Popen(cmd, stdout=self.stdout, stderr=self.stderr, env=self.env(), cwd=self.work)
        time.sleep(delay)
        expect(proc.poll() is None, "the game ended before the kill (code %r): %s" %
               (proc.returncode, self.output("run.err")[-2000:]))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        self.stats["kills"] += 1
        if delay < 0.08:
            self.stats["killedAtStart"] += 1
        if os.path.exists(self.file("prefs.json.tmp")):
            self.stats["tempLeft"] += 1
        self.stats["tmpSwept"] += self.sweep_tmp()
        return self.end_run(raw, store)

    def start_normally(self, raw, store):
        self.begin_run()
        code = subprocess.call([self.args.game, "--headless", "--frames", "120", "--data-dir", self.data],
                               stdout=self.stdout, stderr=self.stderr, env=self.env(), cwd=self.work, timeout=120)
        raw, store = self.end_run(raw, store)
        out, err = self.output("run.out"), self.output("run.err")
        expect(code == 0, "the game did not start normally (code %d): %s" % (code, err[-2000:]))
        expect("scene Main" in out, "the game did not reach the menu: %s" % out)
        errors = [l for l in err.splitlines() if l.startswith("[error]")]
        expect(not errors, "the start logged errors: %s" % errors)
        left = sorted(n for n in os.listdir(self.data) if n.endswith(".tmp") or ".bad-" in n)
        expect(not left, "files left in the data folder: %s" % left)
        left = sorted(os.listdir(self.tmp))
        expect(not left, "a normal run left in its temp folder: %s" % left)
        return raw, store

    def run(self):
        raw, store = None, Store(None)
        start = time.time()
        for k in range(1, self.args.kills + 1):
            try:
                raw, store = self.play_and_kill(raw, store)
                raw, store = self.start_normally(raw, store)
            except Fault as e:
                print("kill %d: %s" % (k, e), file=sys.stderr)
                print("the data folder and the last run's output are kept in %s" % self.work, file=sys.stderr)
                return 1
            if k % 50 == 0 or k == self.args.kills:
                print("%d kills, %.0f s: level %d, %d coins" % (k, time.time() - start, store.level(), store.coins()),
                      flush=True)
        s = self.stats
        print("kill test passed: %d kills (%d during start-up), %d saves, %d kills left a temporary file, "
              "%d landed between a save's write and its rename, %d entries swept from the killed runs' temp "
              "folder; reached level %d with %d coins in %.0f s" %
              (s["kills"], s["killedAtStart"], s["saves"], s["tempLeft"], s["killedBeforeRename"], s["tmpSwept"],
               store.level(), store.coins(), time.time() - start))
        if not self.args.work and not self.args.keep:
            shutil.rmtree(self.work, ignore_errors=True)
        return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the lanefire executable")
    p.add_argument("--kills", type=int, default=50)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--max-delay", type=float, default=1.5, help="longest run before a kill, seconds")
    p.add_argument("--work", help="folder for the data folder and logs (default: a new temporary one)")
    p.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = p.parse_args()
    args.game = os.path.abspath(args.game)
    return KillTest(args).run()


if __name__ == "__main__":
    sys.exit(main())
