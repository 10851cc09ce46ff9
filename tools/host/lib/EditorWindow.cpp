/*
 * Opens the hosted plug-in's editor in a top-level window, then drives and inspects it from the
 * message thread. The constructor asks the plug-in for its editor and gives it to the window as
 * content. The destructor detaches that content before it destroys the window. Each input method
 * converts editor coordinates to physical screen pixels through editorScreenBounds and toScreen,
 * sends the X event, then pumps the loop. screenshot grabs the editor's screen area, and
 * waitUntilShown repeats grabs until two match. The error field holds the last failure text,
 * written by screenshot, saveScreenshot and waitUntilShown.
 */
#include "EditorWindow.h"

#include <cstring>

#include "HostedPlugin.h"
#include "InputEvents.h"
#include "MessageLoop.h"
#include "ScreenCapture.h"

namespace zpedals::host
{
class EditorWindow::Window : public juce::DocumentWindow
{
public:
    explicit Window (const juce::String& title)
        : DocumentWindow (title, juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        // Our own title bar: there is no window manager under Xvfb to draw one.
        setUsingNativeTitleBar (false);
        setResizable (false, false);
    }

    // The window is not closed here; the flag is only read back through closeRequested, and the
    // owner decides when to destroy the EditorWindow.
    void closeButtonPressed() override  { closed = true; }
    bool closed = false;
};

EditorWindow::EditorWindow (HostedPlugin& p, juce::Point<int> screenTopLeft)
    : plugin (p)
{
    // A plug-in without an editor gives null; the window then opens with no content and hasEditor
    // reports false.
    pluginEditor = plugin.instance().createEditorIfNeeded();
    window = std::make_unique<Window> (plugin.identity().name);

    // The window's content now owns the editor and resizes to fit it; pluginEditor stays a
    // non-owning pointer used for queries.
    if (pluginEditor != nullptr)
        window->setContentOwned (pluginEditor, true);

    window->setTopLeftPosition (screenTopLeft);
    window->setVisible (true);
    window->toFront (true);
}

EditorWindow::~EditorWindow()
{
    // The editor goes with the window's content; the plug-in must see it
    // detached while the window still exists.
    if (window != nullptr)
        window->clearContentComponent();

    window.reset();
    // A short pump after destruction lets messages queued during teardown run before the
    // destructor returns.
    pumpMessages (20);
}

bool EditorWindow::closeRequested() const noexcept                 { return window->closed; }
bool EditorWindow::hasEditor() const noexcept                       { return pluginEditor != nullptr; }
juce::AudioProcessorEditor* EditorWindow::editor() const noexcept  { return pluginEditor; }

void EditorWindow::settle (int milliseconds)
{
    pumpMessages (milliseconds);
}

bool EditorWindow::waitUntilShown (int timeoutMilliseconds)
{
    // One deadline covers both the wait for the window and the stability loop. remaining()
    // subtracts in 64 bits and clamps at 0: for a start at counter 5000 with a 10000 ms timeout,
    // the deadline is 15000, and at 15200 remaining() gives 0 rather than a negative number.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    auto remaining = [deadline] { return (int) juce::jmax<juce::int64> (0, (juce::int64) deadline - (juce::int64) juce::Time::getMillisecondCounter()); };

    if (pluginEditor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    // Both conditions are needed: isShowing alone does not mean a native window exists to grab
    // from.
    if (! pumpUntil ([this] { return pluginEditor->isShowing() && window->getPeer() != nullptr; }, remaining()))
    {
        error = "the editor window did not appear";
        return false;
    }

    // The plug-in paints from its own run-loop handlers: wait until what the
    // screen shows stops changing.
    settle (200);
    // previous starts invalid, so the first pass only stores a grab and at least two grabs are
    // always taken.
    juce::Image previous;

    while (remaining() > 0)
    {
        auto current = screenshot();

        // screenshot has already set error, so it is returned as it stands.
        if (! current.isValid())
            return false;

        // Grabs of different sizes never count as alike. Rows are compared over width times
        // pixelStride bytes, which skips any padding at line ends: a 480-pixel row with 4-byte
        // pixels compares 1920 bytes.
        if (previous.isValid() && previous.getBounds() == current.getBounds())
        {
            juce::Image::BitmapData a (previous, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData b (current, juce::Image::BitmapData::readOnly);
            bool same = true;

            for (int y = 0; y < a.height && same; ++y)
                same = std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)) == 0;

            if (same)
                return true;
        }

        previous = current;
        // Consecutive grabs are at least 150 ms apart, plus the 20 ms that screenshot pumps.
        settle (150);
    }

    error = "the editor kept changing until the timeout";
    return false;
}

juce::Rectangle<int> EditorWindow::editorScreenBounds() const
{
    if (pluginEditor == nullptr)
        return {};

    // Component bounds are in logical units; scaling by the display's factor gives the physical
    // pixels that grabs and X events use. For example, an editor at (40, 40) sized 480 x 672 on a
    // display with scale 2 gives (80, 80) sized 960 x 1344.
    const auto scale = juce::Desktop::getInstance().getDisplays().getDisplayForRect (pluginEditor->getScreenBounds())->scale;
    return (pluginEditor->getScreenBounds().toDouble() * scale).toNearestInt();
}

juce::Point<int> EditorWindow::toScreen (juce::Point<int> editorPosition) const
{
    const auto bounds = editorScreenBounds();

    // Without an editor, or at zero size, no scale can be derived, so only the offset is applied.
    if (pluginEditor == nullptr || pluginEditor->getWidth() <= 0 || pluginEditor->getHeight() <= 0)
        return bounds.getPosition() + editorPosition;

    // The scale comes from the physical size over the logical size. With a width of 960 over 480,
    // sx is 2, so editor point (240, 300) lands at the bounds' origin plus (480, 600).
    const double sx = bounds.getWidth() / (double) pluginEditor->getWidth();
    const double sy = bounds.getHeight() / (double) pluginEditor->getHeight();
    return bounds.getPosition() + juce::Point<int> (juce::roundToInt (editorPosition.x * sx), juce::roundToInt (editorPosition.y * sy));
}

juce::Image EditorWindow::screenshot()
{
    // Pending repaints run before the grab. Clearing error makes lastError describe this grab
    // only.
    pumpMessages (20);
    error = {};
    return grabScreenRegion (editorScreenBounds(), error);
}

bool EditorWindow::saveScreenshot (const juce::File& pngFile)
{
    const auto image = screenshot();

    if (! image.isValid())
        return false;

    if (! savePng (image, pngFile))
    {
        error = "cannot write " + pngFile.getFullPathName();
        return false;
    }

    return true;
}

namespace
{
// Runs 100 ms of the loop after every input call, even when xdotool failed, so the editor has
// handled the delivered events when the call returns.
bool afterInput (bool sent)
{
    pumpMessages (100);
    return sent;
}
} // namespace

bool EditorWindow::click (juce::Point<int> p, int button)  { return afterInput (xinput::click (toScreen (p), button)); }
// Button 1 clicked with a repeat count of 2.
bool EditorWindow::doubleClick (juce::Point<int> p)        { return afterInput (xinput::click (toScreen (p), 1, 2)); }
bool EditorWindow::mouseDown (juce::Point<int> p)          { return afterInput (xinput::mouseDown (toScreen (p))); }
bool EditorWindow::mouseUp (juce::Point<int> p)            { return afterInput (xinput::mouseUp (toScreen (p))); }
bool EditorWindow::moveMouse (juce::Point<int> p)          { return afterInput (xinput::moveMouse (toScreen (p))); }
bool EditorWindow::scroll (juce::Point<int> p, int n)      { return afterInput (xinput::scroll (toScreen (p), n)); }
bool EditorWindow::pressKey (const juce::String& keys)     { return afterInput (xinput::pressKey (keys)); }

bool EditorWindow::drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    return afterInput (xinput::drag (toScreen (from), toScreen (to), steps));
}
} // namespace zpedals::host
