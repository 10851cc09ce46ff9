#pragma once

// Hosting our built .vst3 bundles the way a DAW does, for the command-line
// host and the tests that drive the bundles:
//   HostedPlugin      load a bundle, its identity, parameters by name, layout,
//                     prepare/process, state
//   Renderer          a whole signal through the plug-in in host-sized blocks,
//                     with per-block automation and timing
//   Signals, WavFiles test signals and audio files
//   EditorWindow      the plug-in's editor in a real window: screenshots,
//                     mouse and keys (ScreenCapture, InputEvents underneath)
//   MessageLoop       pumping the message loop; running inside a JUCE app

#include "Automation.h"
#include "BlockSchedule.h"
#include "EditorWindow.h"
#include "HostedPlugin.h"
#include "InputEvents.h"
#include "MessageLoop.h"
#include "Renderer.h"
#include "ScreenCapture.h"
#include "Signals.h"
#include "WavFiles.h"
