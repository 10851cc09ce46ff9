// Skarnel, the overdrive: warm orange powder-coated box with a cream badge.
#include "KrvlFace.h"
#include "Lettering.h"
#include "Texture.h"

using juce::Colour;
using juce::ColourGradient;
namespace Colours = juce::Colours;
using juce::Font;
using juce::Graphics;
using juce::Justification;
using juce::Rectangle;

namespace
{
// orange paints the box and fills the name. brown is the ink for the frames, the name's outline
// and the text. cream is the badge.
const Colour orange { 0xffe47a22 };
const Colour brown { 0xff2b1507 };
const Colour cream { 0xfff4e7c9 };

void logo (Graphics& g, Rectangle<float> area)
{
    // The badge is inset 18 px at the sides and 6 px at top and bottom from the logo area. Its
    // shadow is drawn before its paint.
    const auto badge = area.reduced (18.0f, 6.0f);
    juce::Path plate;
    plate.addRoundedRectangle (badge, 10.0f);
    texture::shadow (g, plate, Colours::black.withAlpha (0.25f), 2, { 0, 1 });
    ColourGradient paint (cream.brighter (0.05f), badge.getTopLeft(), cream.darker (0.08f), badge.getBottomRight(), false);
    g.setGradientFill (paint);
    g.fillPath (plate);
    g.setColour (brown);
    // Two brown frames sit 3 px and 5.5 px inside the badge's edge.
    g.drawRoundedRectangle (badge.reduced (3.0f), 7.5f, 1.4f);
    g.drawRoundedRectangle (badge.reduced (5.5f), 5.5f, 0.6f);

    // The name: a heavy italic serif, brown with an orange inline.
    auto name = lettering::outline ("Skarnel", Font (lettering::serif, 60.0f, Font::bold | Font::italic), 0.02f);
    // The name is fitted 24 px in from the badge's sides, 10 px below its top, in a box 56 px
    // tall.
    name = lettering::fitted (name, { badge.getX() + 24.0f, badge.getY() + 10.0f, badge.getWidth() - 48.0f, 56.0f });
    g.setColour (brown);
    // The outline is stroked before the fill, so only the outer half of the 3.2 px stroke stays
    // visible around the orange name.
    g.strokePath (name, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    ColourGradient fill (orange.brighter (0.3f), { 0.0f, badge.getY() + 14.0f }, orange.darker (0.35f),
                         { 0.0f, badge.getY() + 62.0f }, false);
    g.setGradientFill (fill);
    g.fillPath (name);

    // The subtitle sits 30 px above the badge's bottom.
    lettering::text (g, "FLOORLINE  OVERDRIVE", { badge.getX(), badge.getBottom() - 30.0f, badge.getWidth(), 14.0f },
                     Justification::centred, Font (lettering::sans, 9.5f, Font::bold), brown, 0.32f);
}

void decorate (Graphics& g)
{
    // A thin printed frame around the controls.
    const auto frame = krvl::enclosureArea.reduced (12.0f).withBottom (krvl::logoArea.getY() - 4.0f);
    // The frame is inset 12 px from the enclosure and stops 4 px above the logo area.
    g.setColour (brown.withAlpha (0.55f));
    g.drawRoundedRectangle (frame, 9.0f, 1.1f);
}
} // namespace

void drawSkarnelPictures (PictureSet& out)
{
    // This style is handed to krvl::addPictures along with the four picture names. Those names
    // carry the KR tag that krvl::addPictures uses for this product's files.
    krvl::FaceStyle st;
    st.rack.productName = "SKARNEL";
    st.rack.nameColour = Colour (0xfff39a45);
    st.rack.nameFont = lettering::serif;
    st.rack.nameItalic = true;
    st.floor = enclosure::Floor::carpet;
    st.floorTone = Colour (0xff2c2a28);
    st.cable = Colour (0xff1b1b1d);
    st.box.paint = orange;
    st.box.paintShade = Colour (0xffa84a0c);
    st.box.finish = enclosure::Finish::speckled;
    st.box.finishStrength = 0.09f;
    st.box.seed = 21;
    st.ink = brown;
    st.metal = Colour (0xffc9ccd1);
    st.ledHue = Colour (0xffff2a18);
    // decorate and logo are passed as callbacks for krvl::addPictures to call with its Graphics.
    st.decorate = decorate;
    st.logo = logo;
    krvl::addPictures (out, st, "ZPedalsKRBackground", "SwitchKRBypass", "SwitchKRCabSim", "LedKR");
}
