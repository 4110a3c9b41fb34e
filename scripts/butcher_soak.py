#!/usr/bin/env python3
"""Soak of the butcher: seeded headless games of the game scene with a bot that wanders the
house and makes noises. A game is played as sessions of the game scene (each loaded anew, with
the extra night), so that a lost game does not end the hunt. Each game must end without a crash or a sanitizer report, and the
butcher must never stand more than 10 s in a moving state without getting anywhere (measured
here from his sampled positions, not by his own watchdog). Prints one line per game and a
summary with the watchdog's recoveries.

    scripts/butcher_soak.py --vorhask build/dev/app/vorhask --games 200 --minutes 10
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

MOVING = {"FOLLOWING_TARGET", "FOLLOWING_LAST_SEEN_POSITION", "FOLLOWING_LAST_HEARD_POSITION",
          "RANDOM_WAY", "HEAR_NOISE"}
# Points of the house and the yard where the bot's noises happen.
NOISES = [(3.7, 0, 6.5), (4.8, 0, 5.0), (-2.0, 0, 9.0), (-3.5, 0, 12.5), (3.7, 0, 11.5),
          (-1.5, 3, 9.0), (3.7, 3, 6.5), (-5.2, 3, 12.5), (0.0, 0, 5.0), (0.0, 0, -3.0)]
SAMPLE = 2.0   # seconds between samples of his state and position
STUCK = 10.0   # seconds without moving 0.5 m in a moving state that count as stuck
SESSION = 150.0  # seconds of game time before the scene is loaded anew


def script(seed, minutes, difficulty):
    r = random.Random(seed)
    lines = ["scene empty", "spawn Opciones EstadoJuego",
             f"call Opciones#EstadoJuego.EstablecerOpciones({difficulty}, true, false, true, false, true)"]
    t = 0.0
    total = minutes * 60.0
    next_session = 0.0
    held = []
    while t < total:
        if t >= next_session:
            lines += ["scene EscenaJuego", "step 0.5", "set @jugador#Jugador.entranceCompleted true"]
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
            lines.append("get @carnicero#VorhaskBehaviour.state")
            lines.append("get @carnicero#Transform.position")
            lines.append("get @jugador#Jugador.gameOverName")
            elapsed += SAMPLE
        t += elapsed
    lines.append("get @carnicero#VorhaskBehaviour.stuckRecoveries")
    lines.append("get @carnicero#VorhaskBehaviour.noisesHeard")
    return "\n".join(lines) + "\n"


def analyse(values):
    """The longest time in moving states without 0.5 m of progress, from the samples."""
    worst = 0.0
    anchor = None
    since = 0.0
    samples = zip(values[0::3], values[1::3], values[2::3])
    for i, (state, pos, lost) in enumerate(samples):
        now = i * SAMPLE
        # a lost game deactivates him until the next session
        if state not in MOVING or not isinstance(pos, list) or lost:
            anchor = None
            continue
        if anchor is None or sum((a - b) ** 2 for a, b in zip(pos, anchor)) > 0.25:
            anchor, since = pos, now
        worst = max(worst, now - since)
    return worst


def run_game(args, seed):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "soak.scn")
        text = script(seed, args.minutes, seed % 5)
        with open(path, "w") as f:
            f.write(text)
        env = dict(os.environ, LANGUAGE="en", LC_ALL="C", LANG="C")
        command = [args.vorhask, "--headless", "--seed", str(seed), "--data-dir",
                   os.path.join(tmp, "data"), "--script", path]
        if args.assets:
            command += ["--assets", args.assets]
        p = subprocess.run(command,
                           capture_output=True, text=True, env=env)
    # One answer per command, in order: keep the answers of the `get` lines.
    commands = [c for c in text.splitlines() if c and not c.startswith("#")]
    answers = []
    for line in p.stdout.splitlines():
        if line.startswith("{"):
            try:
                answers.append(json.loads(line))
            except json.JSONDecodeError:
                answers.append({})
    values = [a.get("value") for c, a in zip(commands, answers) if c.startswith("get ")]
    failure = next((a.get("error") for a in answers if a.get("ok") is False), None)
    sanitizer = "Sanitizer" in p.stderr or "runtime error" in p.stderr
    recoveries = values[-2] if len(values) >= 2 and isinstance(values[-2], int) else -1
    samples = values[:-2]
    worst = analyse(samples)
    ok = p.returncode == 0 and not sanitizer and worst <= STUCK
    return {"seed": seed, "rc": p.returncode, "sanitizer": sanitizer, "worstStuck": worst,
            "recoveries": recoveries, "ok": ok, "failure": failure}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vorhask", required=True)
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--minutes", type=float, default=10.0)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--assets", help="assets folder (a copy, so that edits during a long soak "
                                     "do not reach the games)")
    args = ap.parse_args()
    seeds = range(args.first_seed, args.first_seed + args.games)
    failed = 0
    recoveries = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for r in pool.map(lambda s: run_game(args, s), seeds):
            print(json.dumps(r), flush=True)
            failed += 0 if r["ok"] else 1
            recoveries += max(r["recoveries"], 0)
    print(json.dumps({"games": args.games, "failed": failed, "recoveries": recoveries}))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
