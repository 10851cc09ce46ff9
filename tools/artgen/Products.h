#pragma once

#include <juce_graphics/juce_graphics.h>
#include <map>

// Finished pictures by name (the catalogue's names, e.g. "LedKR").
using PictureSet = std::map<juce::String, juce::Image>;

// Each adds the pictures of one folder of resources/.
void drawCommonPictures (PictureSet& out);   // meters, top-bar buttons, info overlay
void drawKrvlPictures (PictureSet& out);     // knobs shared by the drive and high-gain pedals
void drawSkarnelPictures (PictureSet& out);
void drawVorthalPictures (PictureSet& out);
void drawOrbellePictures (PictureSet& out);
