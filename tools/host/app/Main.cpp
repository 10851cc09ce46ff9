/*
 * Runs the command line inside a JUCE application, so a message loop exists for hosted editors,
 * and exits with the command's return code.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include "Commands.h"

namespace
{
class HostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "zpedals-host"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    // Several copies of the program may run at the same time.
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        // Commands run from the dispatch loop: hosted editors need it running.
        juce::MessageManager::callAsync ([this]
        {
            // This runs once from the loop. The command's result becomes the process exit code
            // before quit ends the loop.
            setApplicationReturnValue (zpedals::host::app::runCommandLine (getCommandLineParameterArray()));
            quit();
        });
    }

    void shutdown() override {}
    void systemRequestedQuit() override  { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}
};
} // namespace

START_JUCE_APPLICATION (HostApplication)
