// zpedals-artgen: draws every picture of the Floorline products.
//
//   zpedals-artgen <resources dir>          regenerate every picture
//   zpedals-artgen <resources dir> <name>   regenerate only the named ones
//   zpedals-artgen --check <resources dir>  verify the files on disk
//   zpedals-artgen --preview <resources dir> <out dir>
//                                            composite each window with its
//                                            controls drawn on top
#include "Catalogue.h"
#include "Preview.h"
#include "Products.h"
#include <juce_events/juce_events.h>
#include <functional>
#include <iostream>

namespace
{
using juce::File;
using juce::String;

// Colour type byte of a PNG's header: 2 = RGB, 6 = RGBA.
struct PngHeader { int width = 0, height = 0, bitDepth = 0, colourType = -1; };

// Reads width, height, bit depth and colour type from the IHDR chunk, which PNG requires directly
// after the 8-byte signature; any failure leaves colourType at -1.
PngHeader readHeader (const File& f)
{
    juce::MemoryBlock bytes;
    PngHeader h;
    // 29 bytes reach the colour type: 8 of signature, 4 of chunk length, 4 of chunk type and the
    // 13 bytes of header data.
    if (! f.loadFileAsData (bytes) || bytes.getSize() < 29)
        return h;
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    const juce::uint8 signature[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    if (std::memcmp (b, signature, 8) != 0 || std::memcmp (b + 12, "IHDR", 4) != 0)
        return h;
    // PNG stores integers big-endian, most significant byte first.
    const auto be32 = [] (const juce::uint8* p) { return (int) ((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]); };
    h.width = be32 (b + 16);
    h.height = be32 (b + 20);
    h.bitDepth = b[24];
    h.colourType = b[25];
    return h;
}

String problemWith (const PictureSpec& entry, const PngHeader& h)
{
    // colourType stays -1 when readHeader failed, so missing and non-PNG files are reported before
    // anything else.
    if (h.colourType < 0)
        return "missing or not a PNG";
    // A wrong size reports the frame count and frame height, so a strip with the wrong number of
    // frames is easy to spot.
    if (h.width != entry.frameWidth || h.height != entry.height())
        return "is " + String (h.width) + " x " + String (h.height) + ", wants " + String (entry.frameWidth) + " x "
               + String (entry.height()) + " (" + String (entry.frames) + " frames of " + String (entry.frameHeight) + ")";
    if (h.bitDepth != 8)
        return "bit depth " + String (h.bitDepth) + ", wants 8";
    if (h.colourType != (entry.alpha ? 6 : 2))
        return String ("colour type ") + String (h.colourType) + ", wants " + (entry.alpha ? "RGBA (6)" : "RGB (2)");
    return {};
}

// Largest colour difference between the outermost pixels of any frame of a
// strip and the background under them.
int seamOf (const juce::Image& strip, const juce::Image& background, juce::Rectangle<int> area)
{
    int worst = 0;
    // The frame count comes from the strip's height: a 75 px area over a 150 px strip gives 2
    // frames. Alpha is ignored; the result is the largest single-channel difference found.
    const int frames = strip.getHeight() / area.getHeight();
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                // Skips interior pixels: a 75 by 75 frame compares only its 296 edge pixels.
                if (x != 0 && y != 0 && x != area.getWidth() - 1 && y != area.getHeight() - 1)
                    continue;
                const auto a = strip.getPixelAt (x, f * area.getHeight() + y);
                const auto b = background.getPixelAt (area.getX() + x, area.getY() + y);
                worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                    std::abs (a.getBlue() - b.getBlue()));
            }
    return worst;
}

// Seam tolerance: a control may shade its frame's edge a little (a cast
// shadow fading out), but not draw a visible line there.
constexpr int seamTolerance = 6;

// Takes images through `load`, so the same check runs on freshly drawn pictures and on files read
// from disk.
int checkSeams (const std::function<juce::Image (const PictureSpec&)>& load)
{
    int failures = 0;
    for (const auto& p : placements())
    {
        const auto* entry = findPicture (p.picture);
        const auto* bgSpec = findPicture (p.background);
        const auto strip = load (*entry);
        const auto bg = load (*bgSpec);
        if (! strip.isValid() || ! bg.isValid())
            continue; // reported elsewhere
        // A worst difference of 7 on any channel fails; 6 passes.
        if (const int seam = seamOf (strip, bg, p.area); seam > seamTolerance)
        {
            std::cerr << p.picture << " over " << p.background << ": frame edges differ from the background by up to "
                      << seam << "\n";
            ++failures;
        }
    }
    return failures;
}

