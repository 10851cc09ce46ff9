/*
 * Holds the host tool's usage text and passes the first command-line word to the matching command
 * runner, along with the remaining words. Help words print the usage and succeed, a missing
 * command prints it and fails, and an unknown word prints an error plus the usage.
 */
#include "CommandOptions.h"
#include "Commands.h"

namespace zpedals::host::app
{
juce::String usageText()
{
    // The raw string keeps its line breaks and indentation, so any edit here shows up verbatim in
    // the help output.
    return R"(zpedals-host: loads a built .vst3 bundle the way a DAW does.

  zpedals-host info <bundle>
      identity (name, vendor, category, version) and parameters as a host sees them
  zpedals-host render <bundle> [input] [processing] --out out.wav [--float]
      runs audio through the plug-in and writes a WAV file (24-bit, or 32-bit float)
  zpedals-host time <bundle> [input] [processing]
      measures the processing time (default: 10 s of noise)
  zpedals-host state save <bundle> <file> [--set ...]
      writes the host's state of the plug-in (after the --set values)
  zpedals-host state load <bundle> <file>
      loads a state, prints the parameters and the plug-in's own state text
  zpedals-host editor <bundle> [--set ...] [--click X,Y] [--hover X,Y] [--drag X,Y:X,Y] [--key NAME]
                      [--wait MS] [--screenshot out.png]
      opens the editor in a window; the actions run in the order given (--hover
      leaves the pointer resting, e.g. to show a tooltip), then
      the screenshot is taken and the window closes. With no action and no
      screenshot the window stays open until closed (needs an X display).

  input:       --in file.wav | --signal sine[:Hz[:amp]] | noise[:amp[:seed]]
               | sweep[:fromHz[:toHz[:amp]]] | silence
               --seconds S (default 2)  --rate HZ (default 48000, or the file's)
  processing:  --block N | N,N,... (in turn; 0 = empty block) | MIN-MAX (random)
               --channels N (default 2)  --layout IN:OUT
               --set "Name=value" (normalised 0..1, on/off)  --ramp "Name=from:to"
  Parameter names are the host's, e.g. "Gain", "Input Level", "Pedal Bypass".

Example:
  zpedals-host render Skarnel.vst3 --signal sine:110:0.4 --seconds 3 --set Gain=0.8 --out skarnel.wav
)";
}

int runCommandLine (const juce::StringArray& words)
{
    // The command is the first word; the runners see only the words after it.
    const auto command = words[0];
    juce::StringArray rest (words);
    rest.remove (0);

    // Each runner's return value becomes the exit code.
    if (command == "info")    return runInfoCommand (rest);
    if (command == "render")  return runRenderCommand (rest);
    if (command == "time")    return runTimeCommand (rest);
    if (command == "state")   return runStateCommand (rest);
    if (command == "editor")  return runEditorCommand (rest);

    if (command.isEmpty() || command == "help" || command == "--help" || command == "-h")
    {
        printLine (usageText());
        // No command at all is a usage error (2), while asking for help explicitly succeeds (0).
        return command.isEmpty() ? 2 : 0;
    }

    // Exits with 2, the same code as a missing command; quoted() makes the offending word stand
    // out in the message.
    printError ("unknown command " + command.quoted() + "\n\n" + usageText());
    return 2;
}
} // namespace zpedals::host::app
