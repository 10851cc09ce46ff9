/*
 * Screenshot helpers for tests that drive a hosted plug-in editor in a real window, comparing what
 * is on screen with reference pictures from the source tree's resources folder. Pictures are
 * decoded once and cached. frameOver draws one frame of a control's film strip over a background,
 * shownFrame picks the frame that differs least from a screenshot, and showsFrames polls until the
 * expected frames appear. overlayState reads a screenshot as open or closed by matching it against
 * a built open picture and a captured closed one. AudioThread feeds sine blocks to the plug-in
 * from its own thread, and EditorTest::openEditor must run before openOverlay, which needs its
 * window and closedShot.
 */
#include "HostedEditorScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <sstream>

using namespace zpedals::host;

namespace hosted_editor
{
namespace
{
juce::File resourcesFolder()
{
    // tests/integration/ -> the source tree's resources/
    return juce::File (__FILE__).getParentDirectory().getParentDirectory().getParentDirectory().getChildFile ("resources");
}

juce::Rectangle<int> visiblePart (const StripControl& control)
{
    // An empty visible rectangle means the whole area can be seen. Otherwise only the overlap
    // counts, so a visible rectangle that misses the area leaves nothing to compare.
    return control.visible.isEmpty() ? control.area : control.visible.getIntersection (control.area);
}

int millisecondsSince (juce::uint32 start)
{
    // The unsigned subtraction stays right across a wrap of the 32-bit millisecond counter.
    return (int) (juce::Time::getMillisecondCounter() - start);
}
} // namespace

Face faceOf (const BuiltProduct& product)
{
    // Every product not named Orbelle, unknown names included, counts as the drive face.
    return product.name == "Orbelle" ? Face::phaser : Face::drive;
}

bool hasFace (const BuiltProduct& product, std::initializer_list<Face> faces)
{
    for (auto f : faces)
        if (f == faceOf (product))
            return true;

    return false;
}

juce::Image picture (const juce::String& relativePath)
{
    // This cache lasts for the whole process. Only valid images are stored, so a missing file is
    // read again and reported again on each call.
    static std::map<juce::String, juce::Image> decoded;

    if (auto it = decoded.find (relativePath); it != decoded.end())
        return it->second;

    const auto file = resourcesFolder().getChildFile (relativePath);
    auto image = juce::ImageFileFormat::loadFrom (file);
    EXPECT_TRUE (image.isValid()) << "cannot read " << file.getFullPathName();

    if (image.isValid())
        decoded[relativePath] = image;

    return image;
}

juce::String productPicture (const BuiltProduct& product, const juce::String& skarnelName,
                             const juce::String& vorthalName, const juce::String& orbelleName)
{
    if (product.name == "Skarnel")
        return "skarnel/" + skarnelName;

    if (product.name == "Vorthal")
        return "vorthal/" + vorthalName;

    // Any name other than Skarnel or Vorthal falls through to the Orbelle picture.
    return "orbelle/" + orbelleName;
}

juce::Image backgroundOf (const BuiltProduct& product)
{
    return picture (productPicture (product, "ZPedalsKRBackground.png", "ZPedalsVLBackground.png",
                                    "ZPedalsOrbelleBackground.png"));
}

std::ostream& operator<< (std::ostream& os, const ShownFrame& shown)
{
    // For example: "no frame clearly, the nearest being frame 2 (40 of 3312 pixels off)".
    if (! shown.isClear())
        os << "no frame clearly, the nearest being ";

    return os << "frame " << shown.frame << " (" << shown.mismatchedPixels << " of " << shown.pixels
              << " pixels off)";
}

int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area,
                     juce::Point<int> bOrigin, int tolerance)
{
    // When either image is missing, every pixel of the area counts as differing.
    if (! a.isValid() || ! b.isValid())
        return area.getWidth() * area.getHeight();

    const auto inA = area.getIntersection (a.getBounds());
    // The area is given in a's coordinates, and bOrigin shifts it into b's. The loop below walks
    // b's coordinates and subtracts bOrigin again to read a.
    const auto inB = (inA + bOrigin).getIntersection (b.getBounds());
    // Pixels of the area that fall outside either image are counted as differing before the loop.
    // A 20×20 area with only 10×20 inside starts at 200.
    int differing = area.getWidth() * area.getHeight() - inB.getWidth() * inB.getHeight();

    juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

    for (int y = inB.getY(); y < inB.getBottom(); ++y)
        for (int x = inB.getX(); x < inB.getRight(); ++x)
        {
            const auto ca = pa.getPixelColour (x - bOrigin.x, y - bOrigin.y);
            const auto cb = pb.getPixelColour (x, y);

            // Alpha is ignored. A pixel differs when any colour channel is off by more than the
            // tolerance.
            if (std::abs (ca.getRed() - cb.getRed()) > tolerance || std::abs (ca.getGreen() - cb.getGreen()) > tolerance
                || std::abs (ca.getBlue() - cb.getBlue()) > tolerance)
                ++differing;
        }

    return differing;
}

