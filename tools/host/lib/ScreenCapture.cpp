/*
 * Captures the X screen by running xwd piped into xwdtopnm through a shell, collecting its
 * standard output in memory and decoding it as a binary PPM with imageFromPpm. grabScreenRegion
 * crops that full grab to a rectangle, and savePng writes any resulting image out as PNG. Failures
 * come back as an invalid image, with a message in the caller's error string. readPpmNumber is the
 * header reader that imageFromPpm calls three times in order, for width, height and maximum sample
 * value.
 */
#include "ScreenCapture.h"

namespace zpedals::host
{
namespace
{
// Reads one header field of a PPM: skips white space and comments.
bool readPpmNumber (const juce::uint8* data, size_t size, size_t& pos, int& value)
{
    // A comment runs from '#' up to the newline, which the next pass then skips as white space.
    while (pos < size)
    {
        if (data[pos] == '#')
            while (pos < size && data[pos] != '\n')
                ++pos;
        else if (juce::CharacterFunctions::isWhitespace ((char) data[pos]))
            ++pos;
        else
            break;
    }

    // A header that ends early, or a field that does not start with a digit, rejects the whole
    // file.
    if (pos >= size || ! juce::CharacterFunctions::isDigit ((char) data[pos]))
        return false;

    value = 0;

    // Accumulates decimal digits left to right, so "640" gives 6, 64, 640, and leaves pos on the
    // first non-digit.
    while (pos < size && juce::CharacterFunctions::isDigit ((char) data[pos]))
        value = value * 10 + (data[pos++] - '0');

    return true;
}
} // namespace

juce::Image imageFromPpm (const void* rawData, size_t size)
{
    auto* data = static_cast<const juce::uint8*> (rawData);

    if (size < 2 || data[0] != 'P' || data[1] != '6')
        return {};

    size_t pos = 2;
    int width = 0, height = 0, maxValue = 0;

    if (! readPpmNumber (data, size, pos, width) || ! readPpmNumber (data, size, pos, height)
        || ! readPpmNumber (data, size, pos, maxValue) || width <= 0 || height <= 0 || maxValue <= 0 || maxValue > 65535)
        return {};

    ++pos; // the single white-space byte before the pixels

    // Samples above 255 take two big-endian bytes, so a maxValue of 65535 means 6 bytes per pixel.
    const int bytesPerSample = maxValue > 255 ? 2 : 1;

    // The whole raster must fit before any pixel is read, so the sample lambda needs no bounds
    // checks; 1920x1080 at one byte per sample needs pos + 6220800 bytes.
    if (size < pos + (size_t) width * (size_t) height * 3u * (size_t) bytesPerSample)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto* p = data + pos;

    auto sample = [&]
    {
        int v = *p++;

        if (bytesPerSample == 2)
            v = (v << 8) | *p++;

        // Rescales to 0..255 with rounding; for maxValue 1023, a sample of 512 becomes (130560 +
        // 511) / 1023 = 128.
        return (juce::uint8) (maxValue == 255 ? v : (v * 255 + maxValue / 2) / maxValue);
    };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto r = sample();
            const auto g = sample();
            const auto b = sample();
            pixels.setPixelColour (x, y, juce::Colour (r, g, b));
        }

    return image;
}

juce::Image grabScreen (juce::String& error)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        error = "no X display (DISPLAY is not set)";
        return {};
    }

    juce::ChildProcess grab;

    // The shell lets xwdtopnm's stderr be discarded; start only reports whether sh launched, so a
    // missing tool shows up as unusable output.
    if (! grab.start (juce::StringArray { "sh", "-c", "xwd -root -silent | xwdtopnm 2>/dev/null" },
                      juce::ChildProcess::wantStdOut))
    {
        error = "cannot run xwd and xwdtopnm (packages x11-apps, netpbm)";
        return {};
    }

    juce::MemoryOutputStream ppm;
    char chunk[65536];

    for (;;)
    {
        // Reads until the pipe reports no more data, in chunks of up to 64 KiB.
        const int n = grab.readProcessOutput (chunk, (int) sizeof (chunk));

        if (n <= 0)
            break;

        ppm.write (chunk, (size_t) n);
    }

    // Waits up to 10 seconds; the exit status is not checked, and the decoded image alone decides
    // success.
    grab.waitForProcessToFinish (10000);
    auto image = imageFromPpm (ppm.getData(), ppm.getDataSize());

    if (! image.isValid())
        error = "the screen grab gave no image (is xwd or xwdtopnm missing?)";

    return image;
}

juce::Image grabScreenRegion (juce::Rectangle<int> area, juce::String& error)
{
    auto screen = grabScreen (error);

    if (! screen.isValid())
        return {};

    // An area partly off screen yields only its visible part.
    const auto clipped = area.getIntersection (screen.getBounds());

    if (clipped.isEmpty())
    {
        error = "the region lies off the screen";
        return {};
    }

    // createCopy gives the region its own pixels instead of a view into the full grab.
    return screen.getClippedImage (clipped).createCopy();
}

bool savePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid())
        return false;

    // JUCE's FileOutputStream appends to an existing file, so any old file is removed first.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out);
}
} // namespace zpedals::host
