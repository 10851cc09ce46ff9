#include "pedals/phaser/LookAndFeel_LinearKnob.h"

#include "editor/EmbeddedPicture.h"
#include "editor/ZSlider.h"

void LookAndFeel_LinearKnob::drawLinearSlider (juce::Graphics& g, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                                               float /*sliderPos*/, float /*minSliderPos*/, float /*maxSliderPos*/,
                                               const juce::Slider::SliderStyle, juce::Slider& slider)
{
    auto* strip = dynamic_cast<ZSlider*> (&slider);
    const int w = slider.getWidth(), h = slider.getHeight();

    if (strip == nullptr || h == 0)
        return;

    const auto picture = loadCachedImage (strip->imageData, strip->imageSize);
    const int frames = picture.getHeight() / h;   // 0 when the bytes do not decode

    // Just under 1, so the maximum value shows the last frame, not one past the strip.
    const int index = (int) (frames * (slider.getValue() * 0.9999));

    g.drawImage (picture, 0, 0, w, h, 0, index * h, w, h);
}
