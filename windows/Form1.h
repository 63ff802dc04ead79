#pragma once
// Form1, the main menu and start-up window: a narrow, untitled window with a
// column of six icon buttons and a label beside five of them. It is never
// hidden by the program.

#include "base/window/Descriptions.h"

namespace discmenu::form1 {

extern const WindowDescription description;

void Form_Load(FormContext& form);     // opening video, then the greeting sound
void Image1_Click(FormContext& form);  // exit
void Image2_Click(FormContext& form);  // audio category: shows Form3
void Image3_Click(FormContext& form);  // picture category: shows Form2
void Image4_Click(FormContext& form);  // misc category: shows Form4
void Image5_Click(FormContext& form);  // jokes help file
void Image6_Click(FormContext& form);  // sound-driver setup

}  // namespace discmenu::form1
