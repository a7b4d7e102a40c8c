#!/usr/bin/env python3
"""Reads what SDL's disk audio driver wrote (interleaved stereo, 44.1 kHz;
signed 16-bit or 32-bit float, whichever the game's mixer used: told apart by
the samples themselves, or named with --format) and reports how loud it is,
how many samples sit at full scale, and where the sound starts and repeats.

  bench/mix_check.py CAPTURE.raw [--from SECONDS] [--to SECONDS] [--gaps] [--periods] [--format s16|f32]
"""
import argparse
import array
import math
import sys

RATE = 44100
CHANNELS = 2
SILENT = 8 / 32768  # at most this (-72 dBFS) counts as silence
FULL_SCALE = 32767 / 32768


def load(path, fmt):
    raw = open(path, "rb").read()
    if fmt is None:
        # 16-bit sound read as floats gives wild exponents; float sound stays near 1.
        probe = array.array("f")
        probe.frombytes(raw[: len(raw) // 4 * 4][: 4 * 200000])
        sane = sum(1 for v in probe if math.isfinite(v) and abs(v) <= 2.0)
        fmt = "f32" if probe and sane >= 0.999 * len(probe) else "s16"
    if fmt == "f32":
        samples = array.array("f")
        samples.frombytes(raw[: len(raw) // 4 * 4])
        scale = 1.0
    else:
        samples = array.array("h")
        samples.frombytes(raw[: len(raw) // 2 * 2])
        scale = 1 / 32768
    if sys.byteorder != "little":
        samples.byteswap()
    return [v * scale for v in samples], fmt


def silences(part, start, min_ms):
    """(start, end) seconds of every silence of at least min_ms."""
    found, run = [], 0
    for i in range(0, len(part) - 1, CHANNELS):
        if abs(part[i]) <= SILENT and abs(part[i + 1]) <= SILENT:
            run += 1
            continue
        if run >= RATE * min_ms // 1000:
            end = start + i / CHANNELS / RATE
            found.append((end - run / RATE, end))
        run = 0
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, default=None)
    parser.add_argument("--gaps", action="store_true", help="list silences of 10 ms and more")
    parser.add_argument("--periods", action="store_true",
                        help="first sound, and the time between the ends of silences of 100 ms and more")
    parser.add_argument("--format", choices=["s16", "f32"])
    args = parser.parse_args()

    samples, fmt = load(args.capture, args.format)
    first = int(args.start * RATE) * CHANNELS
    last = len(samples) if args.end is None else min(len(samples), int(args.end * RATE) * CHANNELS)
    part = samples[first:last]
    if not part:
        sys.exit("no samples in that stretch")

    clipped = sum(1 for s in part if abs(s) >= FULL_SCALE)
    peak = max(abs(s) for s in part)
    rms = math.sqrt(sum(s * s for s in part) / len(part))
    db = lambda v: 20 * math.log10(v) if v > 0 else float("-inf")
    print(f"{fmt}  seconds {len(part) / CHANNELS / RATE:.1f}  peak {db(peak):.2f} dBFS  "
          f"rms {db(rms):.2f} dBFS  full scale {clipped} ({100 * clipped / len(part):.4f} %)")

    if args.gaps:
        for begin, end in silences(part, args.start, 10):
            print(f"silence of {1000 * (end - begin):.1f} ms ending at {end:.3f} s")
    if args.periods:
        loud = next((i for i, s in enumerate(part) if abs(s) > SILENT), None)
        if loud is not None:
            print(f"first sound at {args.start + loud / CHANNELS / RATE:.3f} s")
        starts = [end for begin, end in silences(part, args.start, 100)]
        periods = [b - a for a, b in zip(starts, starts[1:])]
        if periods:
            print("repeats every " + ", ".join(f"{p:.3f}" for p in periods) + " s")
        else:
            print("no repetition found")


if __name__ == "__main__":
    main()
