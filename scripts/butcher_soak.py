#!/usr/bin/env python3
"""Soak of the butcher: seeded headless games of the game scene with a bot that wanders the
house and makes noises. A game is played as sessions of the game scene (each loaded anew, with
the extra night), so that a lost game does not end the hunt. Each game must end without a crash or a sanitizer report, and the
butcher must never stand more than 10 s in a moving state without getting anywhere (measured
here from his sampled positions, not by his own watchdog). Prints one line per game and a
summary with the watchdog's recoveries, counted in every session.

The games start from a navmesh cache baked once before them: each game's own data folder gets a
copy, so no game spends its time building the farm's navmesh again at each of its scene loads.

    taskset -c 8-14 scripts/butcher_soak.py --vorhask build/soak/app/vorhask --games 200 \
        --minutes 10 --jobs 7 --out tests/soak/butcher_soak.txt
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

MOVING = {"FOLLOWING_TARGET", "FOLLOWING_LAST_SEEN_POSITION", "FOLLOWING_LAST_HEARD_POSITION",
          "RANDOM_WAY", "HEAR_NOISE"}
# Points of the house and the yard where the bot's noises happen.
NOISES = [(3.7, 0, 6.5), (4.8, 0, 5.0), (-2.0, 0, 9.0), (-3.5, 0, 12.5), (3.7, 0, 11.5),
          (-1.5, 3, 9.0), (3.7, 3, 6.5), (-5.2, 3, 12.5), (0.0, 0, 5.0), (0.0, 0, -3.0)]
# The game's options: the difficulty, with the extra night.
OPTIONS = "Opciones#EstadoJuego.EstablecerOpciones({difficulty}, true, false, true, false, true)"
SAMPLE = 2.0   # seconds between samples of his state and position
STUCK = 10.0   # seconds without moving 0.5 m in a moving state that count as stuck
SESSION = 150.0  # seconds of game time before the scene is loaded anew
# His counters read at the end of each session.
SESSION_COUNTERS = ["stuckRecoveries", "unblocks", "leafDetours", "longestStuck", "noisesHeard"]


def script(seed, minutes, difficulty):
    """The bot's commands and, for each `get` among them, what it asks for."""
    r = random.Random(seed)
    lines = ["scene empty", "spawn Opciones EstadoJuego",
             f"call {OPTIONS.format(difficulty=difficulty)}"]
    kinds = []

    def get(ref, kind):
        lines.append(f"get {ref}")
        kinds.append(kind)

    def end_session():
        # The butcher's counters start again with each scene load: read them before it.
        for field in SESSION_COUNTERS:
            get(f"@carnicero#VorhaskBehaviour.{field}", field)

    t = 0.0
    total = minutes * 60.0
    next_session = 0.0
    held = []
    while t < total:
        if t >= next_session:
            if t > 0:
                end_session()
            lines += ["scene EscenaJuego", "step 0.5", "set @jugador#Jugador.entranceCompleted true"]
            kinds.append("session")
            held = []
            next_session = t + SESSION
        # Keys, not on-screen buttons: a caught player's controls are hidden, and a press on a
        # hidden button would end the script.
        action = r.random()
        if action < 0.45:
            for key in held:
                lines.append(f"input key {key} up")
            held = r.sample(["w", "a", "s", "d"], r.choice([1, 1, 2]))
            for key in held:
                lines.append(f"input key {key} down")
        elif action < 0.6:
            lines.append(f"input look {r.uniform(-120, 120):.0f} 0")
        elif action < 0.8:
            x, y, z = r.choice(NOISES)
            lines.append(f'call @carnicero#VorhaskBehaviour.AddNoise([{x},{y},{z}], 10, "")')
        elif action < 0.85:
            lines.append("input key c")
        else:
            for key in held:
                lines.append(f"input key {key} up")
            held = []
        elapsed = 0.0
        span = r.uniform(1.0, 6.0)
        while elapsed < span:
            lines.append(f"step {SAMPLE}")
            get("@carnicero#VorhaskBehaviour.state", "state")
            get("@carnicero#Transform.position", "position")
            get("@jugador#Jugador.gameOverName", "lost")
            elapsed += SAMPLE
        t += elapsed
    end_session()
    return "\n".join(lines) + "\n", kinds


def analyse(samples):
    """The longest time in moving states without 0.5 m of progress, from the samples: a list
    of (time, state, position, lost), with None for the time at the start of a session."""
    worst = 0.0
    anchor = None
    since = 0.0
    for now, state, pos, lost in samples:
        # A new session (another scene load), or a lost game, which deactivates him until the
        # next session: nothing carries over.
        if now is None or state not in MOVING or not isinstance(pos, list) or lost:
            anchor = None
            continue
        if anchor is None or sum((a - b) ** 2 for a, b in zip(pos, anchor)) > 0.25:
            anchor, since = pos, now
        worst = max(worst, now - since)
    return worst


def lost_sessions(samples):
    """How many sessions ended with the player caught (a lost game)."""
    count, lost = 0, False
    for now, _, _, was_lost in samples + [(None, None, None, None)]:
        if now is None:
            count += 1 if lost else 0
            lost = False
        elif was_lost:
            lost = True
    return count


def collect(kinds, values):
    """The samples and the sessions' counters from the answers of the `get` lines."""
    samples, sessions = [], []
    now = 0.0
    sample = {}
    counters = {}
    for kind, value in zip(kinds, values):
        if kind == "session":
            samples.append((None, None, None, None))
        elif kind in ("state", "position", "lost"):
            sample[kind] = value
            if kind == "lost":
                now += SAMPLE
                samples.append((now, sample.get("state"), sample.get("position"), value))
                sample = {}
        else:
            counters[kind] = value
            if kind == SESSION_COUNTERS[-1]:
                sessions.append(counters)
                counters = {}
    return samples, sessions


