#pragma once
// Form2, "Picture menu": eight lettered picture buttons, one for each picture
// collection of the disc. An entry plays the picture-menu sound on the
// window's own multimedia control, starts the collection's viewer in its
// folder and hides the window. There is no Image5.

#include "base/window/Descriptions.h"

namespace discmenu::form2 {

extern const WindowDescription description;

void Image1_Click(FormContext& form);  // "Real Ads"
void Image2_Click(FormContext& form);  // "Ads"
void Image3_Click(FormContext& form);  // "Boarderline"
void Image4_Click(FormContext& form);  // "Cliptoons"
void Image6_Click(FormContext& form);  // "Misc"
void Image7_Click(FormContext& form);  // "Odd"
void Image8_Click(FormContext& form);  // "Snapshots"
void Image9_Click(FormContext& form);  // "Strips"

}  // namespace discmenu::form2
