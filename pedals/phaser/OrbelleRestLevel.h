#pragma once

// Gate level of the phaser's transistors when the oscillator is centred
// (bias knob at the middle). Pedals prepared before any oscillator block see
// this level, and a block without a control signal falls back to it.
constexpr float orbelleRestLevel = -1.085f;
