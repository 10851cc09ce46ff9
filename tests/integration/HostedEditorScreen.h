#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BuiltProducts.h"
#include "ProductTest.h"
#include "ZPedalsHost.h"

// What the user sees of a hosted editor: screenshots read back from the X
// server, compared with the pictures in resources/ drawn where the editor
// draws them. Everything is in editor coordinates (0, 0 at the editor's
// top-left corner, 480 x 672).
namespace hosted_editor
{
// The drive face (Skarnel, Vorthal) or the phaser face (Orbelle).
enum class Face { drive, phaser };
Face faceOf (const BuiltProduct& product);
bool hasFace (const BuiltProduct& product, std::initializer_list<Face> faces);

// A picture of resources/ by relative path ("common/ZPedalsVuInL.png");
// decoded once. Fails the test (non-fatally) and returns an invalid image
// when it cannot be read.
juce::Image picture (const juce::String& relativePath);

// The product's window background, 480 x 672.
juce::Image backgroundOf (const BuiltProduct& product);

// "skarnel/LedKR.png" and the like: a picture of the product's own folder.
juce::String productPicture (const BuiltProduct& product, const juce::String& skarnelName,
                             const juce::String& vorthalName, const juce::String& orbelleName = {});

// A control drawn from an image strip: one frame of `strip` at `area`.
struct StripControl
{
    juce::String name;                // for messages
    juce::String strip;               // path under resources/
    juce::Rectangle<int> area;        // where a frame lands; frames are area.getHeight() high
    juce::Rectangle<int> visible {};  // the part not covered by anything else; empty: all of area
};

// The frame of a strip that the screen shows best, and how well.
struct ShownFrame
{
    int frame = -1;
    int mismatchedPixels = 0;
    int pixels = 0;

    // Within the small tolerance of JUCE's compositing.
    bool isClear() const noexcept  { return frame >= 0 && mismatchedPixels * 100 <= pixels; }
};
std::ostream& operator<< (std::ostream& os, const ShownFrame& shown);

// What the screen shows in the editor's area, read straight from the X
// server's root window as `xwd -root` reads it (EditorWindow::screenshot),
// without the detour through a child process and a file format: a few
// milliseconds instead of a tenth of a second. Pumps pending repaints first.
juce::Image screenshotOf (zpedals::host::EditorWindow& window);

// The same for any area of the screen, in screen pixels; invalid when the X
// server cannot be read that way.
juce::Image grabScreenArea (juce::Rectangle<int> area);

// The strip's frame, drawn as the editor draws it, over `below` (a full
// 480 x 672 picture of what lies under the control), at the control's area.
juce::Image frameOver (const juce::Image& below, const StripControl& control, int frame);

// Which frame of the strip the screenshot shows at the control's place.
ShownFrame shownFrame (const juce::Image& screenshot, const StripControl& control, const juce::Image& below);

// Pixels in `area` whose colour differs by more than `tolerance` in any channel;
// `area` in a's coordinates, at `bOrigin` in b.
int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area,
                     juce::Point<int> bOrigin = {}, int tolerance = 4);

// An expectation on a strip control: frame `frame`, or (anyFrameBut) any
// frame except it.
struct FrameExpectation
{
    StripControl control;
    int frame = 0;
    bool anyFrameBut = false;
};

// Takes screenshots until every control shows what it should, or until
// timeoutMilliseconds pass (the editor repaints on its own schedule). With
// confirmAfterMilliseconds, a match counts only when a second screenshot
// that much later still shows it (for displays that pass through other
// states first, such as meters after a change of level). The failure
// message names each control that did not match, with what it showed.
testing::AssertionResult showsFrames (zpedals::host::EditorWindow& window, const juce::Image& below,
                                      const std::vector<FrameExpectation>& expected,
                                      int timeoutMilliseconds = 3000, int confirmAfterMilliseconds = 0);

//---- the information overlay -------------------------------------------------
// Where the overlay lies when open, and its buttons (editor coordinates).
inline const juce::Rectangle<int> overlayArea { 45, 36, 390, 600 };
inline const juce::Point<int> infoButtonCentre { 240, 132 };
inline const StripControl exitButton { "exit button", "common/ZPedalsInfoButtonExit.png", { 147, 475, 192, 72 } };
inline const StripControl infoButton { "information button", "common/ZPedalsButtonInfo.png", { 204, 114, 72, 36 } };

// The window as the open overlay shows it, without its texts and buttons:
// the background darkened by the fade panel, the overlay's picture on top.
juce::Image openOverlayPicture (const BuiltProduct& product);

enum class OverlayState { closed, open, unclear };
std::ostream& operator<< (std::ostream& os, OverlayState state);

// Reads the overlay's state from a screenshot. `closedShot` is a screenshot
// of the same editor with the overlay closed.
OverlayState overlayState (const juce::Image& screenshot, const juce::Image& closedShot, const BuiltProduct& product);

// Screenshots until the overlay is in `state` or the time passes; returns the
// state last seen.
OverlayState waitForOverlay (zpedals::host::EditorWindow& window, const juce::Image& closedShot,
                             const BuiltProduct& product, OverlayState state, int timeoutMilliseconds);

//---- running the editor -------------------------------------------------------
// Waits until the newly opened editor has painted its window: a quicker
// EditorWindow::waitUntilShown for editors with the given background, which
// also works while meters move.
bool waitUntilPainted (zpedals::host::EditorWindow& window, const juce::Image& background,
                       int timeoutMilliseconds = 10000);

// Skips the test when there is no X display.
#define ZPEDALS_NEEDS_DISPLAY()                                                            \
    do {                                                                                   \
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())           \
        {                                                                                  \
            GTEST_SKIP() << "needs an X display: run under scripts/with-display.sh";       \
        }                                                                                  \
    } while (false)

// A steady stereo sine through the plug-in on a thread of its own, in
// 480-sample blocks at about the pace of real time, as a host's audio thread
// runs it. Each channel peaks at exactly its amplitude in every block.
class AudioThread
{
public:
    AudioThread (zpedals::host::HostedPlugin& plugin, float amplitudeLeft, float amplitudeRight);
    ~AudioThread();

    // Changes the amplitudes from the next block on.
    void setAmplitudes (float left, float right) noexcept;
    int blocksProcessed() const noexcept  { return blocks.load(); }

private:
    void run();

    zpedals::host::HostedPlugin& plugin;
    std::atomic<float> left, right;
    std::atomic<bool> stopping { false };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

// A product's editor opened in a real window for each test, as a host opens it.
class EditorTest : public ProductTest
{
protected:
    // Prepares the plug-in, opens its editor and waits until it is painted;
    // keeps a screenshot of the untouched window in `closedShot`.
    void openEditor (double sampleRate = 48000.0);
    void TearDown() override;

    // Opens the information overlay with a click and waits until it shows;
    // false (with a failure) when it does not.
    bool openOverlay();

    juce::Image background() const  { return backgroundOf (product()); }

    std::unique_ptr<zpedals::host::EditorWindow> window;
    juce::Image closedShot;
};
} // namespace hosted_editor
