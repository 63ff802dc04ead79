#pragma once
// Form3, "Audio Menu": eleven lettered picture buttons, one for each
// collection of sound clips. An entry starts the collection's sound player in
// its folder and hides the window; it plays no sound of its own, and the
// window's multimedia control is never driven.

#include "base/window/Descriptions.h"

namespace discmenu::form3 {

extern const WindowDescription description;

void Image1_Click(FormContext& form);   // "Atomic Cafe"
void Image2_Click(FormContext& form);   // "Answer Machine"
void Image3_Click(FormContext& form);   // "BUY ME"
void Image4_Click(FormContext& form);   // "Comercials"
void Image5_Click(FormContext& form);   // "Misc"
void Image6_Click(FormContext& form);   // "Movies"
void Image7_Click(FormContext& form);   // "Music"
void Image8_Click(FormContext& form);   // "Parodies"
void Image9_Click(FormContext& form);   // "Phone"
void Image10_Click(FormContext& form);  // "Political"
void Image11_Click(FormContext& form);  // "Twisted"

}  // namespace discmenu::form3