juce::Image screenshotOf (EditorWindow& window)
{
    // Pending repaints reach the screen first, so the grab does not show a stale picture.
    pumpMessages (20);
    auto image = grabScreenArea (window.editorScreenBounds());
    // If the screen grab fails, the window's own rendering of the editor is used instead.
    return image.isValid() ? image : window.screenshot();
}

juce::Image frameOver (const juce::Image& below, const StripControl& control, int frame)
{
    const auto strip = picture (control.strip);
    const auto a = control.area;
    juce::Image out (juce::Image::RGB, a.getWidth(), a.getHeight(), true);
    juce::Graphics g (out);

    // The background is cropped at the control's area, so a transparent strip frame blends over
    // the same pixels it covers on screen.
    if (below.isValid())
        g.drawImage (below, 0, 0, a.getWidth(), a.getHeight(), a.getX(), a.getY(), a.getWidth(), a.getHeight());

    // Unscaled, as the look-and-feel classes draw a frame.
    g.drawImage (strip, 0, 0, a.getWidth(), a.getHeight(), 0, frame * a.getHeight(), a.getWidth(), a.getHeight());
    return out;
}

ShownFrame shownFrame (const juce::Image& screenshot, const StripControl& control, const juce::Image& below)
{
    const auto strip = picture (control.strip);
    const auto seen = visiblePart (control);
    ShownFrame best;
    best.pixels = seen.getWidth() * seen.getHeight();

    // With no strip picture or a zero-height area, this returns before any frame is tried.
    if (! strip.isValid() || control.area.getHeight() <= 0)
        return best;

    // The remainder of the division is ignored. A 46-pixel-high area on a 92-pixel strip gives 2
    // frames.
    const int frames = strip.getHeight() / control.area.getHeight();
    // The starting count is above any possible count, so the first frame is always taken.
    best.mismatchedPixels = best.pixels + 1;

    for (int k = 0; k < frames; ++k)
    {
        // The frame's picture sits at the control's area; compare what of it can be seen.
        const auto local = seen - control.area.getPosition();
        // local is the visible part in frameOver's coordinates, which start at the area's corner.
        // The area's position maps it back onto the screenshot.
        const int off = pixelsDiffering (frameOver (below, control, k), screenshot, local, control.area.getPosition());

        // A strict comparison, so on a tie the lower frame index wins.
        if (off < best.mismatchedPixels)
        {
            best.frame = k;
            best.mismatchedPixels = off;
        }
    }

    return best;
}

testing::AssertionResult showsFrames (EditorWindow& window, const juce::Image& below,
                                      const std::vector<FrameExpectation>& expected, int timeoutMilliseconds,
                                      int confirmAfterMilliseconds)
{
    const auto start = juce::Time::getMillisecondCounter();
    bool matchedBefore = false;

    for (;;)
    {
        const auto shot = screenshotOf (window);

        if (! shot.isValid())
            return testing::AssertionFailure() << "no screenshot: " << window.lastError();

        juce::String wrong;

        for (const auto& e : expected)
        {
            const auto shown = shownFrame (shot, e.control, below);
            const bool right = shown.isClear() && (e.anyFrameBut ? shown.frame != e.frame : shown.frame == e.frame);

            if (! right)
            {
                std::ostringstream line;
                line << "\n  " << e.control.name << ": wanted " << (e.anyFrameBut ? "any frame but " : "frame ")
                     << e.frame << ", shows " << shown;
                wrong << line.str();
            }
        }

        // With a confirm delay, a match counts only when it has also been seen in the previous
        // round. This rules out a frame that is merely passing by.
        if (wrong.isEmpty() && (confirmAfterMilliseconds <= 0 || matchedBefore))
            return testing::AssertionSuccess();

        // A mismatch after a first match resets the confirmation, so the match must be seen again
        // twice.
        matchedBefore = wrong.isEmpty();

        if (matchedBefore)
        {
            // This confirming pause skips the timeout check, and the next round decides.
            window.settle (confirmAfterMilliseconds);
            continue;
        }

        // The timeout is checked only after a mismatch, so the failure message always lists the
        // last wrong controls.
        if (millisecondsSince (start) > timeoutMilliseconds)
            return testing::AssertionFailure() << "after " << timeoutMilliseconds << " ms:" << wrong;

        window.settle (40);
    }
}

