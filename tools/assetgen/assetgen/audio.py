"""Voice lines (festival + HTS voice, trimmed and levelled with sox), synthesised music and
effects, all encoded as mono mp3 with lame."""
import math
import os
import re
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
VOICE = 'voice_cmu_us_slt_arctic_hts'
VOICE_RMS_DB = -17.0     # every spoken line is levelled to this RMS ...
VOICE_PEAK_DB = -1.0     # ... unless its peak would pass this

# Letter names as the voice should say them (words the lexicon knows, or added below).
LETTER_NAMES = ['ay', 'bee', 'see', 'dee', 'ee', 'eff', 'gee', 'aitch', 'eye', 'jay', 'kay',
                'ell', 'em', 'en', 'oh', 'pee', 'cue', 'are', 'ess', 'tee', 'you', 'vee',
                'double you', 'ex', 'why', 'zee']
OBJECT_WORDS = ['Apple', 'Ball', 'Cow', 'Dog', 'Elephant', 'Frog', 'Guitar', 'Helicopter',
                'Ice cream', 'Jug', 'Kiwi', 'Lion', 'Monkey', 'Nose', 'Orange', 'Pineapple',
                'Queen', 'Rocket', 'Sun', 'Truck', 'Umbrella', 'Violin', 'Watermelon',
                'Xylophone', 'yoyo', 'Zebra']
COLOUR_SOUNDS = [('blueColor.mp3', 'blue'), ('purpleColor.mp3', 'purple'), ('redColor.mp3', 'red'),
                 ('greenColor.mp3', 'green'), ('orangeColor.mp3', 'orange'), ('pinkColor.mp3', 'pink'),
                 ('yellowColor.mp3', 'yellow'), ('brownColor.mp3', 'brown'), ('grayColor.mp3', 'gray'),
                 ('CyanColor.mp3', 'cyan')]

# Pronunciations the stock lexicon gets wrong for a child's ear.
LEXICON_FIXES = '''
(lex.add.entry '("aitch" nil (((ey ch) 1))))
(lex.add.entry '("yoyo" nil (((y ow) 1) ((y ow) 0))))
'''


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def encode(wav, mp3, kbps):
    run(['lame', '--quiet', '-m', 'm', '-q', '2', '-b', str(kbps), '--cbr', wav, mp3])


def write_wav(path, x):
    x = np.clip(x, -1.0, 1.0)
    pcm = np.round(x * 32767.0).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, 'rb') as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE
        return np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(np.float64) / 32768.0


