#!/usr/bin/env python3
"""Kill trials: stops `tessar simulate` and a scripted run (`tessar script`) with SIGKILL or SIGTERM at a random
moment and checks what is left of the save.

    python3 scripts/kill-trials.py [--trials N] [--tessar PATH] [--jobs J]

N trials for each of simulate/script x SIGKILL/SIGTERM (default 5), each on a copy of a prepared save, killed
0.05 to 2.5 s after it started. After each stop:
  - `PRAGMA integrity_check` of the save (and of its backup) says ok, before the game touches it;
  - the game opens it without a word (`tessar store list` exits 0, prints nothing on stderr, moves nothing aside);
  - nothing is lost beyond what the README allows:
      SIGTERM: the run ends with 128 + 15 and has saved everything it reported (simulate: the level, money and
               lifetime brick count of its summary line; script: every value of its last dump);
      SIGKILL: the level is at least the last one reported; the throttled values (money, the lifetime brick counts,
               the damage per ball kind) miss at most the gains of 5 s of game time after their last write
               (script: checked against the dump written after every game second; simulate: against the line of
               each game minute); the black-brick amount misses at most 51 gains.
A SIGTERM that comes before the command has opened the save ends it by the default action (status -15 here,
counted under "default"); the save must then be the prepared one. Prints a line per failed trial and a table of
counts (lost_bricks and lost_damage: the most a SIGKILL trial missed of the last values reported); exits 1 if
any trial failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BALL_KEYS = ["acBallDamage1", "acBallDamage2", "acBallDamage4", "acBallDamage5", "acBallDamage6", "acBallDamage3"]
SCRIPT_STATE = [("gameLevel", "int", "12"), ("money", "string", "300"), ("ballCount1", "int", "12"),
                ("ballCount2", "int", "6"), ("ballCount3", "int", "4"), ("ballCount4", "int", "3")]
THROTTLE = 5.0  # seconds of game time between two writes of a throttled value
BLACK_BRICK_COUNTDOWN = 51  # black-brick gains that may wait for their write


def money_value(text):
    """The worth of a saved or shown money text (1.05M, 500.00, 3aa)."""
    m = re.fullmatch(r"(-?[0-9.,]+) ?([A-Za-z]*)(ᵗʰ)?", text.strip())
    if not m:
        raise ValueError("not a money text: %r" % text)
    number = float(m.group(1).replace(",", ""))
    name = m.group(2)
    if name == "":
        mag = 0
    elif name in ("K", "M", "B", "T"):
        mag = "KMBT".index(name) + 1
    else:
        v = 0
        for c in name:
            v = v * 26 + (ord(c) - ord("a") + 1)
        mag = v + 4  # bijective base 26 from "a" = 5: "z" is 30, "aa" 31
    if m.group(3):
        mag = -mag
    return number * 1000.0 ** mag


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def store_entries(tessar, data_dir):
    r = run([tessar, "--data-dir", data_dir, "store", "list"])
    entries = {}
    for line in r.stdout.splitlines():
        m = re.fullmatch(r'"?(.*?)"?=(.*) \((int|float|string)\)', line)
        if m:
            value = m.group(2)
            if value.startswith('"') and value.endswith('"'):
                value = value[1:-1]
            entries[m.group(1)] = value
    return r.returncode, r.stderr, entries


def integrity(path):
    if not os.path.exists(path):
        return "missing"
    r = run(["sqlite3", path, "PRAGMA integrity_check;"])
    return (r.stdout.strip() or r.stderr.strip()) if r.returncode == 0 else "sqlite3 failed: " + r.stderr.strip()


def number(entries, key, default=0.0):
    v = entries.get(key)
    return default if v is None else float(v)


def within_throttle(samples, stored, base):
    """samples: (game seconds, value) in time order, the value never falling. True when stored is a value the
    game held after which no gain came later than THROTTLE seconds (the gains a kill may lose)."""
    if stored < base:
        return False
    if not samples or stored >= samples[-1][1]:
        return True
    last = samples[-1][1]
    below = [i for i, (_, v) in enumerate(samples) if v <= stored]
    first_above = below[-1] + 1 if below else 0
    # The last write came before samples[first_above]; a gain more than THROTTLE s after it would have been
    # written, so every sample from then on must already show the final value.
    limit = samples[first_above][0] + THROTTLE
    return all(v == last for t, v in samples if t >= limit)


class Trial:
    def __init__(self, args, mode, sig, index, base_dir, base_entries, script_file):
        self.args, self.mode, self.sig, self.index = args, mode, sig, index
        self.base_dir, self.base, self.script_file = base_dir, base_entries, script_file
        self.problems = []
        self.notes = {}

    def fail(self, what):
        self.problems.append(what)

    def run(self, work):
        d = os.path.join(work, "%s-%s-%d" % (self.mode, self.sig.name, self.index))
        shutil.copytree(self.base_dir, d)
        out_path, err_path = d + ".out", d + ".err"
        if self.mode == "simulate":
            cmd = [self.args.tessar, "--data-dir", d, "--seed", str(self.index + 1), "simulate", "--minutes", "240"]
        else:
            cmd = [self.args.tessar, "--data-dir", d, "--seed", str(self.index + 1), "script", self.script_file]
        rng = random.Random("%s-%s-%d-%d" % (self.mode, self.sig.name, self.index, self.args.seed))
        delay = rng.uniform(0.05, 2.5)
        with open(out_path, "w") as out, open(err_path, "w") as err:
            p = subprocess.Popen(cmd, stdout=out, stderr=err)
            time.sleep(delay)
            ended_early = p.poll() is not None
            p.send_signal(self.sig)
            rc = p.wait()
        self.notes["rc"] = rc
        if ended_early:
            self.fail("the run ended before the signal (rc %d)" % rc)
        self.check(d, rc, open(out_path).read(), open(err_path).read())
        if not self.problems and not self.args.keep:
            shutil.rmtree(d)
            os.remove(out_path)
            os.remove(err_path)
        else:
            self.notes["dir"] = d
        return self

    def check(self, d, rc, out, err):
        save = os.path.join(d, "prefs.sqlite3")
        for path in (save, save + ".bak"):
            result = integrity(path)
            if result != "ok" and not (result == "missing" and path.endswith(".bak")):
                self.fail("integrity_check of %s: %s" % (os.path.basename(path), result))
        self.notes["integrity"] = not self.problems
        code, open_err, entries = store_entries(self.args.tessar, d)
        aside = [f for f in os.listdir(d) if "corrupt" in f]
        if code != 0 or open_err.strip() or aside:
            self.fail("the game did not open the save cleanly (exit %d, %r, %s)" % (code, open_err.strip(), aside))
        self.notes["opened"] = code == 0 and not open_err.strip() and not aside
        if self.sig == signal.SIGTERM:
            if rc == -signal.SIGTERM:
                # Before the handler was in place nothing was open: the save must be the prepared one.
                self.notes["default_action"] = True
                if entries != self.base:
                    self.fail("ended by the default action, yet the save changed")
            elif rc != 128 + signal.SIGTERM:
                self.fail("SIGTERM: exit status %d, not %d" % (rc, 128 + signal.SIGTERM))
            elif "stopped by SIGTERM; progress saved" not in err:
                self.fail("SIGTERM: no 'progress saved' line on stderr: %r" % err[-300:])
        if self.mode == "simulate":
            self.check_simulate(out, entries)
        else:
            self.check_script(out, entries)

    def check_simulate(self, out, entries):
        base_bricks = number(self.base, "breakBTotalCount")
        level = number(entries, "gameLevel", 1)
        bricks = number(entries, "breakBTotalCount")
        minutes = [tuple(map(str, m)) for m in re.findall(r"^minute=(\d+) level=(\d+) money=(\S+) balls=\d+ "
                                                           r"bricks=(\d+)(?: earned=\S+)?$", out, re.M)]
        summary = re.search(r"^summary: minutes=\S+ level=(\d+) money=(\S+) balls=\d+ bricks=(\d+)", out, re.M)
        if self.sig == signal.SIGTERM and self.notes["rc"] == 128 + signal.SIGTERM:
            if not summary:
                self.fail("SIGTERM: no summary line")
                return
            want = {"gameLevel": summary.group(1), "money": summary.group(2),
                    "breakBTotalCount": str(int(base_bricks) + int(summary.group(3)))}
            for key, value in want.items():
                if key == "money":
                    # The save keeps every digit; the summary shows two decimals of its unit ("242.55",
                    # "1.05M"): the two agree to within one step of the shown text.
                    unit = re.fullmatch(r"-?[0-9.,]+ ?(.*)", value.strip()).group(1)
                    step = money_value("0.01" + unit)
                    same = abs(money_value(entries.get(key, "20")) - money_value(value)) <= step * 1.0001
                else:
                    same = entries.get(key) == value
                if not same:
                    self.fail("SIGTERM: %s saved %s, the run ended with %s" % (key, entries.get(key), value))
            return
        if self.sig == signal.SIGKILL and minutes:
            last_level = int(minutes[-1][1])
            if level < last_level:
                self.fail("SIGKILL: level %d saved, minute %s reported %d" % (level, minutes[-1][0], last_level))
            # A minute line is printed after the minute's frames were committed; the brick count of the minute
            # before is more than 5 s old by then, so it must have been written.
            before = int(minutes[-2][3]) if len(minutes) >= 2 else 0
            if bricks < base_bricks + before:
                self.fail("SIGKILL: %d bricks saved, %d were broken a minute before the last report"
                          % (bricks, base_bricks + before))
            self.notes["lost_bricks"] = max(0, base_bricks + int(minutes[-1][3]) - bricks)

    def check_script(self, out, entries):
        dumps = []
        for line in out.splitlines():
            try:
                d = json.loads(line)
            except ValueError:
                continue  # the line a kill cut short
            if "DataManager" not in d:
                continue
            dm = d["DataManager"]
            dumps.append({
                "t": d["engineTime"], "gameLevel": dm["curLevel"], "money": money_value(dm["moneyCount"]),
                "money2": money_value(dm["blackBricksCount"]), "breakBTotalCount": dm["defeatBrickTotalCount"],
                "breakBBCount": dm["defeatBlackBrickCount"],
                **{k: a["curCount"] for k, a in zip(BALL_KEYS, d["achievementDatas"][:6])}})
        self.notes["dumps"] = len(dumps)
        stored = {
            "gameLevel": number(entries, "gameLevel", 1), "money": money_value(entries.get("money", "20")),
            "money2": money_value(entries.get("money2", "0")) if entries.get("money2") else 0.0,
            **{k: number(entries, k) for k in ["breakBTotalCount", "breakBBCount"] + BALL_KEYS}}
        base = {
            "gameLevel": number(self.base, "gameLevel", 1), "money": money_value(self.base.get("money", "20")),
            "money2": 0.0, **{k: number(self.base, k) for k in ["breakBTotalCount", "breakBBCount"] + BALL_KEYS}}
        if not dumps:
            for key, value in stored.items():
                if value < base[key]:
                    self.fail("%s: %s saved, below the prepared %s" % (key, value, base[key]))
            return
        last = dumps[-1]
        if stored["gameLevel"] < last["gameLevel"]:
            self.fail("level %d saved, the last dump showed %d" % (stored["gameLevel"], last["gameLevel"]))
        throttled = ["money", "breakBTotalCount", "breakBBCount"] + BALL_KEYS
        if self.sig == signal.SIGTERM and self.notes["rc"] == 128 + signal.SIGTERM:
            for key in throttled + ["money2"]:
                if stored[key] < last[key]:
                    self.fail("SIGTERM: %s saved %s, the last dump showed %s" % (key, stored[key], last[key]))
            return
        for key in throttled:
            samples = [(d["t"], d[key]) for d in dumps]
            if not within_throttle(samples, stored[key], base[key]):
                self.fail("%s: %s saved %s lost more than %g s of gains: %s"
                          % (self.sig.name, key, stored[key], THROTTLE, samples[-8:]))
        if stored["money2"] < last["money2"] - BLACK_BRICK_COUNTDOWN:
            self.fail("%s: money2 saved %s, the last dump showed %s" % (self.sig.name, stored["money2"], last["money2"]))
        self.notes["lost_bricks"] = max(0, last["breakBTotalCount"] - stored["breakBTotalCount"])
        self.notes["lost_damage"] = max(0, sum(last[k] - stored[k] for k in BALL_KEYS))


def prepare(args, work):
    """Two saves to start the trials from: one played for 2 game minutes by the simulation, one set up with the
    store commands for the scripted run."""
    bases = {}
    sim = os.path.join(work, "base-simulate")
    os.makedirs(sim)
    r = run([args.tessar, "--data-dir", sim, "--seed", "99", "simulate", "--minutes", "2"])
    if r.returncode != 0:
        sys.exit("kill-trials: preparing the simulation save failed: " + r.stderr)
    bases["simulate"] = sim
    scr = os.path.join(work, "base-script")
    os.makedirs(scr)
    for key, kind, value in SCRIPT_STATE:
        r = run([args.tessar, "--data-dir", scr, "store", "set", key, kind, value])
        if r.returncode != 0:
            sys.exit("kill-trials: preparing the script save failed: " + r.stderr)
    bases["script"] = scr
    for d in bases.values():
        store_entries(args.tessar, d)  # a second open: the backup exists from now on
    script_file = os.path.join(work, "trial-script.txt")
    with open(script_file, "w") as f:
        f.write("start\n")
        f.write("advance 1\ndump\n" * 2000)  # longer than any trial
    return bases, script_file


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=5, help="trials per mode and signal (default 5)")
    ap.add_argument("--tessar", default=os.path.join(ROOT, "build/check/app/tessar"))
    ap.add_argument("--jobs", type=int, default=4, help="trials at once (default 4)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    ap.add_argument("--keep", action="store_true", help="keep every trial's folder, not only the failed ones")
    args = ap.parse_args()
    args.tessar = os.path.abspath(args.tessar)
    if not os.access(args.tessar, os.X_OK):
        sys.exit("kill-trials: no tessar at %s (build it first)" % args.tessar)
    if shutil.which("sqlite3") is None:
        sys.exit("kill-trials: the sqlite3 tool is missing (bash scripts/deps.sh installs it)")
    work = tempfile.mkdtemp(prefix="tessar-kill-trials-")
    bases, script_file = prepare(args, work)
    base_entries = {m: store_entries(args.tessar, d)[2] for m, d in bases.items()}
    trials = [Trial(args, mode, sig, i, bases[mode], base_entries[mode], script_file)
              for mode in ("simulate", "script") for sig in (signal.SIGKILL, signal.SIGTERM)
              for i in range(args.trials)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        done = list(pool.map(lambda t: t.run(work), trials))
    failed = 0
    for t in done:
        if t.problems:
            failed += 1
            print("FAIL %s %s #%d (rc %s, %s): %s" % (t.mode, t.sig.name, t.index, t.notes.get("rc"),
                                                     t.notes.get("dir"), "; ".join(t.problems)))
    print("%-9s %-8s %6s %9s %7s %9s %8s %12s %12s" % ("mode", "signal", "trials", "integrity", "opened",
                                                     "progress", "default", "lost_bricks", "lost_damage"))
    for mode in ("simulate", "script"):
        for sig in (signal.SIGKILL, signal.SIGTERM):
            group = [t for t in done if t.mode == mode and t.sig == sig]
            print("%-9s %-8s %6d %9d %7d %9d %8d %12s %12s" % (
                mode, sig.name, len(group), sum(t.notes.get("integrity", False) for t in group),
                sum(t.notes.get("opened", False) for t in group), sum(not t.problems for t in group),
                sum(t.notes.get("default_action", False) for t in group),
                max([t.notes.get("lost_bricks", 0) for t in group] or [0]),
                max([t.notes.get("lost_damage", 0) for t in group] or [0])))
    print("kill-trials: %d passed, %d failed" % (len(done) - failed, failed))
    if failed == 0 and not args.keep:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