//==============================================================================
juce::Image openOverlayPicture (const BuiltProduct& product)
{
    // The picture is built once per product name.
    static std::map<std::string, juce::Image> pictures;

    if (auto it = pictures.find (product.name); it != pictures.end())
        return it->second;

    // 480×672 is the editor size assumed throughout these helpers: the corners, the regions beside
    // the overlay and the size check.
    juce::Image out (juce::Image::RGB, 480, 672, true);
    {
        juce::Graphics g (out);
        g.drawImageAt (backgroundOf (product), 0, 0);
        // Black at alpha 0x50 over the background stands for the fade panel's darkening.
        g.fillAll (juce::Colour (0x50000000u));
        g.drawImageAt (picture ("common/ZPedalsInfoBackground.png"), overlayArea.getX(), overlayArea.getY());
    }

    pictures[product.name] = out;
    return out;
}

std::ostream& operator<< (std::ostream& os, OverlayState state)
{
    switch (state)
    {
        case OverlayState::closed: return os << "closed";
        case OverlayState::open:   return os << "open";
        // This covers unclear and any other value.
        default:                   return os << "neither open nor closed";
    }
}

OverlayState overlayState (const juce::Image& shot, const juce::Image& closedShot, const BuiltProduct& product)
{
    // Beside the overlay the fade panel darkens the window; the overlay's top
    // band (above its texts) shows its own picture. Both are compared at
    // their exact places, so an overlay or fade panel out of place reads as
    // neither open nor closed.
    const juce::Rectangle<int> beside[] { { 0, 0, overlayArea.getX(), 672 },
                                          { overlayArea.getRight(), 0, 480 - overlayArea.getRight(), 672 },
                                          { 0, 0, 480, overlayArea.getY() },
                                          { 0, overlayArea.getBottom(), 480, 672 - overlayArea.getBottom() } };
    // Only the overlay's top 100 rows are compared.
    const juce::Rectangle<int> band { overlayArea.getX(), overlayArea.getY(), overlayArea.getWidth(), 100 };

    auto matchesEverywhere = [&] (const juce::Image& expected)
    {
        int off = 0, pixels = 0;

        for (const auto& r : beside)
        {
            off += pixelsDiffering (expected, shot, r);
            pixels += r.getWidth() * r.getHeight();
        }

        off += pixelsDiffering (expected, shot, band);
        pixels += band.getWidth() * band.getHeight();
        // For example, 100000 compared pixels allow up to 500 that are off.
        return off * 200 <= pixels;  // within half a percent
    };

    // Open is tried first, so a screenshot that matches both pictures reads as open.
    if (matchesEverywhere (openOverlayPicture (product)))
        return OverlayState::open;

    // An invalid closedShot, such as {}, makes every pixel differ, so only open or unclear can
    // come back.
    if (matchesEverywhere (closedShot))
        return OverlayState::closed;

    return OverlayState::unclear;
}

OverlayState waitForOverlay (EditorWindow& window, const juce::Image& closedShot, const BuiltProduct& product,
                             OverlayState state, int timeoutMilliseconds)
{
    const auto start = juce::Time::getMillisecondCounter();

    for (;;)
    {
        const auto seen = overlayState (screenshotOf (window), closedShot, product);

        // On timeout the last state seen is returned, and it may not be the one wanted. Callers
        // compare it themselves.
        if (seen == state || millisecondsSince (start) > timeoutMilliseconds)
            return seen;

        window.settle (20);
    }
}

//==============================================================================
AudioThread::AudioThread (HostedPlugin& p, float amplitudeLeft, float amplitudeRight)
    : plugin (p), left (amplitudeLeft), right (amplitudeRight)
{
    // The thread starts in the body, after every member initializer has run, so run() sees
    // initialised fields.
    thread = std::thread ([this] { run(); });
}

AudioThread::~AudioThread()
{
    // The loop ends after the current block and its sleep, so join can wait about a block's pause.
    stopping = true;
    thread.join();
}

