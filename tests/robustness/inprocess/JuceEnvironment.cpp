#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The parameter tree starts a timer and the editor's pictures need the
// image cache: both want JUCE's message manager.
namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
} // namespace
