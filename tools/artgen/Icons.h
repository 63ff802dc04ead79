#pragma once
// The icon designs. Each draws at `size` pixels square (32 and 16 for the
// icon files, 48 for the desktop picture), in full colour with alpha,
// transparent outside its shape; the icon encoder reduces the colours. The
// designs are laid out on a 32-unit grid, with heavier lines at 16 pixels so
// that they still read.

#include <QImage>

namespace discmenu::artgen {

QImage drawGrinningFace(int size);  // Form1, Form4 and the program: open red mouth
QImage drawWhiskerFace(int size);   // Form2: nose, whiskers, grin with tongue
QImage drawQuietFace(int size);     // Form3: thin curved mouth
QImage drawEyeFolder(int size);     // pictures
QImage drawSpeakerFolder(int size); // audio
QImage drawSpeckledFolder(int size);// misc
QImage drawJokeBalloon(int size);
QImage drawWaveScreen(int size);
QImage drawStopSign(int size);

}  // namespace discmenu::artgen
