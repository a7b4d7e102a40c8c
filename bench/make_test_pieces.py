#!/usr/bin/env python3
"""Makes the loud test pieces bench/run-audio-check.sh plays, each of them
starting with 0.3 s of silence (so that every repetition shows in a capture)
and then sounding without a break:

  cbr.mp3  12.3 s: a loud chord, 128 kbit/s constant bit rate
  vbr.mp3  12.3 s: 2 s of loud noise, then a loud chord; variable bit rate
           WITHOUT a length header, so the first frame's bit rate misjudges
           the length
  loop.mid 12.3 s of held organ chords at full velocity

Sound is synthesised with sox and encoded through libmp3lame (ctypes).
  bench/make_test_pieces.py OUT_DIR
"""
import ctypes
import os
import struct
import subprocess
import sys
import wave

RATE = 44100


def sox_wav(path, *effects):
    subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", path, *effects], check=True)


def encode(wav_path, mp3_path, vbr):
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    g = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(g, RATE)
    lame.lame_set_num_channels(g, 2)
    if vbr:
        lame.lame_set_VBR(g, 4)  # vbr_mtrh, the usual VBR mode
        lame.lame_set_VBR_q(g, 2)
    else:
        lame.lame_set_VBR(g, 0)
        lame.lame_set_brate(g, 128)
    lame.lame_set_bWriteVbrTag(g, 0)  # no Xing/Info frame: the length is unknown to the head
    if lame.lame_init_params(g) < 0:
        sys.exit("lame refused its settings")
    with wave.open(wav_path) as w:
        pcm = w.readframes(w.getnframes())
    frames = len(pcm) // 4
    buf = ctypes.create_string_buffer(int(1.25 * frames) + 7200)
    n = lame.lame_encode_buffer_interleaved(g, ctypes.c_char_p(pcm), frames, buf, len(buf))
    out = buf.raw[:n]
    n = lame.lame_encode_flush(g, buf, len(buf))
    out += buf.raw[:n]
    lame.lame_close(g)
    with open(mp3_path, "wb") as f:
        f.write(out)


def vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7F))
        v >>= 7
    return bytes(out)


def midi(path):
    # 480 ticks a beat at 120 beats a minute: 960 ticks a second.
    ev = bytearray(vlq(0) + bytes([0xC0, 19]))  # church organ: holds its level
    chords = [(48, 60, 64, 67), (53, 60, 65, 69), (55, 62, 67, 71), (48, 60, 64, 67)]
    delta = int(0.3 * 960)
    for i in range(4):
        notes = chords[i % len(chords)]
        for k, n in enumerate(notes):
            ev += vlq(delta if k == 0 else 0) + bytes([0x90, n, 127])
            delta = 0
        for k, n in enumerate(notes):
            ev += vlq(3 * 960 if k == 0 else 0) + bytes([0x80, n, 0])
    ev += vlq(0) + bytes([0xFF, 0x2F, 0x00])
    data = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(ev)) + bytes(ev)
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    tmp = os.path.join(out, "piece.wav")
    sox_wav(tmp, "synth", "12", "sine", "220", "sine", "277", "sine", "330", "remix", "1-3", "1-3",
            "gain", "-n", "-0.3", "pad", "0.3", "0")
    encode(tmp, os.path.join(out, "cbr.mp3"), vbr=False)
    noise, tone = os.path.join(out, "noise.wav"), os.path.join(out, "tone.wav")
    sox_wav(noise, "synth", "2", "whitenoise", "gain", "-n", "-0.3", "pad", "0.3", "0")
    sox_wav(tone, "synth", "10", "sine", "440", "gain", "-n", "-0.3")
    subprocess.run(["sox", noise, tone, tmp], check=True)
    encode(tmp, os.path.join(out, "vbr.mp3"), vbr=True)
    for p in (tmp, noise, tone):
        os.remove(p)
    midi(os.path.join(out, "loop.mid"))


if __name__ == "__main__":
    main()
