// Linear audio levels in decibels, as the meters show them.
#pragma once

// 20 log10 |level|; -30 for a level of 0, the floor of the meters.
double GetDbValueFromAudioLevel(double level);