def run_game(args, seed):
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "soak.scn")
        difficulty = seed % 5
        text, kinds = script(seed, args.minutes, difficulty)
        with open(path, "w") as f:
            f.write(text)
        data = os.path.join(tmp, "data")
        if args.cache:
            shutil.copytree(args.cache, os.path.join(data, "cache"))
        p = subprocess.run(game_command(args, seed, data, path),
                           capture_output=True, text=True, env=game_env())
    # One answer per command, in order: keep the answers of the `get` lines and the session
    # marks (the answer of each `set` after a scene load).
    commands = [c for c in text.splitlines() if c and not c.startswith("#")]
    answers = []
    for line in p.stdout.splitlines():
        if line.startswith("{"):
            try:
                answers.append(json.loads(line))
            except json.JSONDecodeError:
                answers.append({})
    values = [a.get("value") for c, a in zip(commands, answers)
              if c.startswith("get ") or c.startswith("set @jugador")]
    failure = next((a.get("error") for a in answers if a.get("ok") is False), None)
    sanitizer = "Sanitizer" in p.stderr or "runtime error" in p.stderr
    samples, sessions = collect(kinds, values)
    worst = analyse(samples)
    complete = len(values) == len(kinds)

    def total(field):
        return sum(c[field] for c in sessions if isinstance(c.get(field), int))

    ok = p.returncode == 0 and not sanitizer and complete and worst <= STUCK
    result = {"seed": seed, "difficulty": difficulty, "rc": p.returncode, "sanitizer": sanitizer,
              "worstStuck": worst, "recoveries": total("stuckRecoveries") if complete else -1,
              "unblocks": total("unblocks"), "leafDetours": total("leafDetours"),
              "noises": total("noisesHeard"),
              "lostSessions": lost_sessions(samples),
              "wallSeconds": round(time.monotonic() - started, 1), "ok": ok, "failure": failure}
    if not ok and args.logs:
        os.makedirs(args.logs, exist_ok=True)
        with open(os.path.join(args.logs, f"seed{seed}.stderr"), "w") as f:
            f.write(p.stderr)
    return result


def game_env():
    return dict(os.environ, LANGUAGE="en", LC_ALL="C", LANG="C")


def game_command(args, seed, data, path):
    command = [args.vorhask, "--headless", "--seed", str(seed), "--data-dir", data,
               "--script", path]
    if args.assets:
        command += ["--assets", args.assets]
    return command


def bake_cache(args, folder):
    """Loads the game scene once with each difficulty the games use, so that its navmeshes land
    in `folder`/cache."""
    path = os.path.join(folder, "bake.scn")
    with open(path, "w") as f:
        f.write("scene empty\nspawn Opciones EstadoJuego\n")
        for difficulty in range(5):
            f.write(f"call {OPTIONS.format(difficulty=difficulty)}\n"
                    "scene EscenaJuego\nstep 0.5\n")
    data = os.path.join(folder, "data")
    p = subprocess.run(game_command(args, 0, data, path), capture_output=True, text=True,
                       env=game_env())
    cache = os.path.join(data, "cache")
    if p.returncode != 0 or not os.path.isdir(cache) or not os.listdir(cache):
        sys.exit(f"baking the navmesh cache failed (exit code {p.returncode}):\n{p.stderr[-2000:]}")
    return cache


def summary(results, wall):
    # -1: a game cut short, whose counters were never read
    recoveries = [r["recoveries"] for r in results if r["recoveries"] >= 0]
    return {"games": len(results), "failed": sum(1 for r in results if not r["ok"]),
            "crashes": sum(1 for r in results if r["rc"] != 0 and not r["sanitizer"]),
            "sanitizerReports": sum(1 for r in results if r["sanitizer"]),
            "longestStuck": max((r["worstStuck"] for r in results), default=0.0),
            "recoveries": sum(recoveries),
            "recoveriesPerGame": [min(recoveries, default=0), max(recoveries, default=0)],
            "unblocks": sum(r["unblocks"] for r in results),
            "leafDetours": sum(r["leafDetours"] for r in results),
            "lostSessions": sum(r["lostSessions"] for r in results),
            "wallMinutes": round(wall / 60.0, 1)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vorhask", required=True)
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--minutes", type=float, default=10.0)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--seeds", help="seeds to play, separated by commas (in place of --games "
                                    "and --first-seed): the failing seeds of a soak again")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--assets", help="assets folder (a copy, so that edits during a long soak "
                                     "do not reach the games)")
    ap.add_argument("--cold-cache", action="store_true",
                    help="every scene load builds the navmesh (no cache baked before the games)")
    ap.add_argument("--out", help="also write the lines to this file")
    ap.add_argument("--logs", help="folder for the standard error of each failed game")
    args = ap.parse_args()
    if args.seeds:
        seeds = [int(x) for x in args.seeds.split(",") if x.strip()]
    else:
        seeds = list(range(args.first_seed, args.first_seed + args.games))
    out = open(args.out, "w") if args.out else None

    def emit(record):
        line = json.dumps(record)
        print(line, flush=True)
        if out:
            out.write(line + "\n")
            out.flush()

    started = time.monotonic()
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        args.cache = None if args.cold_cache else bake_cache(args, tmp)
        # Each game's line as soon as it ends, so that a soak cut short keeps every game
        # that finished.
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for done in as_completed([pool.submit(run_game, args, s) for s in seeds]):
                results.append(done.result())
                emit(results[-1])
    result = summary(results, time.monotonic() - started)
    emit(result)
    return 1 if result["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
