#!/usr/bin/env python3
"""Reads what SDL's disk audio driver wrote (signed 16-bit little-endian,
interleaved stereo, 44.1 kHz) and reports how loud it is, whether any sample
sits at full scale, and the silent stretches (where a repeating piece starts
again).

  bench/mix_check.py CAPTURE.raw [--from SECONDS] [--to SECONDS] [--gaps]
"""
import argparse
import array
import math
import sys

RATE = 44100
CHANNELS = 2
FULL_SCALE = 32767
SILENT = 8  # at most this size (-72 dBFS) counts as silence


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, default=None)
    parser.add_argument("--gaps", action="store_true", help="list silences of 10 ms and more")
    args = parser.parse_args()

    samples = array.array("h")
    with open(args.capture, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    first = int(args.start * RATE) * CHANNELS
    last = len(samples) if args.end is None else min(len(samples), int(args.end * RATE) * CHANNELS)
    part = samples[first:last]
    if not part:
        sys.exit("no samples in that stretch")

    clipped = sum(1 for s in part if s >= FULL_SCALE or s <= -FULL_SCALE)
    peak = max(abs(s) for s in part)
    rms = math.sqrt(sum(s * s for s in part) / len(part))
    db = lambda v: 20 * math.log10(v / 32768) if v > 0 else float("-inf")
    print(f"seconds {len(part) / CHANNELS / RATE:.1f}  peak {peak} ({db(peak):.2f} dBFS)  "
          f"rms {db(rms):.2f} dBFS  clipped {clipped} ({100 * clipped / len(part):.4f} %)")

    if args.gaps:
        run = 0
        for i in range(0, len(part), CHANNELS):
            if abs(part[i]) <= SILENT and abs(part[i + 1]) <= SILENT:
                run += 1
                continue
            if run >= RATE // 100:
                at = args.start + i / CHANNELS / RATE
                print(f"silence of {1000 * run / RATE:.1f} ms ending at {at:.3f} s")
            run = 0


if __name__ == "__main__":
    main()
