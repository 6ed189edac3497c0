#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays random operation scripts through solitaire-cli and writes every answer.

Two runs of the same seeds against two builds must give byte-identical output when a change
is meant to keep the driver's behaviour (a refactor). Usage:
  driver-random-scripts.py CLI OUT [--games N] [--ops N] [--seed S] [--jobs J]
"""
import argparse
import concurrent.futures
import json
import random
import subprocess
import tempfile


def script(rng, ops):
    lines = [{"op": "new", "mode": rng.choice(["Random", "Winnable"]), "draw3": rng.random() < 0.4}]
    for _ in range(ops):
        r = rng.random()
        if r < 0.22:
            lines.append({"op": "stock"})
        elif r < 0.50:
            lines.append({"op": "tap", "card": rng.randrange(52)})
        elif r < 0.72:
            lines.append({"op": "drag", "card": rng.randrange(52), "to": rng.randrange(15)})
        elif r < 0.80:
            lines.append({"op": "undo"})
        elif r < 0.85:
            lines.append({"op": "hint"})
        elif r < 0.88:
            lines.append({"op": "autocomplete"})
        elif r < 0.90:
            lines.append({"op": "magic", "free": rng.random() < 0.5})
        elif r < 0.95:
            lines.append({"op": "state"})
        elif r < 0.97:
            lines.append({"op": "wait", "seconds": rng.choice([1, 16, 40])})
        elif r < 0.98:
            lines.append({"op": "pause"})
            lines.append({"op": "resume"})
        elif r < 0.99:
            lines.append({"op": "restart"})
        else:
            lines.append({"op": "new", "mode": "Random", "draw3": rng.random() < 0.5})
    lines.append({"op": "state"})
    return "\n".join(json.dumps(l) for l in lines) + "\n"


def play(cli, game, seed, ops):
    rng = random.Random(seed * 100003 + game)
    text = script(rng, ops)
    with tempfile.TemporaryDirectory(prefix="driver-scripts-") as data:
        out = subprocess.run([cli, "play", "--data-dir", data, "--seed", str(game + 1)], input=text,
                             capture_output=True, text=True, timeout=600)
    return f"# game {game}\n{out.stdout}"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("cli")
    p.add_argument("out")
    p.add_argument("--games", type=int, default=1000)
    p.add_argument("--ops", type=int, default=60)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=8)
    a = p.parse_args()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda g: play(a.cli, g, a.seed, a.ops), range(a.games)))
    with open(a.out, "w") as f:
        f.writelines(results)


if __name__ == "__main__":
    main()
