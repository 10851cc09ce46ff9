/*
 * Drives the JUCE message loop from the calling thread and runs a body function inside a JUCE
 * application. runInsideJuceApplication stores the body in a function-local static, installs a
 * factory for the application and enters JUCE's main. The application posts the body to the
 * dispatch loop, takes its result as the exit code and quits.
 */
#include "MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zpedals::host
{
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        // condition() is checked once more at the deadline, so a change made during the last pump
        // still counts as success.
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();

        // The loop runs in 10 ms slices, so the timeout can be overshot by about one slice.
        pumpMessages (10);
    }

    return true;
}

namespace
{
std::function<int()>& applicationBody()
{
    // A static is needed because createInstance is a plain function pointer that cannot capture
    // the body. It holds one body per process.
    static std::function<int()> body;
    return body;
}

class BodyRunningApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "zpedals"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        // Run from the dispatch loop, not from here: some hosted editors
        // expect the loop to be running when they first show.
        juce::MessageManager::callAsync ([this]
        {
            setApplicationReturnValue (applicationBody()());
            // quit() ends the dispatch loop after the body returns, and main then returns the
            // value set here.
            quit();
        });
    }

    void shutdown() override {}
    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}
};

juce::JUCEApplicationBase* createBodyRunningApplication()
{
    return new BodyRunningApplication();
}
} // namespace

int runInsideJuceApplication (int argc, char** argv, std::function<int()> body)
{
    applicationBody() = std::move (body);
    // Must be set before main is entered, because main creates the application through this
    // pointer.
    juce::JUCEApplicationBase::createInstance = &createBodyRunningApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
} // namespace zpedals::host
