#!/usr/bin/env python3
"""The game on a data folder it cannot write: a read-only folder, and a small disk that is full.

In both the game must start and play, say once that its progress cannot be saved, and leave what
is already on disk as it was. On the full disk, room is made while the game plays: the next save
must then succeed (said once), and the store must end where the run ended. Analytics keep whole
lines throughout.

The folders are mounted in a mount namespace of the script's own (unshare), so nothing outside it
sees them and nothing is left mounted; without root a user namespace maps the caller to root.

  tests/unwritable/unwritable_data.py --game build/ci/lanefire
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

INNER = "LF_UNWRITABLE_INNER"


class Fault(Exception):
    pass


def expect(cond, message):
    if not cond:
        raise Fault(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(folder):
    return {n: read(os.path.join(folder, n)) for n in sorted(os.listdir(folder))}


def whole_lines(path):
    data = read(path)
    expect(data.endswith(b"\n"), "analytics.jsonl ends in a cut line: %r" % data[-80:])
    for line in data.split(b"\n")[:-1]:
        try:
            event = json.loads(line)
        except ValueError:
            raise Fault("analytics.jsonl holds a damaged line: %r" % line[:120])
        expect(isinstance(event, dict) and "event" in event, "analytics line is no event: %r" % line[:120])


def last_balance(path):
    """The coins after the last coin event, which is sent before the coins are saved."""
    balance = None
    for line in read(path).split(b"\n")[:-1]:
        e = json.loads(line)
        if e["event"] in ("soft_currency_income", "soft_currency_outcome"):
            balance = e["balance_before"] + e["amount"]
    return balance


def count(text, fragment):
    return sum(fragment in line for line in text.splitlines())


class Run:
    def __init__(self, game, work):
        self.game, self.work = game, work
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy")

    def start(self, data, levels, name):
        self.report = os.path.join(self.work, name + ".json")
        self.err_path = os.path.join(self.work, name + ".err")
        self.err = open(self.err_path, "wb")
        cmd = [self.game, "--headless", "--autoplay", "--levels", str(levels), "--seed", "3", "--data-dir", data,
               "--report", self.report]
        self.proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=self.err, env=self.env, cwd=self.work)
        return self

    def stderr(self):
        return read(self.err_path).decode("utf-8", "replace")

    def wait_for(self, fragment, limit=60):
        end = time.time() + limit
        while time.time() < end:
            if fragment in self.stderr():
                return
            expect(self.proc.poll() is None, "the game ended before saying %r: %s" % (fragment, self.stderr()[-2000:]))
            time.sleep(0.01)
        raise Fault("the game never said %r" % fragment)

    def finish(self, levels):
        code = self.proc.wait(timeout=600)
        self.err.close()
        err = self.stderr()
        expect(code == 0, "the game exited with %d: %s" % (code, err[-2000:]))
        report = json.loads(read(self.report))
        played = report["levels"]
        expect(len(played) == levels and all(l["result"] in ("won", "lost") for l in played),
               "the game did not play its %d levels: %r" % (levels, [l.get("result") for l in played]))
        return err, report


def stored(data):
    doc = json.loads(read(os.path.join(data, "prefs.json")))
    return doc["ints"].get("CURRENT_PLAYER_LEVEL", 1), doc["ints"].get("coinsAmount", 0)


def mount(*args):
    subprocess.run(["mount", *args], check=True)


def read_only_folder(run, root):
    data = os.path.join(root, "ro")
    run.start(data, 2, "ro-seed").finish(2)
    before = snapshot(data)
    mount("--bind", data, data)
    mount("-o", "remount,bind,ro", data)
    try:
        err, _ = run.start(data, 3, "ro").finish(3)
    finally:
        subprocess.run(["umount", data], check=True)
    expect(count(err, "could not save") == 1, "a read-only folder is not said exactly once: %s" % err)
    expect(count(err, "cannot open") <= 1, "analytics said more than once: %s" % err)
    expect(snapshot(data) == before, "the read-only run changed the data folder")
    # Writable again: the next run goes on from what was stored, and its saves work.
    level, _ = stored(data)
    err, report = run.start(data, 2, "ro-after").finish(2)
    expect(report["levels"][0]["level"] == level, "the next run started at level %d, not the stored %d" %
           (report["levels"][0]["level"], level))
    expect(count(err, "could not save") == 0 and read(os.path.join(data, "prefs.json")) != before["prefs.json"],
           "the next run on the writable folder saved nothing: %s" % err)
    return "read-only folder: 3 levels played, said once, nothing changed; the next run went on from level %d" % level


def full_disk(run, root):
    seed = os.path.join(root, "seed")
    run.start(seed, 2, "full-seed").finish(2)
    data = os.path.join(root, "full")
    os.makedirs(data)
    mount("-t", "tmpfs", "-o", "size=512k", "tmpfs", data)
    try:
        for name in ("prefs.json", "analytics.jsonl"):
            shutil.copy(os.path.join(seed, name), data)
        # The events end 10 bytes short of a memory page, so the next event fits only in part.
        events = os.path.join(data, "analytics.jsonl")
        size = os.path.getsize(events)
        pad = b'{"event":"pad","x":""}\n'
        missing = (4096 - 10 - size - len(pad)) % 4096
        with open(events, "ab") as f:
            f.write(pad[:-3] + b"x" * missing + pad[-3:])
        before = snapshot(data)
        filler = os.path.join(data, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 512) > 0:
                pass
        except OSError:
            pass
        os.close(fd)
        expect(shutil.disk_usage(data).free == 0, "the small disk is not full")
        levels = 30
        run.start(data, levels, "full")
        run.wait_for("could not save")
        # Nothing already on disk is lost while the disk is full.
        now = snapshot(data)
        del now["filler"]
        expect(now["prefs.json"] == before["prefs.json"], "prefs.json changed on a full disk")
        expect(now["analytics.jsonl"].startswith(before["analytics.jsonl"]), "analytics lost lines on a full disk")
        whole_lines(os.path.join(data, "analytics.jsonl"))
        os.remove(filler)
        err, report = run.finish(levels)
        expect(count(err, "could not save") == 1, "the full disk is not said exactly once: %s" % err)
        expect(count(err, "saved " + os.path.join(data, "prefs.json") + " again") == 1,
               "no save said it worked again once there was room: %s" % err)
        expect(count(err, "Analytics: cannot write") == 1 and count(err, "Analytics: writing") == 1,
               "analytics did not say once that they stopped and once that they went on: %s" % err)
        whole_lines(os.path.join(data, "analytics.jsonl"))
        level, coins = stored(data)
        balance = last_balance(os.path.join(data, "analytics.jsonl"))
        expect(coins == balance, "the store holds %d coins, the run's last coin event left %r" % (coins, balance))
        expect(not [n for n in os.listdir(data) if n.endswith(".tmp")], "a temporary file was left behind")
        return "full disk: %d levels played, said once, saved again when room came back; level %d, %d coins" % (
            levels, level, coins)
    finally:
        subprocess.run(["umount", data], check=True)


def inner(args):
    run = Run(args.game, args.work)
    root = os.path.join(args.work, "data")
    shutil.rmtree(root, ignore_errors=True)
    try:
        for case in (read_only_folder, full_disk):
            print(case(run, root), flush=True)
    except Fault as e:
        print("unwritable data: %s" % e, file=sys.stderr)
        print("the folders and logs are kept in %s" % args.work, file=sys.stderr)
        return 1
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the lanefire executable")
    p.add_argument("--work", help="folder for the data folders and logs (default: a new temporary one)")
    args = p.parse_args()
    args.game = os.path.abspath(args.game)
    if os.environ.get(INNER):
        return inner(args)
    work = os.path.abspath(args.work) if args.work else tempfile.mkdtemp(prefix="lanefire_unwritable_")
    os.makedirs(work, exist_ok=True)
    namespace = ["unshare", "--mount"] if os.geteuid() == 0 else ["unshare", "--mount", "--map-root-user"]
    code = subprocess.call(namespace + [sys.executable, os.path.abspath(__file__), "--game", args.game, "--work", work],
                           env=dict(os.environ, **{INNER: "1"}))
    if code == 0 and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
