// The automixer's own split of a gain into a fraction and a number of halvings.
#pragma once

namespace TamselMixer
{

// Stages 0, then halves the gain while it is above 1.0, counting; when it was not halved (at most
// 1.0, or not a number) halves it once with 1 stage.
void gainToGainStage(double* gain, int* stages);

} // namespace TamselMixer
