"""The font, the particle property lists, the manifest and the licence notes."""
import os
import shutil

from . import parents
from . import symbols
from . import icon
from . import audio
from . import writing

FONT_SOURCE = '/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf'


def manifest_names():
    """Every file of the pack, in a fixed order."""
    names = ['Arial Bold.ttf', 'MainSound.mp3', 'PlayButton.mp3', 'Button_Effect.mp3', 'next.mp3',
             'Four.mp3', 'cheer_star.mp3', 'shine_sound_1.mp3', 'ZoomInOut.mp3']
    names += ['blueColor.mp3', 'purpleColor.mp3', 'redColor.mp3', 'greenColor.mp3', 'orangeColor.mp3',
              'pinkColor.mp3', 'yellowColor.mp3', 'brownColor.mp3', 'grayColor.mp3', 'CyanColor.mp3']
    names += ['Splash_BG.png', 'Title.png', 'Spl_Book.png', 'Spl_BT_Tracing.png', 'Spl_BT_Learning.png',
              'Spl_BT_Like.png', 'Spl_BT_MOre.png', 'Star_2.png']
    names += ['BG1.png', 'BG2.png', 'BG3.png', 'BG4.png', 'BT.png', 'BT_Back.png', 'BT_On_Music.png',
              'BT_Off_Music.png']
    names += ['PlayArea_BG.jpg', 'Bird1_1.png', 'Bird3.png', 'Bird3_1.png', 'Bird3_2.png', 'Bird4.png',
              'Bird4_1.png', 'Bird4_2.png', 'Trace_BG.png', 'Candy_Main_Dummy.png', 'PlayArea_Board.png',
              'PlayArea_Board1.png', 'Text_Stand.png', 'BT_Next.png', 'Face5.png',
              'Nail_brush_partDummy.png', 'Nail_brush_partDummy_22.png']
    names += ['Color_%d.png' % i for i in range(1, 11)]
    names += ['BG_CompleteQuestion.png', 'BG_Alert.png', 'BT_Home.png', 'BT_Refresh.png', 'BT_Next1.png']
    names += ['explosion_01.plist', 'comp_star.plist', 'Particle_Burst.png', 'Particle_Star.png']
    names += ['Color_Ring.png']
    for n in range(1, 27):
        names += ['capital_%d.png' % n, 'small_%d.png' % n, 'Object_%d.png' % n,
                  'Alphabet_%d.mp3' % n, 'Alphabet_name_%d.mp3' % n,
                  'Doted_%d.png' % n, 'Trace_%d.png' % n, 'Shadow_%d.png' % n]
    names += ['Guide_Finger.png', 'Guide_Trail.png', 'Guide_Arrow.png', 'Stand_Star.png', 'Tick.mp3', 'WholeAlphabet.mp3']
    names += parents.NAMES
    names += writing.NAMES + [name for name, _ in audio.WRITING_LINES]
    # The lower-case letters and the digits to trace, the set tabs, the digits' words.
    names += symbols.picture_names() + symbols.extra_names()
    # The program's icon (installed into the desktop's icon theme, not loaded by the game).
    names += icon.file_names()
    return names


PLIST_HEAD = '''<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
'''


def plist(path, entries):
    lines = [PLIST_HEAD]
    for key, value in entries:
        if isinstance(value, bool):
            lines.append('  <key>%s</key><%s/>\n' % (key, 'true' if value else 'false'))
        elif isinstance(value, str):
            lines.append('  <key>%s</key><string>%s</string>\n' % (key, value))
        elif isinstance(value, int):
            lines.append('  <key>%s</key><integer>%d</integer>\n' % (key, value))
        else:
            lines.append('  <key>%s</key><real>%g</real>\n' % (key, value))
    lines.append('</dict>\n</plist>\n')
    with open(path, 'w') as f:
        f.write(''.join(lines))


