/*
 * Loads a VST3 bundle's binary the way a host does and keeps its plug-in factory until
 * destruction. The constructor finds the binary, opens it with juce::DynamicLibrary, calls
 * ModuleEntry when the module exports it, and takes the factory from GetPluginFactory. Each
 * failing step stores a message in lastError and returns early, leaving the factory null. The
 * destructor undoes the steps in reverse: it releases the factory, calls ModuleExit only after a
 * successful entry, then closes the library. fromVst3String turns the UTF-16 text of Unicode class
 * information into a juce::String.
 */
#include "Vst3ModuleFactory.h"

namespace
{
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*)();
} // namespace

// Returns the expected path on macOS whether or not it exists; elsewhere it searches Contents
// recursively for "<stem>.so", so the architecture folder need not be named here.
juce::File Vst3ModuleFactory::findBinary (const juce::File& bundle)
{
    const auto stem = bundle.getFileNameWithoutExtension();
   #if JUCE_MAC
    return bundle.getChildFile ("Contents/MacOS").getChildFile (stem);
   #else
    // Linux keeps one folder per architecture, e.g. x86_64-linux.
    const auto found = bundle.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, stem + ".so");
    // An empty juce::File when nothing matched; the constructor's existsAsFile check then reports
    // the missing binary.
    return found.isEmpty() ? juce::File() : found.getFirst();
   #endif
}

Vst3ModuleFactory::Vst3ModuleFactory (const juce::File& bundle)
{
    const auto binary = findBinary (bundle);

    if (! binary.existsAsFile())
    {
        lastError = "no module binary in " + bundle.getFullPathName();
        return;
    }

    if (! library.open (binary.getFullPathName()))
    {
        lastError = "cannot open " + binary.getFullPathName();
        return;
    }

    // Linux modules must be entered before their factory is asked for.
    if (auto entry = reinterpret_cast<ModuleEntryFunction> (library.getFunction ("ModuleEntry")))
    {
        // ModuleEntry receives the library's native handle and reports failure as false, which
        // leaves the factory null.
        if (! entry (library.getNativeHandle()))
        {
            lastError = "ModuleEntry failed";
            return;
        }

        // Recorded so the destructor calls ModuleExit only for a module whose entry succeeded.
        entered = true;
    }

    auto getFactory = reinterpret_cast<GetFactoryProc> (library.getFunction ("GetPluginFactory"));

    if (getFactory == nullptr)
    {
        lastError = "the module exports no GetPluginFactory";
        return;
    }

    // The returned reference is owned by this object and released in the destructor.
    pluginFactory = getFactory();

    if (pluginFactory == nullptr)
        lastError = "GetPluginFactory returned no factory";
}

Vst3ModuleFactory::~Vst3ModuleFactory()
{
    // Released before ModuleExit and close, because the factory's code lives in the library that
    // close unloads.
    if (pluginFactory != nullptr)
        pluginFactory->release();

    if (entered)
        if (auto exit = reinterpret_cast<ModuleExitFunction> (library.getFunction ("ModuleExit")))
            exit();

    library.close();
}

juce::String fromVst3String (const Steinberg::char16* text)
{
    // Reinterprets the 16-bit characters as JUCE's UTF-16 character type and reads them up to the
    // terminating zero.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}
