/*
 * Records every value change of a processor's parameters, with its ID, new value and whether a
 * gesture was open, and counts open gestures. take() hands back and clears the record. The
 * listeners come and go with the log, so it must not outlive the processor.
 */
#include "ParameterWriteLog.h"

ParameterWriteLog::ParameterWriteLog (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

ParameterWriteLog::~ParameterWriteLog()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

std::vector<ParameterWriteLog::Write> ParameterWriteLog::take()
{
    return std::exchange (writes, {});
}

void ParameterWriteLog::parameterValueChanged (int index, float newValue)
{
    auto* parameter = processor.getParameters()[index];
    const auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
    // A parameter without an ID is logged under its index as text.
    writes.push_back ({ withId != nullptr ? withId->getParameterID() : juce::String (index), newValue, openGestures > 0 });
}

void ParameterWriteLog::parameterGestureChanged (int, bool starting)
{
    openGestures += starting ? 1 : -1;
}

void PrintTo (const ParameterWriteLog::Write& write, std::ostream* os)
{
    *os << write.id << "=" << write.value << (write.insideGesture ? "" : " (no gesture)");
}
