#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <ostream>
#include <utility>
#include <vector>

// Every value written to the processor's parameters, in order, as the host
// is told about it, and whether the write came inside a change gesture.
class ParameterWriteLog : private juce::AudioProcessorParameter::Listener
{
public:
    struct Write
    {
        juce::String id;
        float value;
        bool insideGesture = true;

        bool operator== (const Write& other) const
        {
            return id == other.id && value == other.value && insideGesture == other.insideGesture;
        }
    };

    explicit ParameterWriteLog (juce::AudioProcessor& processor);
    ~ParameterWriteLog() override;

    std::vector<Write> take();   // the writes so far; starts a new log
    int unfinishedGestures() const { return openGestures; }

private:
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int index, bool starting) override;

    juce::AudioProcessor& processor;
    std::vector<Write> writes;
    int openGestures = 0;
};

void PrintTo (const ParameterWriteLog::Write& write, std::ostream* os);
