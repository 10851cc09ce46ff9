#pragma once

#include <juce_graphics/juce_graphics.h>

// One of the product's embedded PNGs: its bytes and their length. The bytes
// live as long as the plug-in file is loaded; nothing here owns them.
struct EmbeddedPicture
{
    const char* data = nullptr;
    int size = 0;
};

// Looks a picture up by resource name ("ZPedalsVuInL_png"); a name the
// product does not carry, or a null name, gives an empty picture.
EmbeddedPicture findEmbeddedPicture (const char* resourceName);

// Decodes through the shared image cache (keyed by the bytes' address), so a
// picture is decoded once however often it is painted. Missing or undecodable
// bytes give an invalid image, which draws nothing.
juce::Image loadCachedImage (const char* data, int size);
juce::Image loadCachedImage (const EmbeddedPicture& picture);

// Gives an image-strip control (ZSlider, ZToggleButton) its picture.
template <typename Control>
void setControlPicture (Control& control, const EmbeddedPicture& picture)
{
    control.imageData = picture.data;
    control.imageSize = picture.size;
}
