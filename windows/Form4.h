#pragma once
// Form4, "Misc Stuff": one background picture carries every label, and 32
// invisible hot zones lie over the clickable ones. The seven program entries
// start a disc program in its folder and hide the window; the 25 video entries
// start the media player on a clip of the disc and leave the window shown.

#include "base/window/Descriptions.h"

namespace discmenu::form4 {

extern const WindowDescription description;

void Image1_Click(FormContext& form);   // "Marlquist"
void Image2_Click(FormContext& form);   // "Hitch Hikers"
void Image3_Click(FormContext& form);   // "Monty Python"
void Image4_Click(FormContext& form);   // "Star Trek Audio"
void Image5_Click(FormContext& form);   // "Star Trek Pic"
void Image6_Click(FormContext& form);   // "Star Wars"
void Image7_Click(FormContext& form);   // "Joxer"
void Image8_Click(FormContext& form);   // "SP Xmas"
void Image9_Click(FormContext& form);   // "SP Cart"
void Image10_Click(FormContext& form);  // "Monty Scratch"
void Image11_Click(FormContext& form);  // "X Grease"
void Image12_Click(FormContext& form);  // "X Blooper"
void Image13_Click(FormContext& form);  // "19"
void Image14_Click(FormContext& form);  // "18"
void Image15_Click(FormContext& form);  // "17"
void Image16_Click(FormContext& form);  // "16"
void Image17_Click(FormContext& form);  // "15"
void Image18_Click(FormContext& form);  // "14"
void Image19_Click(FormContext& form);  // "8"
void Image20_Click(FormContext& form);  // "9"
void Image21_Click(FormContext& form);  // "10"
void Image22_Click(FormContext& form);  // "11"
void Image23_Click(FormContext& form);  // "12"
void Image24_Click(FormContext& form);  // "13"
void Image25_Click(FormContext& form);  // "7"
void Image26_Click(FormContext& form);  // "6"
void Image27_Click(FormContext& form);  // "5"
void Image28_Click(FormContext& form);  // "4"
void Image29_Click(FormContext& form);  // "3"
void Image30_Click(FormContext& form);  // "2"
void Image31_Click(FormContext& form);  // "1"
void Image32_Click(FormContext& form);  // "Parody"

}  // namespace discmenu::form4
