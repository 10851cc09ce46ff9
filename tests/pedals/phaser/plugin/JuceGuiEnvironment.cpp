#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The parameter tree, the editor and its timer want JUCE's GUI set-up, once
// for the whole run. No display is needed: editors are drawn into images.
namespace
{
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment);
} // namespace
