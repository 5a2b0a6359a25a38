#!/usr/bin/python3
"""Regenerates the asset pack: gen.py OUTDIR [pictures|letters|audio|guide|parents|icon|other|paths|writing|symbols ...]."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import audio, guide, icon, other, parents, paths, pictures, symbols, tracing, writing  # noqa: E402

STEPS = {'pictures': pictures.generate, 'letters': tracing.generate,
         'audio': audio.generate, 'guide': guide.generate, 'parents': parents.generate,
         'icon': icon.generate, 'other': other.generate, 'paths': paths.generate,
         'writing': writing.generate,
         'symbols': symbols.generate_all}


def main():
    out = os.path.abspath(sys.argv[1])
    steps = sys.argv[2:] or list(STEPS)
    os.makedirs(out, exist_ok=True)
    for s in steps:
        print('assetgen: %s' % s, flush=True)
        STEPS[s](out)


if __name__ == '__main__':
    main()
