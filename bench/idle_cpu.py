#!/usr/bin/env python3
"""CPU time of an idle story screen: advplayer runs windowed (not headless: paced at 60 frames
a second) under the offscreen video driver, starts the demo story at a label, and once its first
message is revealed and waits for the player, the process's CPU time (all threads, user and
system) is read over a window of seconds. Prints the share of one core.

    bench/idle_cpu.py [--build build] [--label scene_00-01] [--settle 6] [--seconds 10]
"""
import argparse
import os
import pty
import subprocess
import sys
import tempfile
import threading
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime


def drain(stream):
    try:
        for _ in stream:
            pass
    except OSError:  # the program has ended
        pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    p.add_argument("--label", default="scene_00-01")
    p.add_argument("--settle", type=float, default=6.0, help="seconds before measuring")
    p.add_argument("--seconds", type=float, default=10.0)
    p.add_argument("--goal", type=float, default=10.0, help="percent of one core")
    a = p.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as saves:
        # The trace goes to a terminal, so that it comes a line at a time.
        leader, follower = pty.openpty()
        player = subprocess.Popen(
            [os.path.join(a.build, "advplayer"), "--windowed", "--start", a.label,
             "--save-dir", saves, "--trace"],
            env=env, stdout=follower, stderr=subprocess.DEVNULL)
        os.close(follower)
        trace = os.fdopen(leader, "r", errors="replace")
        try:
            # The first message line shows the story is up; then its text is revealed.
            for line in trace:
                if " message " in line:
                    break
            else:
                sys.exit("advplayer ended before its first message")
            # Keep reading so that the trace never blocks the program.
            threading.Thread(target=drain, args=(trace,), daemon=True).start()
            time.sleep(a.settle)
            c0, t0 = cpu_seconds(player.pid), time.monotonic()
            time.sleep(a.seconds)
            c1, t1 = cpu_seconds(player.pid), time.monotonic()
        finally:
            player.terminate()
            player.wait(10)
    share = 100.0 * (c1 - c0) / (t1 - t0)
    print(f"idle story screen: {c1 - c0:.2f} s of CPU in {t1 - t0:.1f} s = {share:.1f} % of one "
          f"core (goal: under {a.goal:g} %)")
    return 0 if share < a.goal else 1


if __name__ == "__main__":
    sys.exit(main())