def sox_stats(path):
    r = subprocess.run(['sox', path, '-n', 'stats'], check=True, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    rms = float(re.search(r'RMS lev dB\s+(-?[\d.]+)', r.stderr).group(1))
    peak = float(re.search(r'Pk lev dB\s+(-?[\d.]+)', r.stderr).group(1))
    return rms, peak


def speak(text, mp3, tmp):
    base = os.path.join(tmp, 'v')
    with open(base + '.txt', 'w') as f:
        f.write(text + '.\n')
    with open(base + '.scm', 'w') as f:
        f.write('(%s)\n%s' % (VOICE, LEXICON_FIXES))
    run(['text2wave', '-eval', base + '.scm', '-o', base + '_raw.wav', base + '.txt'])
    # Resample to mono 44.1 kHz and trim the silence at the end with sox.
    run(['sox', '-R', '-D', base + '_raw.wav', '-r', str(RATE), '-c', '1', '-b', '16', base + '_rs.wav',
         'reverse', 'silence', '1', '0.02', '-50d', 'reverse'])
    # Trim the start sample-exactly: the word begins 2 ms before the first sample above 3%
    # of the line's peak. That keeps the burst of a stop (the k of "cue") and drops the
    # faint noise before it, so the audible word starts at once.
    x = read_wav(base + '_rs.wav')
    peak = np.max(np.abs(x))
    first = int(np.argmax(np.abs(x) >= 0.03 * peak))
    write_wav(base + '_trim.wav', x[max(0, first - int(0.002 * RATE)):])
    rms, peak = sox_stats(base + '_trim.wav')
    gain = min(VOICE_RMS_DB - rms, VOICE_PEAK_DB - peak)
    # Level, a 3 ms fade-in against a click, a short tail of silence.
    run(['sox', '-R', '-D', base + '_trim.wav', base + '_out.wav', 'gain', '%.2f' % gain,
         'fade', 't', '0.003', '0', '0.03', 'pad', '0', '0.08'])
    encode(base + '_out.wav', mp3, 64)


def voices(d):
    with tempfile.TemporaryDirectory() as tmp:
        for i, name in enumerate(LETTER_NAMES):
            speak(name, os.path.join(d, 'Alphabet_%d.mp3' % (i + 1)), tmp)
        for i, word in enumerate(OBJECT_WORDS):
            speak(word, os.path.join(d, 'Alphabet_name_%d.mp3' % (i + 1)), tmp)
        speak('for', os.path.join(d, 'Four.mp3'), tmp)
        for fname, word in COLOUR_SOUNDS:
            speak(word, os.path.join(d, fname), tmp)


# ---------------------------------------------------------------- synthesis

def t_axis(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def bell(f, seconds, decay, partials=((1, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.06))):
    t = t_axis(seconds)
    x = np.zeros_like(t)
    for k, a in partials:
        x += a * np.sin(2 * np.pi * f * k * t) * np.exp(-t * decay * (1 + 0.6 * (k - 1)))
    attack = np.minimum(1.0, t / 0.004)
    return x * attack


def add_wrapped(buf, start, x):
    """Add x into a circular buffer, so tails past the end continue at the start."""
    n = len(buf)
    idx = (start + np.arange(len(x))) % n
    np.add.at(buf, idx, x)


def music():
    """A gentle, exactly periodic loop: 16 bars at 100 bpm (38.4 s)."""
    bpm = 100.0
    beat = 60.0 / bpm
    bars = 16
    n = int(round(bars * 4 * beat * RATE))
    buf = np.zeros(n)
    rnd = np.random.RandomState(7)
    # C - Am - F - G, root midi notes and triads
    chords = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))]
    scale = [60, 62, 64, 67, 69, 72, 74, 76]
    # A fixed two-bar-phrase melody, varied per repeat.
    phrase = [(0, 4, 1), (1, 2, 1), (2, 1, 2), (4, 3, 1), (5, 4, 1), (6, 2, 2)]
    for bar in range(bars):
        root, triad = chords[bar % 4]
        t0 = int(round(bar * 4 * beat * RATE))
        # pad: soft sustained chord
        t = t_axis(4 * beat + 1.0)
        env = np.minimum(1.0, t / 0.6) * np.exp(-np.maximum(0, t - 4 * beat) * 4.0)
        pad = np.zeros_like(t)
        for m in triad:
            f = midi_hz(m)
            pad += np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * 2 * f * t + 0.5)
        add_wrapped(buf, t0, 0.045 * env * pad)
        # bass on beats 1 and 3
        for b in (0, 2):
            tb = t_axis(1.8 * beat)
            x = np.sin(2 * np.pi * midi_hz(root) * tb) * np.exp(-tb * 2.2) * np.minimum(1, tb / 0.01)
            add_wrapped(buf, t0 + int(round(b * beat * RATE)), 0.22 * x)
        # melody: the phrase in eighths, moved around the scale per bar
        shift = [0, 1, -1, 2][bar % 4] + (1 if bar >= 8 else 0)
        for pos, deg, length in phrase:
            if bar % 2 == 1 and pos >= 4 and rnd.rand() < 0.5:
                continue
            deg = max(0, min(len(scale) - 1, deg + shift))
            start = t0 + int(round(pos * 0.5 * beat * RATE))
            x = bell(midi_hz(scale[deg] + 12), 1.6, 3.0)
            add_wrapped(buf, start, 0.16 * x)
        # soft tick on each beat
        for b in range(4):
            tk = t_axis(0.05)
            x = rnd.randn(len(tk)) * np.exp(-tk * 120)
            x = np.convolve(x, np.ones(4) / 4, mode='same')
            add_wrapped(buf, t0 + int(round(b * beat * RATE)), 0.02 * x)
    buf *= 0.6 / np.max(np.abs(buf))
    return buf


def sweep(f0, f1, seconds, shape=1.0):
    t = t_axis(seconds)
    f = f0 + (f1 - f0) * (t / seconds) ** shape
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return t, np.sin(phase)


def fx_play_button():
    t, x = sweep(420, 880, 0.14, 0.6)
    env = np.minimum(1, t / 0.005) * np.exp(-t * 22)
    return 0.8 * x * env


def fx_button_effect():
    t = t_axis(0.09)
    x = (np.sin(2 * np.pi * 1250 * t) + 0.5 * np.sin(2 * np.pi * 2710 * t)) * np.exp(-t * 70)
    return 0.7 * x * np.minimum(1, t / 0.001)


def resonant_noise(centres, q, seed):
    """White noise through a two-pole resonator whose centre follows centres (Hz per sample)."""
    rnd = np.random.RandomState(seed)
    noise = rnd.randn(len(centres))
    y = np.zeros_like(noise)
    y1 = y2 = 0.0
    for i, fc in enumerate(centres):
        r = math.exp(-math.pi * fc / q / RATE)
        c = 2 * r * math.cos(2 * math.pi * fc / RATE)
        v = noise[i] * (1 - r) + c * y1 - r * r * y2
        y2, y1 = y1, v
        y[i] = v
    return y


def fx_next():
    t = t_axis(0.5)
    centres = 500 + 3500 * np.sin(np.pi * t / 0.5) ** 2
    x = resonant_noise(centres, 4.0, 3)
    env = np.sin(np.pi * np.minimum(1, t / 0.5)) ** 1.5
    x = x * env
    return 0.75 * x / np.max(np.abs(x))