def particles(d):
    # Confetti: vivid round dots of every hue flying out and falling. Each channel is drawn
    # from 0.6 +- 1 and clamped to 0..1, so half the channels come out at full or none: pure,
    # bright colours rather than the greys of three middling channels. Drawn over the scene,
    # so they keep their colour on the pale board.
    plist(os.path.join(d, 'explosion_01.plist'), [
        ('texture', 'Particle_Burst.png'), ('totalParticles', 90), ('emissionRate', 600.0),
        ('duration', 0.15), ('lifespan', 0.9), ('lifespanVariance', 0.3),
        ('speed', 260.0), ('speedVariance', 90.0), ('angle', 90.0), ('angleVariance', 180.0),
        ('gravityX', 0.0), ('gravityY', -320.0),
        ('positionVarianceX', 8.0), ('positionVarianceY', 8.0),
        ('startColorRed', 0.6), ('startColorGreen', 0.6), ('startColorBlue', 0.6), ('startColorAlpha', 1.0),
        ('startColorVarianceRed', 1.0), ('startColorVarianceGreen', 1.0), ('startColorVarianceBlue', 1.0),
        ('startColorVarianceAlpha', 0.0),
        ('endColorRed', 1.0), ('endColorGreen', 1.0), ('endColorBlue', 1.0), ('endColorAlpha', 0.0),
        ('startSize', 22.0), ('startSizeVariance', 8.0), ('endSize', 10.0), ('endSizeVariance', 4.0),
    ])
    # Star burst: golden sparkles spinning outwards, their light added onto the scene so they
    # glow (over the card's dim backdrop above all).
    plist(os.path.join(d, 'comp_star.plist'), [
        ('texture', 'Particle_Star.png'), ('totalParticles', 40), ('emissionRate', 200.0),
        ('duration', 0.2), ('lifespan', 1.2), ('lifespanVariance', 0.3),
        ('speed', 200.0), ('speedVariance', 60.0), ('angle', 90.0), ('angleVariance', 180.0),
        ('gravityX', 0.0), ('gravityY', -120.0),
        ('startColorRed', 1.0), ('startColorGreen', 0.85), ('startColorBlue', 0.3), ('startColorAlpha', 1.0),
        ('startColorVarianceGreen', 0.15), ('startColorVarianceBlue', 0.3),
        ('endColorRed', 1.0), ('endColorGreen', 1.0), ('endColorBlue', 0.9), ('endColorAlpha', 0.0),
        ('startSize', 34.0), ('startSizeVariance', 10.0), ('endSize', 12.0),
        ('rotationSpeed', 180.0), ('rotationSpeedVariance', 90.0),
        ('blendAdditive', True),
    ])


LICENSES = '''# Licences of the asset pack

Everything in this folder is generated by `tools/assetgen/generate.sh` from the sources below
and the pipeline's own code. Our own drawings, music and effects (everything not listed as
third-party below) are under the project's licence.

## Third-party pieces

| files | source | author | licence |
|---|---|---|---|
| `Object_<n>.png` (all but 10 Jug and 24 Xylophone, which are drawn in code), the hand in `Guide_Finger.png`, the apple in the program icon `abc-trail.svg` and `abc-trail-<size>.png`, the icons inside `Spl_BT_Tracing.png`, `Spl_BT_Learning.png`, `Spl_BT_Like.png`, `Spl_BT_MOre.png`, `BT_Home.png`, `BT_Refresh.png` | Fluent Emoji (flat style), npm package `@iconify-json/fluent-emoji-flat` 1.2.6, rendered with rsvg-convert | Microsoft Corporation (packaged by Iconify) | MIT |
| `Arial Bold.ttf` | Liberation Sans Bold, Debian package fonts-liberation2, copied unmodified under the file name the game asks for | Red Hat, Inc. (digitized data Google Corporation) | SIL Open Font License 1.1 (Reserved Font Name "Liberation") |
| glyphs drawn in `capital_<n>.png`, `small_<n>.png`, `Title.png`, the program icon and the button words | Andika Bold, Debian package fonts-sil-andika | SIL International | SIL Open Font License 1.1 (the font itself is not shipped) |
| `Alphabet_<n>.mp3`, `Alphabet_name_<n>.mp3`, `Four.mp3`, the ten colour names, `WholeAlphabet.mp3`, the write board's `Write_Praise_*.mp3`, `Write_Hint_*.mp3` and `Write_Trace_Again.mp3`, `Number_<d>.mp3`, `WholeNumbers.mp3` | synthesised with festival and the HTS voice cmu_us_slt_arctic_hts (Debian festival, festvox-us-slt-hts), trimmed and levelled with sox, encoded with lame | voice: Carnegie Mellon University, Nagoya Institute of Technology | free (EST/CMU ARCTIC licence, BSD-style); the recordings are ours |

## Our own

Backgrounds, title, book, buttons, birds, board, frame, stand, paint pots, checkpoint face,
brush dabs, the palette's ring, the demonstration's trail and the tile star, completion card,
particle pictures, the jug and the xylophone, the write board's pencil, the parents' control, gate and corner pieces, and
the 78 tracing
pictures (drawn from the letters' checkpoint paths) are drawn in code with cairo. Music
(`MainSound.mp3`) and effects (`PlayButton.mp3`, `Button_Effect.mp3`, `next.mp3`,
`cheer_star.mp3`, `shine_sound_1.mp3`, `ZoomInOut.mp3`, `Tick.mp3`) are synthesised in code; no samples are
used. The particle lists `explosion_01.plist` and `comp_star.plist` are ours.
'''


def generate(d):
    shutil.copyfile(FONT_SOURCE, os.path.join(d, 'Arial Bold.ttf'))
    particles(d)
    with open(os.path.join(d, 'LICENSES.md'), 'w') as f:
        f.write(LICENSES)
    with open(os.path.join(d, 'MANIFEST'), 'w') as f:
        f.write('\n'.join(manifest_names()) + '\n')
