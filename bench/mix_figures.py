#!/usr/bin/env python3
"""Figures of a recording made by SDL's disk audio driver (interleaved float
stereo at 44.1 kHz), from its second second on: DC offset, RMS, the loudest
second, how often the master limiter reached its ceiling, and every quiet
stretch (10 ms RMS below -40 dBFS for 50 ms or more), where a repeating
piece would fall silent.

  bench/mix_figures.py CAPTURE.raw...
"""
import array
import math
import sys

RATE = 44100
CEILING = 0.891 * 0.995  # the limiter's ceiling (platform/music/soft_limiter.h), less rounding
WINDOW = RATE // 100


def db(v):
    return 20 * math.log10(v) if v > 0 else float("-inf")


def figures(path):
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    frames = len(samples) // 2
    start = RATE  # the first second is the set-up
    mono = [(samples[2 * i] + samples[2 * i + 1]) / 2 for i in range(start, frames)]
    if not mono:
        sys.exit(f"{path}: too short")
    mean = sum(mono) / len(mono)
    rms = math.sqrt(sum(x * x for x in mono) / len(mono))
    seconds = [math.sqrt(sum(x * x for x in mono[k * RATE:(k + 1) * RATE]) / RATE) for k in range(len(mono) // RATE)]
    at_ceiling = [i for i in range(2 * start, 2 * frames) if abs(samples[i]) >= CEILING]
    ceiling_seconds = {i // 2 // RATE for i in at_ceiling}
    print(f"{path}: {len(mono) / RATE:.1f} s  DC {mean:+.4f}  RMS {db(rms):.1f} dBFS  "
          f"loudest second {db(max(seconds)):.1f} dBFS  at the limiter's ceiling: "
          f"{len(at_ceiling)} samples in {len(ceiling_seconds)} s")
    levels = [db(math.sqrt(sum(x * x for x in mono[k:k + WINDOW]) / WINDOW)) for k in range(0, len(mono) - WINDOW, WINDOW)]
    run = 0
    for k, level in enumerate(levels + [0.0]):
        if level < -40:
            run += 1
            continue
        if run >= 5:
            print(f"   quiet for {10 * run} ms from {1 + (k - run) / 100:.2f} s")
        run = 0


for capture in sys.argv[1:]:
    figures(capture)
