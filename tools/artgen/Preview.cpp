/*
 * Builds preview images from PNG strips already in the resources folder. Composer loads pictures
 * relative to that folder and copies one frame of a vertically stacked strip into a target
 * rectangle. topSection adds the shared rack controls. krvlWindow and orbelleWindow add each
 * product's controls over its background, in one of two states chosen by variant. withOverlay
 * darkens a finished window and centres the information panel on it. writePreviews saves both
 * variants of each product whose background file exists, plus one overlay image, and returns false
 * if any save failed.
 */
#include "Preview.h"
#include "Layout.h"
#include <juce_graphics/juce_graphics.h>
#include <iostream>

namespace
{
using juce::File;
using juce::Graphics;
using juce::Image;
using juce::Rectangle;

struct Composer
{
    // Every path passed to load is relative to this folder.
    File resources;

    Image load (const char* path) const
    {
        // A missing or unreadable file yields an invalid image. That is reported on stderr and
        // still returned, so composing goes on.
        auto img = juce::ImageFileFormat::loadFrom (resources.getChildFile (path));
        if (! img.isValid())
            std::cerr << "preview: cannot load " << path << "\n";
        return img;
    }

    // Draws frame `index` of a strip whose frames are as high as `at`.
    void frame (Graphics& g, const char* path, Rectangle<int> at, int index) const
    {
        // The file is reloaded on every call. The frame is read from source row index *
        // at.getHeight(), with the width taken from at. For example, a 40 px tall area and index 3
        // copy source rows 120 to 159.
        const auto img = load (path);
        g.drawImage (img, at.getX(), at.getY(), at.getWidth(), at.getHeight(), 0, index * at.getHeight(),
                     at.getWidth(), at.getHeight());
    }
};

void topSection (Graphics& g, const Composer& c, const char* inKnob, const char* outKnob, int variant)
{
    // The two variants choose different frame indices for each control, showing two states. The
    // bypass and info buttons use variant itself as the frame.
    c.frame (g, inKnob, layout::inputKnob, variant == 0 ? 30 : 0);
    c.frame (g, outKnob, layout::outputKnob, variant == 0 ? 45 : 60);
    c.frame (g, "common/ZPedalsVuInL.png", layout::inputMeterL, variant == 0 ? 14 : 0);
    c.frame (g, "common/ZPedalsVuInR.png", layout::inputMeterR, variant == 0 ? 17 : 0);
    c.frame (g, "common/ZPedalsVuOutL.png", layout::outputMeterL, variant == 0 ? 22 : 24);
    c.frame (g, "common/ZPedalsVuOutR.png", layout::outputMeterR, variant == 0 ? 20 : 24);
    c.frame (g, "common/ZPedalsButtonBypass.png", layout::bypassButton, variant);
    c.frame (g, "common/ZPedalsButtonInfo.png", layout::infoButton, variant);
}

Image krvlWindow (const Composer& c, const char* product, const char* tag, int variant)
{
    const auto bg = c.load ((juce::String (product) + "/ZPedals" + tag + "Background.png").toRawUTF8());
    Image out (Image::RGB, layout::windowWidth, layout::windowHeight, true);
    Graphics g (out);
    g.drawImageAt (bg, 0, 0);
    topSection (g, c, "krvl/KRVLKnobInput.png", "krvl/KRVLKnobOutput.png", variant);

    // a is 0 or 60, so the level knob shows frame 60 in variant 0 and frame 0 in variant 1.
    const int a = variant == 0 ? 0 : 60;
    c.frame (g, "krvl/KnobKRVLGain.png", layout::gainKnob, variant == 0 ? 0 : 60);
    c.frame (g, "krvl/KnobKRVLBass.png", layout::bassKnob, variant == 0 ? 15 : 40);
    c.frame (g, "krvl/KnobKRVLMiddle.png", layout::middleKnob, 30);
    c.frame (g, "krvl/KnobKRVLTreble.png", layout::trebleKnob, variant == 0 ? 45 : 20);
    c.frame (g, "krvl/KnobKRVLLevel.png", layout::levelKnob, 60 - a);
    const auto p = juce::String (product) + "/";
    // The product file names carry KR as a placeholder that is replaced by tag. For example,
    // vorthal with tag VL loads vorthal/SwitchVLBypass.png.
    c.frame (g, (p + "SwitchKRBypass.png").replace ("KR", tag).toRawUTF8(), layout::footswitch, variant);
    c.frame (g, (p + "SwitchKRCabSim.png").replace ("KR", tag).toRawUTF8(), layout::cabSwitch, variant);
    // The LED shows frame 1 in variant 0 and frame 0 in variant 1.
    c.frame (g, (p + "LedKR.png").replace ("KR", tag).toRawUTF8(), layout::led, variant == 0 ? 1 : 0);
    return out;
}

Image orbelleWindow (const Composer& c, int variant)
{
    const auto bg = c.load ("orbelle/ZPedalsOrbelleBackground.png");
    Image out (Image::RGB, layout::windowWidth, layout::windowHeight, true);
    Graphics g (out);
    g.drawImageAt (bg, 0, 0);
    topSection (g, c, "orbelle/OrbelleKnobInput.png", "orbelle/OrbelleKnobOutput.png", variant);
    // Only the medium switch follows variant; the slow and fast switches always show frame 0.
    c.frame (g, "orbelle/SwitchSlow.png", layout::presetSwitch[0], 0);
    c.frame (g, "orbelle/SwitchMedium.png", layout::presetSwitch[1], variant);
    c.frame (g, "orbelle/SwitchFast.png", layout::presetSwitch[2], 0);
    c.frame (g, "orbelle/KnobSpeed.png", layout::speedSlider, variant == 0 ? 43 : 86);
    c.frame (g, "orbelle/KnobBias.png", layout::biasSlider, variant == 0 ? 24 : 0);
    c.frame (g, "orbelle/KnobDepth.png", layout::depthSlider, variant == 0 ? 24 : 48);
    c.frame (g, "orbelle/KnobRamp.png", layout::rampSlider, variant == 0 ? 24 : 10);
    c.frame (g, "orbelle/LedSpeed.png", layout::speedLeds, variant == 0 ? 44 : 87);
    c.frame (g, "orbelle/OrbelleLenses.png", layout::lenses, variant == 0 ? 2 : 6);
    return out;
}

// The information overlay open over a window.
Image withOverlay (const Composer& c, Image window, const juce::String& product)
{
    Graphics g (window);
    // A translucent black wash covers the whole window before the panel is drawn on top.
    g.fillAll (juce::Colour (0x50000000));
    // The panel is centred in the window. at() moves the panel-local rectangles by the same
    // offset.
    const int ox = (layout::windowWidth - layout::info::width) / 2;
    const int oy = (layout::windowHeight - layout::info::height) / 2;
    g.drawImageAt (c.load ("common/ZPedalsInfoBackground.png"), ox, oy);
    const auto at = [&] (Rectangle<int> r) { return r.translated (ox, oy); };
    c.frame (g, "common/ZPedalsInfoButtonVisit.png", at (layout::info::visitButton), 0);
    c.frame (g, "common/ZPedalsInfoButtonTooltip.png", at (layout::info::tooltipButton), 1);
    c.frame (g, "common/ZPedalsInfoButtonContact.png", at (layout::info::contactButton), 1);
    c.frame (g, "common/ZPedalsInfoButtonExit.png", at (layout::info::exitButton), 0);
    g.setColour (juce::Colour (0xffd9d9d9));
    g.setFont (juce::Font ("Liberation Sans", 14.0f, juce::Font::bold));
    // The last argument of drawFittedText caps each text at that many lines.
    g.drawFittedText ("Floorline - " + product + " 1.3.1", at (layout::info::versionText), juce::Justification::centredTop, 2);
    g.drawFittedText ("macOS Intel (v) - Audio Unit\nSample rate: 44100 Hz", at (layout::info::infoText),
                      juce::Justification::centredTop, 2);
    g.drawFittedText ("Floorline pedals by Zorvane. All rights reserved.", at (layout::info::copyrightText),
                      juce::Justification::centredTop, 1);
    return window;
}

bool save (const Image& img, const File& file)
{
    // The old file is deleted first because a JUCE FileOutputStream on an existing file writes at
    // its end.
    file.deleteFile();
    juce::FileOutputStream s (file);
    juce::PNGImageFormat png;
    // ok is false when the stream did not open or the PNG encoding failed. A line is printed
    // either way.
    const bool ok = s.openedOk() && png.writeImageToStream (img, s);
    std::cout << (ok ? "preview " : "cannot write ") << file.getFullPathName() << "\n";
    return ok;
}
} // namespace