int check (const File& resources)
{
    int failures = 0;
    for (const auto& entry : catalogue())
    {
        // Every catalogue entry must exist at its exact size, with 8-bit depth and RGB or RGBA as
        // the entry asks.
        const auto file = resources.getChildFile (entry.relativePath());
        if (auto problem = problemWith (entry, readHeader (file)); problem.isNotEmpty())
        {
            std::cerr << entry.relativePath() << ": " << problem << "\n";
            ++failures;
        }
    }
    // Every PNG in a product folder is embedded: stray files are errors too.
    for (const auto* folder : { "common", "krvl", "skarnel", "vorthal", "orbelle" })
        for (const auto& f : resources.getChildFile (folder).findChildFiles (File::findFiles, false, "*.png"))
            if (findPicture (f.getFileNameWithoutExtension()) == nullptr
                || String (findPicture (f.getFileNameWithoutExtension())->folder) != folder)
            {
                std::cerr << folder << "/" << f.getFileName() << ": not a known picture\n";
                ++failures;
            }
    failures += checkSeams ([&] (const PictureSpec& entry)
    {
        return juce::ImageFileFormat::loadFrom (resources.getChildFile (entry.relativePath()));
    });
    std::cout << (failures == 0 ? "all " + String ((int) catalogue().size()) + " pictures are correct\n"
                                : String (failures) + " problem(s)\n");
    return failures == 0 ? 0 : 1;
}

bool writePng (const juce::Image& image, const File& file)
{
    file.getParentDirectory().createDirectory();
    // juce::FileOutputStream appends to an existing file, so the old one is deleted first to
    // replace it rather than extend it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

int generate (const File& resources, const juce::StringArray& only)
{
    PictureSet pictures;
    // A product folder is drawn when no names were given or when any of its catalogue entries is
    // named; each draw function fills in all of its product's pictures, and only the named ones
    // are written below.
    const auto wants = [&] (const char* folder)
    {
        if (only.isEmpty())
            return true;
        for (const auto& entry : catalogue())
            if (String (entry.folder) == folder && only.contains (entry.name))
                return true;
        return false;
    };
    if (wants ("common"))  drawCommonPictures (pictures);
    if (wants ("krvl"))    drawKrvlPictures (pictures);
    if (wants ("skarnel")) drawSkarnelPictures (pictures);
    if (wants ("vorthal")) drawVorthalPictures (pictures);
    if (wants ("orbelle")) drawOrbellePictures (pictures);

    int failures = 0;
    for (const auto& entry : catalogue())
    {
        if (! only.isEmpty() && ! only.contains (entry.name))
            continue;
        const auto it = pictures.find (entry.name);
        if (it == pictures.end())
        {
            std::cerr << entry.name << ": not drawn\n";
            ++failures;
            continue;
        }
        const auto& image = it->second;
        // A picture of the wrong size or alpha format is not written and counts as a failure.
        if (image.getWidth() != entry.frameWidth || image.getHeight() != entry.height()
            || image.hasAlphaChannel() != entry.alpha)
        {
            std::cerr << entry.name << ": drawn at the wrong size or format\n";
            ++failures;
            continue;
        }
        const auto file = resources.getChildFile (entry.relativePath());
        if (! writePng (image, file))
        {
            std::cerr << file.getFullPathName() << ": cannot write\n";
            ++failures;
            continue;
        }
        std::cout << "wrote " << entry.relativePath() << "\n";
    }
    // Seams are checked only after a full run, when every background and strip has been drawn.
    if (only.isEmpty())
        failures += checkSeams ([&] (const PictureSpec& entry) { return pictures[entry.name]; });
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    // Keeps JUCE's GUI subsystem initialised for the whole run, for the font and image calls
    // below.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = File::getCurrentWorkingDirectory();
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // --fonts is left out of the usage text; it lists every typeface and its styles.
    if (args.size() == 1 && args[0] == "--fonts")
    {
        // The typefaces and styles the drawing code can name on this machine.
        for (const auto& name : juce::Font::findAllTypefaceNames())
            std::cout << name << ": " << juce::Font::findAllTypefaceStyles (name).joinIntoString (", ") << "\n";
        return 0;
    }
    if (args.size() == 2 && args[0] == "--check")
        return check (cwd.getChildFile (args[1]));
    if (args.size() == 3 && args[0] == "--preview")
        return writePreviews (cwd.getChildFile (args[1]), cwd.getChildFile (args[2])) ? 0 : 1;
    // A first argument not starting with a dash is the resources folder; any further arguments
    // name the pictures to regenerate.
    if (args.size() >= 1 && ! args[0].startsWith ("-"))
    {
        juce::StringArray only (args);
        only.remove (0);
        return generate (cwd.getChildFile (args[0]), only);
    }
    std::cerr << "usage: zpedals-artgen <resources dir> [picture names...]\n"
                 "       zpedals-artgen --check <resources dir>\n"
                 "       zpedals-artgen --preview <resources dir> <out dir>\n";
    // Exit code 2 marks wrong usage, apart from the 1 returned by a failed check or run.
    return 2;
}
