#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// Every picture the products embed: where it lives under resources/, its
// name (the file is name + ".png", the embedded resource name + "_png"),
// the size of one frame, the number of frames stacked vertically and whether
// the PNG carries an alpha channel.
struct PictureSpec
{
    const char* folder;
    const char* name;
    int frameWidth;
    int frameHeight;
    int frames;
    bool alpha;

    int height() const { return frameHeight * frames; }
    juce::String relativePath() const { return juce::String (folder) + "/" + name + ".png"; }
};

const std::vector<PictureSpec>& catalogue();

// Where an opaque strip is drawn over a background, in window coordinates.
// The outermost pixels of each of its frames must equal the background's
// there, or the control would show a seam.
struct Placement
{
    const char* picture;
    const char* background;
    juce::Rectangle<int> area;
};

const std::vector<Placement>& placements();
const PictureSpec* findPicture (const juce::String& name);