bool writePreviews (const File& resources, const File& outDir)
{
    // If the folder cannot be made, that shows up later as failed saves.
    outDir.createDirectory();
    const Composer c { resources };
    bool ok = true;
    // Variant v names the files with a -0.png or -1.png suffix. A product whose background is
    // absent is skipped and does not change ok.
    for (int v = 0; v < 2; ++v)
    {
        const auto suffix = "-" + juce::String (v) + ".png";
        if (resources.getChildFile ("skarnel/ZPedalsKRBackground.png").exists())
            ok &= save (krvlWindow (c, "skarnel", "KR", v), outDir.getChildFile ("skarnel" + suffix));
        if (resources.getChildFile ("vorthal/ZPedalsVLBackground.png").exists())
            ok &= save (krvlWindow (c, "vorthal", "VL", v), outDir.getChildFile ("vorthal" + suffix));
        if (resources.getChildFile ("orbelle/ZPedalsOrbelleBackground.png").exists())
            ok &= save (orbelleWindow (c, v), outDir.getChildFile ("orbelle" + suffix));
    }
    // The overlay is shown only over the Skarnel window in variant 0.
    if (resources.getChildFile ("skarnel/ZPedalsKRBackground.png").exists())
        ok &= save (withOverlay (c, krvlWindow (c, "skarnel", "KR", 0), "Skarnel"), outDir.getChildFile ("overlay.png"));
    return ok;
}
