#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>

// A .vst3 bundle's binary opened the way a host opens it: loaded, its module
// entry called, and its plug-in factory held until destruction, when the
// factory is released and the module exit called. Nothing of JUCE's hosting
// code is involved, so the factory's data is read exactly as published.
class Vst3ModuleFactory
{
public:
    explicit Vst3ModuleFactory (const juce::File& bundle);
    ~Vst3ModuleFactory();

    // Null when the module could not be opened; error() then says why.
    Steinberg::IPluginFactory* factory() const noexcept  { return pluginFactory; }
    const juce::String& error() const noexcept            { return lastError; }

    // The factory's further interface (IPluginFactory2, IPluginFactory3),
    // owned by the returned pointer; null when the factory lacks it.
    template <typename Interface>
    Steinberg::IPtr<Interface> query (const Steinberg::TUID iid) const
    {
        void* obj = nullptr;

        if (pluginFactory == nullptr || pluginFactory->queryInterface (iid, &obj) != Steinberg::kResultOk)
            return {};

        return Steinberg::IPtr<Interface> (static_cast<Interface*> (obj), false);
    }

    // The binary inside the bundle, e.g. Contents/x86_64-linux/Name.so.
    static juce::File findBinary (const juce::File& bundle);

private:
    juce::DynamicLibrary library;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    juce::String lastError;

    JUCE_DECLARE_NON_COPYABLE (Vst3ModuleFactory)
};

// A UTF-16 string of a factory's Unicode class information.
juce::String fromVst3String (const Steinberg::char16* text);