def fx_shine(seed=5, seconds=0.9, count=14):
    rnd = np.random.RandomState(seed)
    n = int(seconds * RATE)
    x = np.zeros(n + RATE)
    for i in range(count):
        start = int(i * n / count + rnd.randint(0, n // (2 * count)))
        f = rnd.uniform(2200, 5200)
        p = bell(f, 0.35, 14, partials=((1, 1.0), (2.01, 0.2)))
        x[start:start + len(p)] += p * (1 - 0.5 * i / count)
    x = x[:n + int(0.3 * RATE)]
    return 0.6 * x / np.max(np.abs(x))


def fx_cheer():
    total = 1.6
    n = int(total * RATE)
    x = np.zeros(n)
    # chime: a rising arpeggio
    for i, m in enumerate((72, 76, 79, 84, 88)):
        start = int(i * 0.09 * RATE)
        p = bell(midi_hz(m), total - i * 0.09, 3.5)
        x[start:start + len(p)] += 0.35 * p[:n - start]
    # cheer: a small chorus of voices singing a rising "yay" (additive formant synthesis)
    rnd = np.random.RandomState(11)
    t = t_axis(1.1)
    vowel = lambda f: (np.exp(-((f - 750) / 260) ** 2) + 0.6 * np.exp(-((f - 1750) / 380) ** 2)
                       + 0.25 * np.exp(-((f - 2600) / 420) ** 2))
    crowd = np.zeros_like(t)
    for v in range(7):
        f0 = rnd.uniform(260, 420) * (1 + 0.25 * np.minimum(1, t / 0.25)) * \
            (1 + 0.01 * np.sin(2 * np.pi * rnd.uniform(4.5, 6.5) * t))
        phase = 2 * np.pi * np.cumsum(f0) / RATE
        for k in range(1, 16):
            crowd += vowel(k * f0) / k ** 0.5 * np.sin(k * phase + rnd.uniform(0, 6.28))
    env = np.minimum(1, t / 0.05) * np.exp(-np.maximum(0, t - 0.5) * 5)
    crowd *= env
    x[:len(crowd)] += 0.6 * crowd / np.max(np.abs(crowd))
    sparkle = fx_shine(seed=9, seconds=1.2, count=12)
    m = min(n, len(sparkle))
    x[:m] += 0.5 * sparkle[:m]
    return 0.85 * x / np.max(np.abs(x))


def fx_zoom():
    t, x = sweep(260, 1300, 0.16, 1.8)
    env = np.minimum(1, t / 0.003) * np.exp(-t * 14)
    return 0.8 * x * env


def effects_and_music(d):
    with tempfile.TemporaryDirectory() as tmp:
        items = [('PlayButton.mp3', fx_play_button, 64), ('Button_Effect.mp3', fx_button_effect, 64),
                 ('next.mp3', fx_next, 64), ('cheer_star.mp3', fx_cheer, 80),
                 ('shine_sound_1.mp3', fx_shine, 64), ('ZoomInOut.mp3', fx_zoom, 64),
                 ('MainSound.mp3', music, 96)]
        for name, fn, kbps in items:
            wav = os.path.join(tmp, 'a.wav')
            write_wav(wav, fn())
            encode(wav, os.path.join(d, name), kbps)


# The write board's feedback: praise that names something done right, and kind hints.
WRITING_LINES = [
    ('Write_Praise_Top.mp3', 'You started at the top!'),
    ('Write_Praise_Start.mp3', 'You started in the right place!'),
    ('Write_Praise_Round.mp3', 'Nice round shape!'),
    ('Write_Praise_Straight.mp3', 'Nice straight lines!'),
    ('Write_Praise_Way.mp3', 'You went the right way!'),
    ('Write_Praise_Try.mp3', 'Good try!'),
    ('Write_Hint_Mirrored.mp3', 'Look, it faces this way.'),
    ('Write_Hint_Strokes.mp3', 'Count the lines.'),
    ('Write_Hint_Shape.mp3', 'Watch how it goes.'),
    ('Write_Hint_Top.mp3', 'Start at the top.'),
    ('Write_Hint_Start.mp3', 'Start where my finger starts.'),
    ('Write_Hint_Round.mp3', 'Go the other way round.'),
    ('Write_Hint_Way.mp3', 'Go the other way.'),
    ('Write_Hint_Order.mp3', 'Watch which line comes first.'),
    ('Write_Hint_Lines.mp3', 'Sit it on the line.'),
    ('Write_Hint_Bigger.mp3', 'Try it a bit bigger.'),
    ('Write_Hint_Smaller.mp3', 'Try it a bit smaller.'),
    ('Write_Trace_Again.mp3', "Let's trace it together!"),
]


def writing_voices(d):
    with tempfile.TemporaryDirectory() as tmp:
        for fname, line in WRITING_LINES:
            speak(line, os.path.join(d, fname), tmp)


def generate(d):
    voices(d)
    writing_voices(d)
    effects_and_music(d)
