#!/usr/bin/env python3
"""Launch time and memory: how long advplayer takes from its start to the first frame of the
first story line (`--start` at the story's first label), and how much resident memory it holds
then, beside the smallest SDL2 + OpenGL ES window program (build/bench/empty_window) measured in
the same run the same way. Stories of 1,000 and 100,000 lines are generated and compiled with the
scenario compiler (build/tools/skc) into content folders of their own.

Both programs run windowed under the offscreen video driver with a preloaded swap clock
(build/bench/swap_clock.so) that prints the time and the resident memory at every swap. For
advplayer the frame counted is the first one swapped after its trace reports the message.

A third advplayer run plays the demo story (`--start scene_00-01`) and opens the in-game menu at
frame 200: its resident memory is taken at the first swap after the menu opens, the first frame
in which the story, the menu and the glow draw into all three screen-sized render targets.

    bench/launch.py [--build build] [--runs 5]
"""
import argparse
import os
import pty
import statistics
import subprocess
import sys
import tempfile
import time


def story_source(lines):
    out = ["*scene_00-01"]
    for i in range(1, lines):
        out.append(f'"これは{i:06d}行目の文です。"')
    out += ["jump end", "========", "*end"]
    return "\n".join(out) + "\n"


def measure(command, env, wait_for=None, timeout=60):
    """Starts the command; returns (seconds to the first counted swap, resident KiB then)."""
    leader, follower = pty.openpty()  # a terminal: the trace comes a line at a time
    start = time.monotonic()
    player = subprocess.Popen(command, env=env, stdout=follower, stderr=subprocess.DEVNULL)
    os.close(follower)
    seen = wait_for is None
    result = None
    buffer = b""
    deadline = start + timeout
    try:
        while result is None and time.monotonic() < deadline:
            try:
                chunk = os.read(leader, 65536)
            except OSError:
                break
            if not chunk:
                break
            buffer += chunk
            while b"\n" in buffer and result is None:
                line, buffer = buffer.split(b"\n", 1)
                text = line.decode("utf-8", "replace").strip()
                if not seen and wait_for in text:
                    seen = True
                elif seen and text.startswith("swap "):
                    _, at, kib = text.split()
                    result = (float(at) - start, int(kib))
    finally:
        player.terminate()
        try:
            player.wait(10)
        except subprocess.TimeoutExpired:
            player.kill()
        os.close(leader)
    if result is None:
        sys.exit(f"no counted frame from {command[0]}")
    return result


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    p.add_argument("--runs", type=int, default=5)
    a = p.parse_args()
    build = os.path.abspath(a.build)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               LD_PRELOAD=os.path.join(build, "bench", "swap_clock.so"))
    with tempfile.TemporaryDirectory() as work:
        rows = []
        runs = {"empty window": [os.path.join(build, "bench", "empty_window")]}
        for lines in (1000, 100000):
            folder = os.path.join(work, f"story{lines}")
            source = os.path.join(work, f"story{lines}.sks")
            with open(source, "w") as f:
                f.write(story_source(lines))
            subprocess.run([os.path.join(build, "tools", "skc"), "-o", folder, source],
                           check=True, stdout=subprocess.DEVNULL)
            runs[f"advplayer, {lines} lines"] = [
                os.path.join(build, "advplayer"), "--windowed", "--content", folder,
                "--save-dir", os.path.join(work, "saves"), "--trace", "--start", "scene_00-01"]
        menu_input = os.path.join(work, "menu.txt")
        with open(menu_input, "w") as f:
            f.write("200 Menu\n")
        demo = "advplayer, demo, menu open"
        runs[demo] = [os.path.join(build, "advplayer"), "--windowed", "--save-dir",
                      os.path.join(work, "demo-saves"), "--trace", "--start", "scene_00-01",
                      "--input", menu_input]
        results = {name: [] for name in runs}
        for _ in range(a.runs):  # interleaved, so that a busy moment hits every program alike
            for name, command in runs.items():
                wait = (None if name == "empty window" else
                        "gamemenu open" if name == demo else " message ")
                results[name].append(measure(command, env, wait))
        base_t = statistics.median(t for t, _ in results["empty window"])
        base_m = statistics.median(m for _, m in results["empty window"])
        print(f"median of {a.runs} runs, offscreen driver")
        for name, values in results.items():
            t = statistics.median(v[0] for v in values)
            m = statistics.median(v[1] for v in values)
            if name == demo:
                print(f"  {name:26s} {'':19s} resident {m / 1024:6.1f} MiB"
                      f"  (+{(m - base_m) / 1024:.1f} MiB)")
                continue
            extra = "" if name == "empty window" else (
                f"  (+{(t - base_t) * 1000:.0f} ms, +{(m - base_m) / 1024:.1f} MiB)")
            print(f"  {name:26s} first frame {t * 1000:6.0f} ms, resident {m / 1024:6.1f} MiB{extra}")
        small = statistics.median(v[0] for v in results["advplayer, 1000 lines"])
        large = statistics.median(v[0] for v in results["advplayer, 100000 lines"])
        small_m = statistics.median(v[1] for v in results["advplayer, 1000 lines"])
        large_m = statistics.median(v[1] for v in results["advplayer, 100000 lines"])
        print(f"  100,000 lines over 1,000: +{(large - small) * 1000:.0f} ms, "
              f"+{(large_m - small_m) / 1024:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
