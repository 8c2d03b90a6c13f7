#!/usr/bin/env python3
"""Resident memory of long headless runs: advplayer plays the demo headless (offscreen video,
dummy sound) holding Next, so that it skips through the story, for a short and a long run, and
the resident memory near the end of each run is compared. A run whose memory grows by frame ends
the long run far above the short one.

    bench/headless_memory.py [--build build] [--short 1000] [--long 20000] [--limit-mib 10]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run(build, frames):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "input.txt")
        with open(script, "w") as f:
            f.write(f"1 Next {frames}\n")
        start = time.monotonic()
        player = subprocess.Popen(
            [os.path.join(build, "advplayer"), "--headless", "--frames", str(frames),
             "--save-dir", work, "--input", script],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        last = peak = 0
        while player.poll() is None:
            kib = resident_kib(player.pid)
            if kib:
                last, peak = kib, max(peak, kib)
            time.sleep(0.05)
        if player.returncode != 0:
            sys.exit(f"advplayer --frames {frames} ended with status {player.returncode}")
        return last, peak, time.monotonic() - start


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    p.add_argument("--short", type=int, default=1000)
    p.add_argument("--long", type=int, default=20000)
    p.add_argument("--limit-mib", type=float, default=10.0)
    a = p.parse_args()
    results = {}
    for frames in (a.short, a.long):
        last, peak, seconds = run(a.build, frames)
        results[frames] = last
        print(f"{frames:6d} frames: resident {last / 1024:7.1f} MiB at the end "
              f"(peak {peak / 1024:.1f} MiB), {seconds:.1f} s")
    growth = (results[a.long] - results[a.short]) / 1024
    # What the short run ends on (a movie decoding, say) may hold more than the long run's quiet
    # end: the goal is that memory does not grow with the frames.
    print(f"growth from {a.short} to {a.long} frames: {growth:+.1f} MiB "
          f"(goal: no more than {a.limit_mib:g} MiB)")
    return 0 if growth <= a.limit_mib else 1


if __name__ == "__main__":
    sys.exit(main())