void AudioThread::setAmplitudes (float l, float r) noexcept
{
    left = l;
    right = r;
}

void AudioThread::run()
{
    // 1 kHz at 48 kHz: 48 samples a period, 10 whole periods a block, so
    // every block holds the sample sin (pi / 2) = 1 exactly.
    constexpr int period = 48, blockSize = 480;
    float sine[period];

    for (int i = 0; i < period; ++i)
        sine[i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * i / period);

    // At least two channels are allocated, because channels 0 and 1 are always written whatever
    // the plug-in reports.
    juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.numInputChannels(), plugin.numOutputChannels()), blockSize);
    auto next = std::chrono::steady_clock::now();

    while (! stopping)
    {
        const float l = left, r = right;
        // Clearing the buffer zeroes any channels beyond the first two, so they carry silence.
        buffer.clear();

        for (int i = 0; i < blockSize; ++i)
        {
            buffer.setSample (0, i, l * sine[i % period]);
            buffer.setSample (1, i, r * sine[i % period]);
        }

        plugin.process (buffer);
        ++blocks;

        // Pacing is one 480-sample block every 10 ms, which is real time at 48 kHz.
        next += std::chrono::milliseconds (10);
        const auto now = std::chrono::steady_clock::now();

        // Falling behind by more than 50 ms resets the schedule to now.
        if (next < now - std::chrono::milliseconds (50))
            next = now;  // fell behind: do not catch up in a burst

        // Always a short pause, so a slow run (under valgrind) does not
        // starve the message thread.
        std::this_thread::sleep_until (std::max (next, now + std::chrono::milliseconds (1)));
    }
}

bool waitUntilPainted (EditorWindow& window, const juce::Image& background, int timeoutMilliseconds)
{
    // Nothing is sampled before the editor shows, since a hidden editor's screenshot would not be
    // meaningful.
    if (! pumpUntil ([&] { return window.editor() != nullptr && window.editor()->isShowing(); }, timeoutMilliseconds))
        return false;

    // The first paint covers the whole window at once: when two opposite
    // corners show the background picture in two screenshots in a row, it
    // is done. (Not the whole window: meters may move meanwhile.)
    const juce::Rectangle<int> corners[] { { 0, 0, 20, 20 }, { 460, 652, 20, 20 } };
    const auto start = juce::Time::getMillisecondCounter();
    int paintedInARow = 0;

    while (millisecondsSince (start) < timeoutMilliseconds)
    {
        auto shot = screenshotOf (window);
        // A shot smaller than 480×672 cannot contain the bottom-right corner.
        bool painted = shot.isValid() && shot.getWidth() >= 480 && shot.getHeight() >= 672;

        for (const auto& c : corners)
            painted = painted && pixelsDiffering (background, shot, c) == 0;

        // Any miss resets the streak, so the two matches must come in a row.
        paintedInARow = painted ? paintedInARow + 1 : 0;

        if (paintedInARow >= 2)
            return true;

        window.settle (30);
    }

    // The screenshot is taken here only so that lastError() describes the final state.
    window.screenshot();  // for lastError()
    return false;
}

//==============================================================================
void EditorTest::openEditor (double sampleRate)
{
    // The block size is fixed at 512. Only the sample rate varies.
    plugin->prepare (sampleRate, 512);
    window = std::make_unique<EditorWindow> (*plugin);
    ASSERT_TRUE (window->hasEditor());
    ASSERT_TRUE (waitUntilPainted (*window, backgroundOf (product()))) << window->lastError();
    // This shot is the closed reference that overlayState compares against for the rest of the
    // test.
    closedShot = screenshotOf (*window);
    ASSERT_TRUE (closedShot.isValid()) << window->lastError();
}

void EditorTest::TearDown()
{
    // The window goes first, so the editor is closed before ProductTest::TearDown runs.
    window.reset();
    ProductTest::TearDown();
}

bool EditorTest::openOverlay()
{
    if (! window->click (infoButtonCentre))
    {
        ADD_FAILURE() << "cannot click (is xdotool installed?)";
        return false;
    }

    // Polls every 20 ms for up to 3 seconds. Any other final state is reported and returns false.
    const auto state = waitForOverlay (*window, closedShot, product(), OverlayState::open, 3000);
    EXPECT_EQ (state, OverlayState::open) << "after a click on the information button";
    return state == OverlayState::open;
}
} // namespace hosted_editor
